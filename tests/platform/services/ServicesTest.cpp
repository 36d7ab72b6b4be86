/*
 * Checks what the engine's services promise the game: asset reads confined to their folder, a
 * usable data folder, traced quit and URL requests, and a language code. The tests start from the
 * fixture's engine and its temporary asset folder. Where an option is under test, the engine is
 * rebuilt, since options are given at construction. The language test works through the process
 * environment, so it saves LANG first and sets it back last.
 */
#include <cstdlib>
#include <sstream>

#include "EngineFixture.h"
#include "platform/services/Assets.h"
#include "platform/services/Services.h"
#include "platform/services/Trace.h"

namespace qf::test {
namespace {

using ServicesTest = EngineTest;

TEST_F(ServicesTest, AssetTextStaysInsideTheAssetFolder) {
    writeAsset("scenes/Menu.json", "{\"objects\": []}");
    // A file next to the asset folder, which ".." would reach.
    std::ofstream(assets_.parent_path() / "outside.txt") << "secret";
    // The absolute path of a file that does exist, so a refusal cannot be mistaken for a missing
    // file.
    const std::string outside = (assets_.parent_path() / "outside.txt").string();

    EXPECT_EQ(readAssetText(engine(), "scenes/Menu.json"), "{\"objects\": []}");
    EXPECT_EQ(readAssetText(engine(), "./scenes/Menu.json"), "{\"objects\": []}");
    EXPECT_EQ(readAssetText(engine(), "scenes/None.json"), std::nullopt);
    // Parent steps are refused even where they stay inside, as "scenes/.." does by naming the
    // asset folder itself. Backslashes, drive letters, absolute paths and the empty path are
    // refused on every platform.
    const std::vector<std::string> refused = {"../outside.txt", "scenes/../../outside.txt", "scenes/..", "..\\outside.txt",
                                              outside, "\\outside.txt", "C:/outside.txt", ""};
    for (const std::string& bad : refused)
        EXPECT_EQ(readAssetText(engine(), bad), std::nullopt) << bad;
    // Only a whole component of two dots is a parent step; dots within a longer name are ordinary.
    // These files need not exist, as only the path is judged.
    for (const char* fine : {"a..b/c.json", "...", "scenes/x..json"}) EXPECT_TRUE(isSafeRelativePath(fine)) << fine;
    std::filesystem::remove(assets_.parent_path() / "outside.txt");
}

TEST_F(ServicesTest, DataFolderIsCreatedAndHasNoTrailingSeparator) {
    for (const std::string given : {"data/a/b", "data/c/"}) {
        EngineOptions o;
        o.assetDir = assets_.string();
        o.dataDir = (assets_ / given).string();
        // The old engine goes first; assigning directly would build the new one while the old was
        // still alive.
        engine_.reset();
        engine_ = std::make_unique<Engine>(o, services_);
        const std::string folder = engine_->services().dataFolder();
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << given;
        EXPECT_NE(folder.back(), '/') << given;
        // Compares the folders themselves, not their spelling, which differs by the trailing slash
        // in "data/c/".
        EXPECT_TRUE(std::filesystem::equivalent(folder, o.dataDir)) << given;
    }
}

TEST_F(ServicesTest, QuitAndOpenUrlAreTraced) {
    std::stringstream trace;
    engine().trace().setOutput(&trace);
    engine().services().openUrl("market://details?id=quillfen");
    EXPECT_FALSE(engine().quitRequested());
    engine().services().quit();
    // quit() only raises a request, which the test can still read afterwards.
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(trace.str(),
              "{\"event\":\"url_opened\",\"frame\":0,\"url\":\"market://details?id=quillfen\"}\n"
              "{\"event\":\"quit\",\"frame\":0}\n");
}

TEST_F(ServicesTest, SystemLanguage) {
    const char* savedLang = std::getenv("LANG");
    // Copied, because the setenv calls below may invalidate the pointer getenv returned.
    const std::string saved = savedLang ? savedLang : "";
    unsetenv("LANGUAGE");
    // The two letters before the region are taken in lower case; "C", an empty value and the
    // three-letter "fil" fall back to "en".
    const std::pair<const char*, const char*> cases[] = {
        {"es_ES.UTF-8", "es"}, {"DE_de", "de"}, {"C", "en"}, {"", "en"}, {"fil_PH", "en"}};
    for (const auto& [lang, expected] : cases) {
        setenv("LANG", lang, 1);
        // The same engine answers differently from case to case, so the language is read at the
        // call and not kept from construction.
        EXPECT_EQ(engine().services().systemLanguage(), expected) << lang;
    }
    EngineOptions o;
    o.assetDir = assets_.string();
    o.language = "es";
    setenv("LANG", "en_US", 1);
    engine_.reset();
    engine_ = std::make_unique<Engine>(o, services_);
    // The option wins over LANG, which says English here.
    EXPECT_EQ(engine_->services().systemLanguage(), "es");
    setenv("LANG", saved.c_str(), 1);
}

}  // namespace
}  // namespace qf::test
