// The word table: chosen by the device language, filled from the language files, kept when a file
// is missing or broken, and shown by LoadPalabra labels.
#include <cstdlib>

#include "EngineFixture.h"
#include "app/BehaviourList.h"
#include "app/GameState.h"
#include "platform/render/UiText.h"
#include "progress/SaveLoad.h"
#include "settings/AdWords.h"
#include "settings/Config.h"

namespace qf::test {
namespace {

// Labels for "jugar", a key differing from it by case, "peso" and a key that is none.
constexpr const char* kLabels = R"({"objects": [{"name": "Canvas", "children": [
  {"name": "Play", "components": [{"type": "UiText", "text": "scene"}], "behaviours": [{"type": "LoadPalabra", "palabraLoad": "jugar"}]},
  {"name": "Capital", "components": [{"type": "UiText", "text": "scene"}], "behaviours": [{"type": "LoadPalabra", "palabraLoad": "Jugar"}]},
  {"name": "Weight", "components": [{"type": "UiText", "text": "scene"}], "behaviours": [{"type": "LoadPalabra", "palabraLoad": "peso"}]},
  {"name": "None", "components": [{"type": "UiText", "text": "scene"}], "behaviours": [{"type": "LoadPalabra", "palabraLoad": "nada"}]}]}]})";

// Config::idioma and the LANG variable outlive a single test, so the fixture resets the first
// through the game state and saves and restores the second.
class LanguageTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::create_directories(assets_ / "Idiomas");
        resetGameState();
        const char* lang = std::getenv("LANG");
        // The text is copied because a later setenv may invalidate the pointer getenv returned. An
        // unset LANG is kept as an empty string.
        savedLang_ = lang ? lang : "";
    }
    void TearDown() override {
        resetGameState();
        setenv("LANG", savedLang_.c_str(), 1);
        EngineTest::TearDown();
    }
    // An engine whose --lang option is `language` (empty: the system's).
    void startEngine(const std::string& language) {
        // The old engine is destroyed before its successor is built, so the two do not exist side
        // by side. Behaviour types are registered with an engine, so the new one needs them again.
        engine_.reset();
        EngineOptions o;
        o.assetDir = assets_.string();
        o.dataDir = (assets_ / "data").string();
        o.language = language;
        engine_ = std::make_unique<Engine>(o, services_);
        registerBehaviours(engine_->types());
    }
    void copyRealLanguageFiles() {
        // Overwriting lets a test call this when files of these names are already there.
        for (const char* file : {"espanol.json", "ingles.json"})
            std::filesystem::copy(std::filesystem::path(QUILLFEN_SOURCE_DIR) / "assets" / "Idiomas" / file,
                                  assets_ / "Idiomas" / file, std::filesystem::copy_options::overwrite_existing);
    }
    void showLabels() {
        load("Labels", kLabels);
        frames(1);
    }
    std::string label(const std::string& name) { return engine().findByPath("Canvas/" + name)->get<UiText>()->text(); }
    // A table whose "jugar" is `word`, as a previous load would have left it.
    static void previousTable(const std::string& word) {
        // The whole table is replaced, so words other than jugar go back to their defaults.
        Idioma table;
        table.jugar = word;
        Config::idioma = table;
    }

    std::string savedLang_;
};

TEST_F(LanguageTest, TheDeviceLanguageChoosesTheFileAndLabelsShowItsWords) {
    copyRealLanguageFiles();
    // LANGUAGE can take precedence over LANG on systems with gettext, so it is removed to let the
    // cases below decide by LANG alone.
    unsetenv("LANGUAGE");
    struct Case {
        const char* option;  // --lang
        const char* env;     // the system's locale, used when there is no option
        const char* play;
    };
    // An option wins over the environment: "pt" with es_ES.UTF-8 gives "Play", not "Jugar". A
    // language other than Spanish, the C locale and an empty LANG all end in English.
    const Case cases[] = {{"es", "en_US.UTF-8", "Jugar"}, {"pt", "es_ES.UTF-8", "Play"}, {"", "es_MX.UTF-8", "Jugar"},
                          {"", "pt_BR.UTF-8", "Play"}, {"", "C", "Play"}, {"", "", "Play"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " / " + c.env);
        setenv("LANG", c.env, 1);
        // Without this, the table of the previous case could satisfy the checks even if Load did
        // nothing.
        Config::idioma.reset();
        startEngine(c.option);
        Config::Load();
        ASSERT_TRUE(Config::idioma);
        // kKeys pairs a key's name with a pointer to its member, so a word listed there but absent
        // from a real language file fails here by name.
        for (const Idioma::Key& k : Idioma::kKeys) EXPECT_FALSE((*Config::idioma.*k.word).empty()) << k.name;
        showLabels();
        EXPECT_EQ(label("Play"), c.play);
        // The lookup is case-sensitive: "Jugar" is no key although "jugar" is, so this label keeps
        // its scene text just as the unknown "nada" does.
        EXPECT_EQ(label("Capital"), "scene");
        EXPECT_EQ(label("None"), "scene");
    }
}

// The test ad's words come from the table, so the window writes them in the device language.
TEST_F(LanguageTest, TheTestAdSpeaksTheDeviceLanguage) {
    Config::idioma.reset();
    const AdOverlayWords defaults;
    EXPECT_EQ(adOverlayWords().testVideo, defaults.testVideo) << "no table: the engine's own words";
    copyRealLanguageFiles();
    std::map<std::string, std::vector<std::string>> words;
    for (const char* language : {"es", "en"}) {
        startEngine(language);
        Config::Load();
        const AdOverlayWords w = adOverlayWords();
        // The order matters: index 1 is testVideo, which the last check compares with the engine's
        // own words.
        words[language] = {w.testAd, w.testVideo, w.closeToGoOn, w.rewardIn, w.rewardEarned};
    }
    for (size_t i = 0; i < words["es"].size(); ++i) {
        EXPECT_FALSE(words["es"][i].empty());
        // A word that fell back to a built-in default in both languages would be equal here and
        // fail.
        EXPECT_NE(words["es"][i], words["en"][i]);
    }
    EXPECT_EQ(words["en"][1], defaults.testVideo);
}

TEST_F(LanguageTest, AMissingFileLeavesThePreviousTableAndTheOtherLanguageIsNotTried) {
    copyRealLanguageFiles();
    // The Spanish file stays in place, so a table that is still unset after Load shows that it was
    // not used as a substitute.
    std::filesystem::remove(assets_ / "Idiomas" / "ingles.json");
    startEngine("en");
    Config::Load();
    EXPECT_FALSE(Config::idioma);
    showLabels();
    // With no table at all, even a label with a known key keeps the text from its scene.
    EXPECT_EQ(label("Play"), "scene");
    previousTable("Go");
    Config::Load();
    EXPECT_EQ(Config::idioma->jugar, "Go");
}

TEST_F(LanguageTest, AMissingWordIsEmptyAndOtherMembersAndAByteOrderMarkAreIgnored) {
    // The file starts with the three bytes of a UTF-8 byte order mark. "Peso" differs from the key
    // "peso" by case, so it counts as an unknown member and peso gets no word.
    writeAsset("Idiomas/ingles.json", "\xEF\xBB\xBF" R"({"jugar": "Go", "Peso": "Heavy", "extra": [1, {"x": null}], "calificar": "Rate"})");
    startEngine("en");
    previousTable("old");
    // If Load filled the existing table instead of a new one, this old word would survive and the
    // check on peso would fail.
    Config::idioma->peso = "old weight";
    Config::Load();
    ASSERT_TRUE(Config::idioma);
    EXPECT_EQ(Config::idioma->jugar, "Go");
    EXPECT_EQ(Config::idioma->peso, "");  // a fresh table, nothing merged
    EXPECT_EQ(Config::idioma->calificar, "Rate");
    showLabels();
    EXPECT_EQ(label("Play"), "Go");
    // A known key with an empty word blanks the label, unlike an unknown key, which leaves "scene"
    // in place.
    EXPECT_EQ(label("Weight"), "");
}

TEST_F(LanguageTest, AFileThatIsNotAValidTableKeepsThePreviousOne) {
    // 10 << 20 is 10,485,760 characters. It serves twice: cut off inside a string it must be
    // refused, and closed properly it must load.
    const std::string big(10 << 20, 'a');
    std::string deep = R"({"jugar": "Go", "extra": )";
    // The brackets balance, so the text is well formed and is refused for its 100,000 levels of
    // nesting. A parser that recursed without a limit could exhaust the stack here.
    deep += std::string(100000, '[') + std::string(100000, ']') + "}";
    struct Case {
        const char* what;
        std::string text;
    };
    // Several cases give a good "jugar": "Go" before the fault. Still finding "before" afterwards
    // shows that a table is put in place as a whole, not word by word while reading.
    const Case cases[] = {
        {"empty", ""},
        {"blank", " \n "},
        {"truncated", R"({"jugar": "Go", "si": "Y)"},
        {"10 MB truncated", R"({"jugar": "Go", "extra": ")" + big},
        {"deep nesting", deep},
        {"an array", R"([{"jugar": "Go"}])"},
        {"a string", R"("jugar")"},
        {"trailing garbage", R"({"jugar": "Go"} x)"},
        {"a number for a word", R"({"jugar": "Go", "si": 1})"},
        {"null for a word", R"({"jugar": "Go", "no": null})"},
        {"an object for a word", R"({"jugar": {"text": "Go"}})"},
        {"invalid UTF-8 in a word", "{\"jugar\": \"G\xC3\x28\"}"},
        {"invalid UTF-8 elsewhere", "{\"jugar\": \"Go\", \"extra\": \"\xFF\xFE\"}"},
        {"a lone surrogate escape", R"({"jugar": "G\udc00o"})"},
        {"an unpaired high surrogate", R"({"jugar": "G\ud800"})"},
    };
    startEngine("en");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeAsset("Idiomas/ingles.json", c.text);
        // Set again for each case, so a table wrongly accepted in one case cannot affect the next.
        previousTable("before");
        Config::Load();
        ASSERT_TRUE(Config::idioma);
        EXPECT_EQ(Config::idioma->jugar, "before");
    }
    // Size alone is no fault: a 10 MB file that is a valid table loads.
    writeAsset("Idiomas/ingles.json", R"({"extra": ")" + big + R"(", "jugar": "Go \u00e9\ud83d\ude00"})");
    Config::Load();
    // The escapes d83d and de00 form one surrogate pair: 0x3d shifted left by ten bits, plus
    // 0x200, plus 0x10000, gives U+1F600. Halves without a partner were refused above.
    EXPECT_EQ(Config::idioma->jugar, "Go \u00e9\U0001F600");
}

TEST_F(LanguageTest, TheBootFillsTheTableAgainBeforeTheLabelsOfItsSceneStart) {
    writeAsset("Idiomas/espanol.json", R"({"jugar": "Jugar"})");
    startEngine("es");
    std::filesystem::create_directories(assets_ / "data");
    SaveLoad::setDataFolder((assets_ / "data").string());
    // Loads the first wording, so the label can show the second one only if the boot reads the
    // file again.
    Config::Load();
    writeAsset("Idiomas/espanol.json", R"({"jugar": "¡A jugar!"})");
    std::string scene = kLabels;
    // The first '[' opens the "objects" array, so Boot becomes the first object, ahead of Canvas
    // and its labels. The trailing comma in the inserted text joins it to what follows.
    scene.insert(scene.find('[') + 1, R"({"name": "Boot", "behaviours": [{"type": "CargaDatos"}]},)");
    load("Boot", scene);
    frames(1);
    EXPECT_EQ(label("Play"), "¡A jugar!");
    // A broken file at the next boot keeps the table.
    writeAsset("Idiomas/espanol.json", R"({"jugar": )");
    load("Boot", scene);
    frames(1);
    // The scene's labels are new and start from "scene", so this text has to come from the table
    // that was kept.
    EXPECT_EQ(label("Play"), "¡A jugar!");
}

}  // namespace
}  // namespace qf::test
