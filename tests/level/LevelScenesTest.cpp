// The game's own levels and their interface templates, run headless: the transition at the start,
// pausing and resuming through the HUD and the pause menu, pausing when the window loses the
// focus, a win that lights the bar and shows the
// win menu, a fall into a lose zone that restarts the level, and a silent loss on spikes.
#include <gmock/gmock.h>

#include "LevelFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Visual.h"

namespace qf::test {
namespace {

class LevelScenesTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        const auto source = std::filesystem::path(QUILLFEN_SOURCE_DIR) / "assets";
        std::filesystem::remove_all(assets_ / "templates");
        std::filesystem::copy(source / "templates", assets_ / "templates");
        for (const char* level : {"A1", "A2", "A15", "A17", "A25", "B1", "B2", "C1", "Mundo1", "Mundos"})
            std::filesystem::copy(source / "scenes" / (std::string(level) + ".json"), assets_ / "scenes");
    }
    void start(const std::string& level) {
        auto err = engine().loadSceneNow(level);
        ASSERT_FALSE(err) << *err;
    }
    // Input events (the inside of a script's list) with frames counted from the next one.
    void play(std::string events) {
        const uint64_t base = engine().frameCount();
        std::string error;
        auto script = parseInputScript(R"({"events": [)" + events + "]}", &error);
        ASSERT_TRUE(script) << error;
        InputScript shifted;
        for (auto& [frame, event] : script->events) shifted.events.insert({base + frame, event});
        engine().input().setSource(std::make_unique<ScriptedInput>(std::move(shifted)));
    }
    // A stroke across the screen between two points (pixels of the 1280x720 screen).
    static std::string swipe(int x0, int y0, int x1, int y1) {
        auto at = [](int f, const char* type, int x, int y) {
            return "{\"frame\": " + std::to_string(f) + ", \"type\": \"" + type + "\", \"x\": " + std::to_string(x) +
                   ", \"y\": " + std::to_string(y) + "}";
        };
        std::string s = at(1, "pointer_down", x0, y0);
        for (int i = 1; i <= 8; ++i) s += "," + at(1 + i, "pointer_move", x0 + (x1 - x0) * i / 8, y0 + (y1 - y0) * i / 8);
        return s + "," + at(10, "pointer_up", x1, y1);
    }
    bool shown(const std::string& path) { return at(path) && at(path)->activeInHierarchy(); }
    Color color(const std::string& path) { return at(path)->get<Visual>()->color; }
};

// The pause menu's level list: time runs again there, so the list's own back key leaves it.
TEST_F(LevelScenesTest, ThePauseMenusLevelListRunsTimeAgainAndItsBackKeyLeaves) {
    start("A1");
    frames(61);
    play(R"({"frame": 1, "type": "tap", "target": "Canvas/HUD/Pause"},
            {"frame": 3, "type": "tap", "target": "Canvas/MenuPausa/Panel/Niveles"})");
    frames(4);
    ASSERT_EQ(timeScale(), 1);
    frames(60);
    ASSERT_EQ(engine().sceneName(), "Mundo1");
    EXPECT_EQ(timeScale(), 1);
    pressBackNextFrame();
    frames(120);
    EXPECT_EQ(engine().sceneName(), "Mundos");
}

TEST_F(LevelScenesTest, TheBackKeyWaitsForTheEntryThenPausesTheLevelAndItsMusicAndTheMenuResumes) {
    start("A1");
    frames(1);
    const Handle<SceneObject> music = engine().find("MusicaJugando")->handle();
    auto musicPlaying = [&] { return music.get() && music->get<AudioSource>()->isPlaying(); };
    EXPECT_TRUE(musicPlaying());
    EXPECT_TRUE(shown("Canvas/PanelEntradaSalida/Fondo"));
    pressBackNextFrame();
    frames(1);
    EXPECT_EQ(timeScale(), 1);  // the entry still covers the screen
    frames(60);
    EXPECT_FALSE(shown("Canvas/PanelEntradaSalida/Fondo"));
    pressBackNextFrame();
    frames(1);
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(shown("Canvas/MenuPausa"));
    EXPECT_FALSE(shown("Canvas/HUD/Pause"));
    EXPECT_FALSE(shown("Canvas/HUD/Pause/Reiniciar"));
    EXPECT_FALSE(musicPlaying());
    play(R"({"frame": 1, "type": "tap", "target": "Canvas/MenuPausa/Panel/Continuar"})");
    frames(2);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_TRUE(musicPlaying());
    EXPECT_FALSE(shown("Canvas/MenuPausa"));
    EXPECT_TRUE(shown("Canvas/HUD/Pause"));
    // The HUD's pause button and the menu's replay: the level starts again a second later.
    play(R"({"frame": 1, "type": "tap", "target": "Canvas/HUD/Pause"},
            {"frame": 3, "type": "tap", "target": "Canvas/MenuPausa/Panel/Replay"})");
    frames(4);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_TRUE(shown("Canvas/PanelEntradaSalida/Fondo"));  // the exit covers the screen
    seconds(1.1);
    EXPECT_EQ(loads("A1"), 2);
    // The level music plays on through the reload.
    EXPECT_EQ(engine().find("MusicaJugando"), music.get());
    EXPECT_TRUE(musicPlaying());
}

// Each world's levels play its own tune, on from level to level of the world.
TEST_F(LevelScenesTest, EachWorldsLevelsPlayItsTuneOnFromLevelToLevel) {
    Handle<SceneObject> previous;
    char previousWorld = 0;
    for (const auto& [level, tune] : {std::pair{"A1", "music_world1"}, {"A2", "music_world1"}, {"B1", "music_world2"},
                                      {"B2", "music_world2"}, {"C1", "music_world3"}, {"A25", "music_world1"}}) {
        SCOPED_TRACE(level);
        start(level);
        frames(1);
        SceneObject* music = engine().find("MusicaJugando");
        ASSERT_TRUE(music);
        EXPECT_EQ(music->get<AudioSource>()->clip, tune);
        EXPECT_TRUE(music->get<AudioSource>()->isPlaying());
        EXPECT_EQ(previous.get() == music, level[0] == previousWorld) << "kept within a world, replaced from another";
        previous = music->handle();
        previousWorld = level[0];
    }
}

TEST_F(LevelScenesTest, TheRestartButtonBesidePauseStartsTheLevelAgainAsTheMenusReplayDoes) {
    start("A1");
    frames(60);
    ASSERT_TRUE(shown("Canvas/HUD/Pause/Reiniciar"));
    const int clicks = sounds("Canvas/SonidoButton");
    // A press on the button, at the HUD's top left beside pause.
    play(R"({"frame": 1, "type": "pointer_down", "x": 176, "y": 70}, {"frame": 3, "type": "pointer_up", "x": 176, "y": 70})");
    frames(4);
    EXPECT_EQ(sounds("Canvas/SonidoButton"), clicks + 1);
    EXPECT_TRUE(shown("Canvas/PanelEntradaSalida/Fondo"));  // the exit covers the screen
    EXPECT_EQ(count({"sound_played", "\"clip\":\"cut\""}), 0);  // the press cut nothing
    EXPECT_EQ(count({"interstitial_shown"}), 0);
    seconds(1.1);
    EXPECT_EQ(loads("A1"), 2);
    EXPECT_TRUE(shown("Canvas/HUD/Pause/Reiniciar"));
}

// The entry runs on real time: a pause taken while it still covers the screen does not freeze it
// half-faded over the pause menu, whose buttons would then sit greyed under it and out of reach.
TEST_F(LevelScenesTest, ThePauseButtonTappedDuringTheEntryLeavesThePauseMenuUncovered) {
    start("A1");
    play(R"({"frame": 2, "type": "tap", "target": "Canvas/HUD/Pause"})");
    frames(3);
    ASSERT_EQ(timeScale(), 0);
    EXPECT_TRUE(shown("Canvas/PanelEntradaSalida/Fondo"));
    seconds(1);
    EXPECT_FALSE(shown("Canvas/PanelEntradaSalida/Fondo"));
    EXPECT_EQ(timeScale(), 0);
    play(R"({"frame": 1, "type": "tap", "target": "Canvas/MenuPausa/Panel/Continuar"})");
    frames(2);
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(LevelScenesTest, ASuspendPausesLikeThePauseButtonEvenAfterACutAndNeverResumes) {
    start("A1");
    frames(60);
    play(swipe(560, 95, 720, 85) + R"(, {"frame": 11, "type": "suspend"})");  // cut, then away
    frames(11);
    ASSERT_TRUE(PartidaActual::cortoSoga);
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(shown("Canvas/MenuPausa"));
    EXPECT_FALSE(shown("Canvas/HUD/Pause"));
    EXPECT_EQ(sounds("Canvas/SonidoButton"), 1);  // the button's click
    const Vec2 ball = at("Player")->position();
    // Away again while paused, and a while later: still paused, the resume button left alone.
    play(R"({"frame": 1, "type": "suspend"})");
    seconds(3);
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(shown("Canvas/MenuPausa"));
    EXPECT_EQ(at("Player")->position(), ball);
    EXPECT_EQ(sounds("Canvas/SonidoButton"), 1);
    EXPECT_FALSE(PartidaActual::gano);
}

TEST_F(LevelScenesTest, AWinWithEveryStarLightsTheBarAndShowsTheWinMenuUndimmed) {
    start("A1");
    frames(60);
    play(swipe(560, 95, 720, 85));  // across the rope, above the ball
    seconds(1.5);
    for (const char* star : {"Estrella1", "Estrella2", "Estrella3"})
        EXPECT_EQ(color(std::string("Canvas/HUD/Barra/") + star), (Color{1, 1, 1, 1})) << star;
    EXPECT_TRUE(PartidaActual::gano);
    seconds(2.2);
    EXPECT_TRUE(shown("Canvas/MenuGanador"));
    EXPECT_FALSE(shown("Canvas/HUD/Pause"));  // the ship hid it
    EXPECT_FALSE(shown("Canvas/HUD/Pause/Reiniciar"));
    for (const char* star : {"Estrella1", "Estrella2", "Estrella3"})
        EXPECT_EQ(color(std::string("Canvas/MenuGanador/Panel/") + star).a, 1) << star;
    EXPECT_EQ(SaveLoad::partida.mundo1.Niveles[0].estrellas, 3);
    EXPECT_TRUE(SaveLoad::partida.mundo1.Niveles[1].desbloqueado);
    EXPECT_EQ(sounds("Canvas/MenuGanador"), 1);  // the win sound
}

TEST_F(LevelScenesTest, APressOnThePauseButtonDraggedAcrossTheRopeCutsNothing) {
    start("A1");
    frames(60);
    const Vec2 hanging = at("Player")->position();
    play(swipe(70, 70, 720, 85));  // from the pause button across the rope, released off the button
    seconds(1.5);
    EXPECT_EQ(count({"sound_played", "\"clip\":\"cut\""}), 0);
    EXPECT_NEAR(at("Player")->position().y, hanging.y, 0.05f);  // still hanging
    EXPECT_FALSE(PartidaActual::gano);
    EXPECT_EQ(timeScale(), 1);  // released off the button: no pause either
    // The same stroke begun beside the buttons cuts.
    play(swipe(260, 70, 720, 85));
    seconds(1.5);
    EXPECT_TRUE(PartidaActual::gano);
}

// A cut that throws the body sideways (as a mistimed one from a swing does) sends it off the
// screen: it is lost there, and the level starts again.
TEST_F(LevelScenesTest, ABodyThrownOffTheScreenIsLostAndTheLevelStartsAgain) {
    start("A1");
    frames(60);
    play(swipe(560, 95, 720, 85));
    frames(11);
    at("Player")->get<RigidBody>()->setVelocity({12, 2});
    seconds(1.5);
    EXPECT_EQ(at("Player"), nullptr);
    EXPECT_NE(engine().find("Explosion"), nullptr);
    seconds(1.6);
    EXPECT_EQ(loads("A1"), 2);
    EXPECT_NE(at("Player"), nullptr);
    EXPECT_FALSE(PartidaActual::gano);
}

TEST_F(LevelScenesTest, BothRopesCutAtOnceDropTheBallIntoThePitAndTheLevelStartsAgain) {
    start("A15");
    frames(60);
    play(swipe(420, 180, 680, 180));  // across both ropes
    seconds(1.6);
    EXPECT_EQ(at("Player"), nullptr);  // exploded in the pit
    EXPECT_NE(engine().find("Explosion"), nullptr);
    seconds(0.5);
    EXPECT_NE(engine().find("FondoPerder"), nullptr);
    EXPECT_TRUE(PartidaActual::perdio);
    seconds(1.1);
    EXPECT_EQ(loads("A15"), 2);
    EXPECT_NE(at("Player"), nullptr);
    EXPECT_EQ(PartidaActual::estrellasTomada, 0);
}


TEST_F(LevelScenesTest, WithSoundOffALossOnSpikesIsSilentAndTheRetryStartsUnlost) {
    SaveLoad::configGeneral.sonido = false;
    SaveLoad::configGeneral.musica = false;  // the level music has a switch of its own
    start("A17");
    frames(60);
    play(swipe(430, 120, 850, 120));  // across both ropes: the ball drops onto the spikes
    seconds(2.5);
    EXPECT_EQ(at("Player"), nullptr);
    EXPECT_NE(engine().find("FondoPerder"), nullptr);
    EXPECT_EQ(count({"sound_played"}), 0);
    // The retry starts unlost, so its ship will take off.
    seconds(0.5);
    EXPECT_EQ(loads("A17"), 2);
    EXPECT_FALSE(PartidaActual::perdio);
}

}  // namespace
}  // namespace qf::test
