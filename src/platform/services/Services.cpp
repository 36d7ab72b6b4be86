/*
 * Carries out the game's requests to the machine through SDL, with the engine's options deciding
 * how far each one goes. Quitting, opening an address and copying text are traced first, so a
 * headless run records the same events as one in a window. The data folder is settled on first use
 * and remembered.
 */
#include "platform/services/Services.h"

#include <SDL.h>

#include <cctype>
#include <iostream>

#include "platform/scene/Engine.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Trace.h"

namespace qf {

Services::Services(Engine& engine) : engine_(engine) {}

const std::string& Services::dataFolder() {
    if (dataFolderChosen_) return dataFolder_;
    // Set before the attempt, so a failure is remembered too: later calls return the empty path
    // without trying again or repeating the message.
    dataFolderChosen_ = true;
    std::string error;
    if (auto folder = openDataFolder(engine_.options().dataDir, error)) dataFolder_ = *folder;
    else std::cerr << "quillfen: " << error << '\n';
    return dataFolder_;
}

void Services::quit() {
    engine_.trace().emit("quit");
    engine_.quit();
}

void Services::openUrl(const std::string& url) {
    engine_.trace().emit("url_opened", {{"url", url}});
    if (!engine_.options().headless) SDL_OpenURL(url.c_str());
}

void Services::copyText(const std::string& text) {
    engine_.trace().emit("text_copied", {{"text", text}});
    if (!engine_.options().headless) SDL_SetClipboardText(text.c_str());
}

std::string Services::platform() const { return SDL_GetPlatform(); }

bool Services::isDesktopEditor() const { return !engine_.options().touchScreen && platform() != "Android"; }

std::string Services::systemLanguage() const {
    if (!engine_.options().language.empty()) return engine_.options().language;
    std::string language = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        const char* first = locales[0].language;
        // The checks stop at the first that fails, so a shorter string is never read past its end.
        // Only two-letter codes pass: "PT" becomes "pt", while "fil" leaves "en".
        if (first && std::isalpha(static_cast<unsigned char>(first[0])) &&
            std::isalpha(static_cast<unsigned char>(first[1])) && first[2] == '\0') {
            language = {static_cast<char>(std::tolower(static_cast<unsigned char>(first[0]))),
                        static_cast<char>(std::tolower(static_cast<unsigned char>(first[1])))};
        }
        // The locales and their strings share one allocation, so this single call frees them all,
        // after the letters have been copied.
        SDL_free(locales);
    }
    return language;
}

int Services::screenWidth() const { return engine_.screenWidth(); }
int Services::screenHeight() const { return engine_.screenHeight(); }

const char* storePageUrl() { return QUILLFEN_STORE_PAGE; }

}  // namespace qf
