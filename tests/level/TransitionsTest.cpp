// Scene transitions: the next level across the world gates, replay from the paused game, the back
// key, continue with a locked character, quit.
#include "LevelFixture.h"

#include "level/Next.h"
#include "level/PlayPause.h"
#include "level/Replay.h"
#include "level/Salir.h"
#include "level/Siguiente.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Animator.h"

namespace qf::test {
namespace {

// The same objects serve for every level name, since Next works out its destination from the name
// the scene is loaded under. The panel's Animator shows whether an exit has begun, through its
// current clip.
constexpr const char* kLevelScene = R"({"objects": [
  {"name": "SonidoButton", "components": [{"type": "AudioSource", "clip": "click"}]},
  {"name": "MusicaJugando", "components": [{"type": "AudioSource", "clip": "music_world1", "loop": true, "playOnEnable": true}]},
  {"name": "PanelEntradaSalida", "components": [{"type": "UiImage"}, {"type": "Animator", "controller": "PanelEntradaSalida"}]},
  {"name": "Canvas", "children": [
    {"name": "Pause", "behaviours": [{"type": "PlayPause", "Bpausa": "Canvas/Pause"}]},
    {"name": "Next", "behaviours": [{"type": "Next"}]},
    {"name": "Final", "behaviours": [{"type": "Next", "nivelFinal": true, "PoximaEscena": "Creditos"}]},
    {"name": "Replay", "behaviours": [{"type": "Replay"}]},
    {"name": "Quit", "behaviours": [{"type": "Salir"}]},
    {"name": "Continue", "behaviours": [{"type": "Siguiente", "menuDesbloqueo": "Canvas/Unlock"}]},
    {"name": "Unlock", "active": false}]}]})";

class TransitionsTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // Destinations need a scene file before they can be loaded. Empty ones are enough, as the
        // tests look at the scene name after leaving. A test that leads somewhere new needs its
        // name added here.
        for (const char* name : {"A13", "B1", "C1", "Mundo1", "Mundo2", "Mundos", "Creditos", "Menu"})
            writeAsset(std::string("scenes/") + name + ".json", R"({"objects": []})");
    }
    void level(const std::string& name) {
        load(name, kLevelScene);
        frames(1);
    }
    // B must be the behaviour type that sits on the object at that path, since the result of get
    // is used unchecked.
    template <class B>
    void tap(const std::string& path) { at(path)->get<B>()->onTap(); }
    std::string panelClip() { return engine().find("PanelEntradaSalida")->get<Animator>()->currentClip(); }
    int clicks() { return sounds("SonidoButton"); }
};

TEST_F(TransitionsTest, NextLevelAcrossTheWorldGates) {
    // A reference to the shared progress, so changes made through p are what Destino reads in the
    // next call.
    Partida& p = SaveLoad::partida;
    // Levels are stored from index 0, so upTo = 18 fills levels 1 to 18 with three stars.
    auto allStars = [&](std::vector<Niveles>& levels, int upTo) {
        for (int i = 0; i < upTo; ++i) levels[i].estrellas = 3;
    };
    EXPECT_EQ(Next::Destino("A12"), "A13");
    EXPECT_EQ(Next::Destino("C9"), "C10");
    EXPECT_EQ(Next::Destino("B24"), "B25");
    EXPECT_EQ(Next::Destino("A25"), "");  // world 2 closed, 0 of 55 stars: Mundo1 at once
    EXPECT_EQ(Next::Destino("B25"), "C1");  // world 3 starts open
    EXPECT_EQ(Next::Destino("C25"), "Mundos");
    p.mundo3.desbloqueado = false;
    EXPECT_EQ(Next::Destino("B25"), "Mundo2");
    // The unlocked flag alone opens the gate, with no stars at all.
    p.mundo2.desbloqueado = true;
    EXPECT_EQ(Next::Destino("A25"), "B1");
    // Clears the flag set above, so that from here on stars alone decide. World 3 starts open in a
    // new Partida and has to be closed again.
    p = Partida();
    p.mundo3.desbloqueado = false;
    // 18 levels of 3 stars give 54, one short of the gate; the single star on level 19 then
    // reaches 55 exactly, which is enough.
    allStars(p.mundo1.Niveles, 18);  // 54 stars
    EXPECT_EQ(Next::Destino("A25"), "");
    p.mundo1.Niveles[18].estrellas = 1;  // 55
    EXPECT_EQ(Next::Destino("A25"), "B1");
    EXPECT_EQ(Next::Destino("B25"), "Mundo2");  // world 3 needs 100
    // 15 levels of 3 stars add 45 to the 55 of world 1, exactly 100, so the gate counts the stars
    // of both worlds.
    allStars(p.mundo2.Niveles, 15);
    EXPECT_EQ(Next::Destino("B25"), "C1");
    // Passing a gate opens nothing.
    EXPECT_FALSE(p.mundo2.desbloqueado);
    EXPECT_FALSE(p.mundo3.desbloqueado);
    // Not a level of the worlds: back to the worlds.
    for (const char* name : {"Sandbox", "A26", "A0", "D3", "Mundo1", ""}) EXPECT_EQ(Next::Destino(name), "Mundos") << name;
}

TEST_F(TransitionsTest, NextClicksFiresTheExitAndLoadsAfterOneSecond) {
    level("A12");
    tap<Next>("Canvas/Next");
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(panelClip(), "Salida");
    // 0.95 s and then 1.05 s in total bracket the one-second wait, leaving room for frame rounding
    // on both sides.
    seconds(0.95);
    EXPECT_EQ(engine().sceneName(), "A12");
    seconds(0.1);
    EXPECT_EQ(engine().sceneName(), "A13");
}

TEST_F(TransitionsTest, TheClosedGateOfWorldTwoAndAFinalButtonLoadAtOnceWithoutClick) {
    // New progress has no stars, so Destino gives an empty name and the button goes straight to
    // Mundo1; one frame is enough to see it.
    level("A25");
    tap<Next>("Canvas/Next");
    frames(1);
    EXPECT_EQ(engine().sceneName(), "Mundo1");
    EXPECT_EQ(clicks(), 0);

    level("B12");
    // A final button takes its scene from PoximaEscena and ignores the level name, which would
    // otherwise lead on to B13.
    tap<Next>("Canvas/Final");
    frames(1);
    EXPECT_EQ(engine().sceneName(), "Creditos");
    EXPECT_EQ(clicks(), 0);
}

TEST_F(TransitionsTest, NextOutsideTheWorldsLeavesForTheWorlds) {
    level("Sandbox");
    tap<Next>("Canvas/Next");
    // The fallback to Mundos is an ordinary exit with its click and its wait, unlike the closed
    // gate.
    EXPECT_EQ(clicks(), 1);
    seconds(1.1);
    EXPECT_EQ(engine().sceneName(), "Mundos");
}

TEST_F(TransitionsTest, ALeaveSequenceWaitsWhileTheGameIsPaused) {
    level("A12");
    tap<PlayPause>("Canvas/Pause");
    tap<Next>("Canvas/Next");
    EXPECT_EQ(panelClip(), "Salida");
    // The wait runs on game time, so three seconds at time scale 0 use up none of it, although the
    // exit clip is already set.
    seconds(3);
    EXPECT_EQ(engine().sceneName(), "A12");
    // Sets the scale directly rather than tapping Pause again, so nothing but the flow of time
    // changes.
    engine().time().setTimeScale(1);
    seconds(1.05);
    EXPECT_EQ(engine().sceneName(), "A13");
}

TEST_F(TransitionsTest, ReplayFromThePausedGameResumesAndReloads) {
    level("A12");
    tap<PlayPause>("Canvas/Pause");
    // Makes sure the music really stopped; otherwise finding it playing after the tap would prove
    // nothing.
    ASSERT_FALSE(at("MusicaJugando")->get<AudioSource>()->isPlaying());
    tap<Replay>("Canvas/Replay");
    // Replay has to restart time itself, or its own wait would stand still as in the test above.
    EXPECT_EQ(timeScale(), 1);
    EXPECT_TRUE(at("MusicaJugando")->get<AudioSource>()->isPlaying());
    EXPECT_EQ(panelClip(), "Salida");
    seconds(0.95);
    // A reload keeps the scene name, so the number of loads is what tells it apart: 1 is the first
    // load, 2 the replay.
    EXPECT_EQ(loads("A12"), 1);
    seconds(0.1);
    EXPECT_EQ(loads("A12"), 2);
    EXPECT_EQ(InterticialADS::acciones, 0);  // replaying is no outcome
}

TEST_F(TransitionsTest, TheBackKeyLeavesForItsSceneAndClicksEvenWithSoundOff) {
    // Unlike the pause button, the Atras behaviour clicks whatever this setting says.
    SaveLoad::configGeneral.sonido = false;
    load("Mundo1x", R"({"objects": [
      {"name": "SonidoButton", "components": [{"type": "AudioSource", "clip": "click"}]},
      {"name": "PanelEntradaSalida", "components": [{"type": "UiImage"}, {"type": "Animator", "controller": "PanelEntradaSalida"}]},
      {"name": "Back", "behaviours": [{"type": "Atras", "escena": "Menu"}]}]})");
    frames(1);
    pressBackNextFrame();
    frames(1);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(panelClip(), "Salida");
    seconds(0.9);
    EXPECT_EQ(engine().sceneName(), "Mundo1x");
    seconds(0.2);
    EXPECT_EQ(engine().sceneName(), "Menu");
}

TEST_F(TransitionsTest, ContinueOffersTheUnlockMenuForALockedCharacter) {
    level("Personajes");
    SaveLoad::partida.player = 2;  // opens at 20 stars
    tap<Siguiente>("Canvas/Continue");
    EXPECT_TRUE(at("Canvas/Unlock")->activeInHierarchy());
    EXPECT_EQ(clicks(), 1);
    // Longer than the one-second exit, so a departure started by mistake would show.
    seconds(1.5);
    EXPECT_EQ(engine().sceneName(), "Personajes");

    // 7 levels of 3 stars give 21, past the 20 that player 2 needs; six would give only 18.
    for (int i = 0; i < 7; ++i) SaveLoad::partida.mundo1.Niveles[i].estrellas = 3;  // 21 stars
    tap<Siguiente>("Canvas/Continue");
    EXPECT_EQ(panelClip(), "Salida");
    seconds(1.05);
    EXPECT_EQ(engine().sceneName(), "Mundos");
}

// A stored character outside the roster (a file of another build) counts as locked.
TEST_F(TransitionsTest, ContinueWithAnUnknownStoredCharacterStays) {
    level("Personajes");
    SaveLoad::partida.player = 9;
    tap<Siguiente>("Canvas/Continue");
    // The same answer as for a locked character: the menu opens and the scene stays.
    EXPECT_TRUE(at("Canvas/Unlock")->activeInHierarchy());
    seconds(1.5);
    EXPECT_EQ(engine().sceneName(), "Personajes");
}

TEST_F(TransitionsTest, QuitClicksAndQuits) {
    level("Mundos");
    tap<Salir>("Canvas/Quit");
    EXPECT_EQ(clicks(), 1);
    // Checked without running a frame, so the request must be made within the tap itself, with no
    // exit wait.
    EXPECT_TRUE(engine().quitRequested());
}

}  // namespace
}  // namespace qf::test
