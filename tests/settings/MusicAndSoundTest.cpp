// The sound and music switches, and the one music object that menus and levels keep running
// across scene loads.
#include "LevelFixture.h"

#include "platform/audio/AudioSource.h"
#include "settings/BotonAudio.h"
#include "settings/BotonMusica.h"

namespace qf::test {
namespace {

class MusicAndSoundTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        const auto templates = std::filesystem::path(QUILLFEN_SOURCE_DIR) / "assets" / "templates";
        for (const char* music : {"MusicaPrincipal.json", "MusicaJugando1.json", "MusicaJugando2.json", "Arranque.json"})
            std::filesystem::copy(templates / music, assets_ / "templates" / music);
        writeAsset("scenes/Menu.json", R"({"objects": [
          {"name": "Musica", "behaviours": [{"type": "CargarMusicaPrincipal", "musicaFondo": "MusicaPrincipal"}]}]})");
        writeAsset("scenes/Level.json", R"({"objects": [
          {"name": "Musica", "behaviours": [{"type": "JugandoCargarMusica", "musicaJugando": "MusicaJugando1"}]}]})");
        writeAsset("scenes/Level2.json", R"({"objects": [
          {"name": "Musica", "behaviours": [{"type": "JugandoCargarMusica", "musicaJugando": "MusicaJugando2"}]}]})");
        writeAsset("scenes/Empty.json", R"({"objects": []})");
    }
    void go(const std::string& scene) {
        auto err = engine().loadSceneNow(scene);
        ASSERT_FALSE(err) << *err;
        frames(1);  // sweeps what the loaders destroyed
    }
    // Live objects of that name, wherever they are.
    int objectsNamed(const std::string& name) {
        int n = 0;
        for (SceneObject* root : engine().roots()) n += !root->destroyed() && root->name() == name;
        return n;
    }
    bool playing(const char* name) {
        SceneObject* music = engine().find(name);
        return music && music->get<AudioSource>()->isPlaying();
    }
    // Voices started (not resumed) of a clip: each is a restart of the music.
    int starts(const std::string& clip) const { return count({"\"sound_played\"", "\"clip\":\"" + clip + "\""}); }
    // Forgets the records in memory and reads the settings file, as a new run of the game would.
    static void restart() {
        SaveLoad::configGeneral = ConfigGeneral();
        SaveLoad::configGeneral.musica = !SaveLoad::configGeneral.musica;
        SaveLoad::configGeneral.sonido = !SaveLoad::configGeneral.sonido;
        SaveLoad::LoadConfigGeneral();
    }
};

TEST_F(MusicAndSoundTest, OneMusicRunsAcrossMenuAndLevelLoadsWithoutRestarting) {
    struct Step {
        const char* scene;
        int menu, level;  // music objects after the load
        int menuStarts, levelStarts;
    };
    const Step steps[] = {{"Menu", 1, 0, 1, 0},  {"Menu", 1, 0, 1, 0},  {"Empty", 1, 0, 1, 0}, {"Level", 0, 1, 1, 1},
                          {"Level", 0, 1, 1, 1}, {"Empty", 0, 1, 1, 1}, {"Menu", 1, 0, 2, 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.scene);
        go(s.scene);
        EXPECT_EQ(objectsNamed("MusicaPrincipal"), s.menu);
        EXPECT_EQ(objectsNamed("MusicaJugando"), s.level);
        EXPECT_EQ(playing(s.menu ? "MusicaPrincipal" : "MusicaJugando"), true);
        EXPECT_EQ(starts("music_menu"), s.menuStarts);
        EXPECT_EQ(starts("music_world1"), s.levelStarts);
    }
}

TEST_F(MusicAndSoundTest, WithMusicOffNoMusicIsCreatedAndALevelStopsTheMenuMusic) {
    go("Menu");
    SaveLoad::configGeneral.musica = false;
    go("Level");  // the menu music goes, no level music comes
    for (const char* scene : {"Level", "Menu", "Level"}) {
        SCOPED_TRACE(scene);
        go(scene);
        EXPECT_EQ(objectsNamed("MusicaPrincipal") + objectsNamed("MusicaJugando"), 0);
    }
    EXPECT_EQ(starts("music_world1"), 0);
}

// Each world has its tune: between levels of a world it plays on, a level of another world starts
// that world's in its place (with music off, it only stops), and a menu stops it.
TEST_F(MusicAndSoundTest, ALevelOfAnotherWorldChangesTheTuneAndOneOfTheSameWorldKeepsIt) {
    struct Step {
        const char* scene;
        bool musicOn;
        const char* clip;  // of the one level music after the load; nullptr for none
        int world1Starts, world2Starts;
    };
    const Step steps[] = {{"Level", true, "music_world1", 1, 0},  {"Level", true, "music_world1", 1, 0},
                          {"Level2", true, "music_world2", 1, 1}, {"Level2", true, "music_world2", 1, 1},
                          {"Level", true, "music_world1", 2, 1},  {"Level2", false, nullptr, 2, 1},
                          {"Level", true, "music_world1", 3, 1},  {"Menu", true, nullptr, 3, 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.scene);
        SaveLoad::configGeneral.musica = s.musicOn;
        go(s.scene);
        EXPECT_EQ(objectsNamed("MusicaJugando"), s.clip ? 1 : 0);
        if (s.clip) {
            EXPECT_EQ(engine().find("MusicaJugando")->get<AudioSource>()->clip, s.clip);
            EXPECT_TRUE(playing("MusicaJugando"));
        }
        EXPECT_EQ(starts("music_world1"), s.world1Starts);
        EXPECT_EQ(starts("music_world2"), s.world2Starts);
    }
}

TEST_F(MusicAndSoundTest, ALevelStartedFirstReadsTheMusicSwitchBeforeItsMusicStarts) {
    SaveLoad::configGeneral.musica = false;
    SaveLoad::SaveConfigGeneral();
    SaveLoad::configGeneral = ConfigGeneral();
    // As a level has them: the boot, then the world's backdrop with the music loader.
    writeAsset("scenes/A1.json", R"({"objects": [{"template": "Arranque"},
      {"name": "Fondo", "behaviours": [{"type": "JugandoCargarMusica", "musicaJugando": "MusicaJugando1"}]}]})");
    go("A1");
    EXPECT_FALSE(SaveLoad::configGeneral.musica);
    EXPECT_EQ(objectsNamed("MusicaJugando"), 0);
}

// The two switches: each tap shows the other button and saves the flag at once, so the next run
// reads it; the sound switch leaves the music alone and the music switch the sound.
TEST_F(MusicAndSoundTest, EachSwitchSavesEveryTapAndTheNextRunKeepsIt) {
    struct Case {
        const char* type;
        const char* offField;
        const char* onButton;
        const char* offButton;
        bool ConfigGeneral::*flag;
        bool ConfigGeneral::*other;
    };
    const Case cases[] = {
        {"BotonAudio", "botonAudioOff", "botonActivaAudio", "botonOffAudio", &ConfigGeneral::sonido, &ConfigGeneral::musica},
        {"BotonMusica", "botonMusicaOff", "botonActivaMusica", "botonOffMusica", &ConfigGeneral::musica, &ConfigGeneral::sonido},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto button = [&](const char* name, bool off) {
            return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "UiImage"}, {"type": "UiButton"}],
              "behaviours": [{"type": ")" + c.type + R"(", ")" + c.offField + "\": " + (off ? "true" : "false") +
                   ", \"" + c.onButton + R"(": "Canvas/On", ")" + c.offButton + R"(": "Canvas/Off"}]})";
        };
        writeAsset("scenes/Options.json",
                   R"({"objects": [{"name": "Canvas", "children": [)" + button("On", false) + "," + button("Off", true) + "]}]}");
        auto tap = [&](const char* path) { at(path)->get<SceneBehaviour>()->onTap(); };
        auto expectShown = [&](bool on) {
            EXPECT_EQ(at("Canvas/On")->activeSelf(), on);
            EXPECT_EQ(at("Canvas/Off")->activeSelf(), !on);
        };
        SaveLoad::configGeneral = ConfigGeneral();
        SaveLoad::configGeneral.*c.flag = false;
        go("Options");
        expectShown(false);
        tap("Canvas/Off");
        expectShown(true);
        EXPECT_TRUE(SaveLoad::configGeneral.*c.flag);
        restart();
        EXPECT_TRUE(SaveLoad::configGeneral.*c.flag);
        EXPECT_TRUE(SaveLoad::configGeneral.*c.other);
        tap("Canvas/On");
        expectShown(false);
        restart();
        EXPECT_FALSE(SaveLoad::configGeneral.*c.flag);
        EXPECT_TRUE(SaveLoad::configGeneral.*c.other);
        go("Options");
        expectShown(false);
    }
}

TEST_F(MusicAndSoundTest, TheMusicSwitchStartsAndStopsTheMenuMusicOnly) {
    writeAsset("scenes/Options.json", R"({"objects": [{"name": "Canvas", "children": [
      {"name": "On", "behaviours": [{"type": "BotonMusica", "botonActivaMusica": "Canvas/On", "botonOffMusica": "Canvas/Off", "musicaFondo": "MusicaPrincipal"}]},
      {"name": "Off", "behaviours": [{"type": "BotonMusica", "botonMusicaOff": true, "botonActivaMusica": "Canvas/On", "botonOffMusica": "Canvas/Off", "musicaFondo": "MusicaPrincipal"}]}]}]})");
    auto tap = [&](const char* path) { at(path)->get<BotonMusica>()->onTap(); };
    SaveLoad::configGeneral.musica = false;
    go("Options");
    tap("Canvas/Off");
    go("Empty");  // the switch's music outlives its scene
    EXPECT_EQ(objectsNamed("MusicaPrincipal"), 1);
    EXPECT_TRUE(playing("MusicaPrincipal"));
    go("Options");
    go("Menu");  // and the next menu keeps it
    EXPECT_EQ(starts("music_menu"), 1);
    go("Options");
    tap("Canvas/On");
    frames(1);
    EXPECT_EQ(objectsNamed("MusicaPrincipal"), 0);
    // Switched off where only the level music runs: that music plays on until a menu opens.
    SaveLoad::configGeneral.musica = true;
    go("Level");
    go("Options");
    tap("Canvas/On");
    frames(1);
    EXPECT_FALSE(SaveLoad::configGeneral.musica);
    EXPECT_TRUE(playing("MusicaJugando"));
    go("Menu");
    EXPECT_EQ(objectsNamed("MusicaJugando") + objectsNamed("MusicaPrincipal"), 0);
}

}  // namespace
}  // namespace qf::test
