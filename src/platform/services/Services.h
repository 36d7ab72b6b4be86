// App services the game asks of the machine: the persistent data folder, quit, opening an address,
// the running platform, the system language and the screen size.
#pragma once

#include <string>

namespace qf {

class Engine;

class Services {
public:
    explicit Services(Engine& engine);

    // The persistent data folder, as openDataFolder gives it for the engine's data-dir option;
    // empty, with one line on stderr, when it cannot be had (saves and loads then do nothing; the
    // program refuses to start before that).
    const std::string& dataFolder();
    // Emits the "quit" trace event and asks the engine to stop after this frame.
    void quit();
    // Emits "url_opened"; in the window the system opens the address, headless nothing is opened.
    void openUrl(const std::string& url);
    // Emits "text_copied"; in the window the text goes to the system clipboard, headless nowhere.
    void copyText(const std::string& text);
    // "Linux", "Windows", "Android", ...
    std::string platform() const;
    // The engine's language option when set, else the first preferred language of the system as two
    // lower-case letters; "en" when it is unknown.
    std::string systemLanguage() const;
    // True where pieces answer the pointer-press hooks (the desktop build, which plays the role of
    // the editor), false where they watch the first touch themselves (phones, or --touch).
    bool isDesktopEditor() const;
    int screenWidth() const;
    int screenHeight() const;

private:
    Engine& engine_;
    std::string dataFolder_;
    bool dataFolderChosen_ = false;
};

// The address of the game's store page (a build setting): what sharing sends and rating opens.
const char* storePageUrl();

}  // namespace qf
