// Pause: the button, the resume button, the back key with and without a cut, and the show/hide
// button.
#include "LevelFixture.h"

#include "level/ActivarObject.h"
#include "level/PlayPause.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/RigidBody.h"

namespace qf::test {
namespace {

// Pause and Resume carry the same PlayPause behaviour with the same two paths, so either can swap
// the button for the menu and back. PauseMenu starts inactive, which keeps Resume hidden until the
// first pause. Nothing lies below Ball, so it falls whenever time runs.
constexpr const char* kPauseScene = R"({"objects": [
  {"name": "Ball", "position": [0, 5], "components": [{"type": "RigidBody"}, {"type": "CircleCollider"}]},
  {"name": "SonidoButton", "components": [{"type": "AudioSource", "clip": "click"}]},
  {"name": "MusicaJugando", "components": [{"type": "AudioSource", "clip": "music_world1", "loop": true, "playOnEnable": true}]},
  {"name": "Transition", "children": [{"name": "Fondo", "tag": "fondoEntrada", "active": false}]},
  {"name": "Canvas", "children": [
    {"name": "Pause", "components": [{"type": "UiImage"}, {"type": "UiButton"}],
     "behaviours": [{"type": "PlayPause", "Bpausa": "Canvas/Pause", "menuPausa": "Canvas/PauseMenu"}]},
    {"name": "PauseMenu", "active": false, "children": [
      {"name": "Resume", "components": [{"type": "UiImage"}, {"type": "UiButton"}],
       "behaviours": [{"type": "PlayPause", "Bpausa": "Canvas/Pause", "menuPausa": "Canvas/PauseMenu"}]}]}]}]})";

class PauseTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        load("A1", kPauseScene);
        frames(1);
    }
    // Calls the behaviour directly instead of sending a pointer event, so the path must name an
    // object that carries a PlayPause.
    void tap(const std::string& path) { at(path)->get<PlayPause>()->onTap(); }
    bool shown(const std::string& path) { return at(path)->activeInHierarchy(); }
    bool musicPlaying() { return at("MusicaJugando")->get<AudioSource>()->isPlaying(); }
    // The count runs on through the whole test, so expectations on it are running totals.
    int clicks() { return sounds("SonidoButton"); }
    // Paused: time stands still, the menu replaces the button, the music waits.
    void expectPaused(bool paused) {
        EXPECT_EQ(timeScale(), paused ? 0 : 1);
        EXPECT_EQ(shown("Canvas/Pause"), !paused);
        EXPECT_EQ(shown("Canvas/PauseMenu"), paused);
        EXPECT_EQ(musicPlaying(), !paused);
    }
};

TEST_F(PauseTest, TheButtonPausesAndResumeGoesOn) {
    tap("Canvas/Pause");
    expectPaused(true);
    // Taken right after the pause, before another frame runs, so the exact comparison below
    // catches even one step of movement.
    const Vec2 ball = at("Ball")->position();
    seconds(1);
    EXPECT_EQ(at("Ball")->position(), ball);
    tap("Canvas/PauseMenu/Resume");
    expectPaused(false);
    seconds(0.5);
    EXPECT_LT(at("Ball")->position().y, ball.y);
    EXPECT_EQ(clicks(), 2);
}

TEST_F(PauseTest, WithSoundOffNoClick) {
    // Set before the taps; the count of 0 covers both pausing and resuming.
    SaveLoad::configGeneral.sonido = false;
    tap("Canvas/Pause");
    tap("Canvas/PauseMenu/Resume");
    EXPECT_EQ(clicks(), 0);
}

TEST_F(PauseTest, TheBackKeyPausesUntilARopeIsCutAndNeverResumes) {
    // This call only arms the key; the frame that follows delivers the press, so the two lines
    // belong together.
    pressBackNextFrame();
    frames(1);
    expectPaused(true);
    EXPECT_EQ(clicks(), 1);
    // Pressed while paused: still paused, clicked again.
    pressBackNextFrame();
    frames(1);
    expectPaused(true);
    EXPECT_EQ(clicks(), 2);

    // The resume button shown by a press does not answer that same press: one press, one click.
    tap("Canvas/PauseMenu/Resume");
    pressBackNextFrame();
    frames(1);
    expectPaused(true);
    // Two clicks so far, one for the resume tap and one for the press make 4. A Resume that also
    // answered the press would make it 5.
    EXPECT_EQ(clicks(), 4);

    // Starts again from a running game; otherwise the check after the press could not tell an
    // ignored key from one that resumes.
    tap("Canvas/PauseMenu/Resume");
    PartidaActual::cortoSoga = true;
    pressBackNextFrame();
    frames(1);
    expectPaused(false);
    // The cut flag holds back the key alone, so a tap must still pause with cortoSoga set.
    tap("Canvas/Pause");  // the button still works
    expectPaused(true);
}

TEST_F(PauseTest, TheBackKeyIsIgnoredWhileATransitionCoversTheScreen) {
    // The cover tagged "fondoEntrada" is what marks a running transition. The press is then
    // dropped whole, without even a click, unlike the show/hide button below, which clicks and
    // leaves its target alone.
    at("Transition/Fondo")->setActive(true);
    pressBackNextFrame();
    frames(1);
    expectPaused(false);
    EXPECT_EQ(clicks(), 0);
}

// With activar false the button hides Target, and butonAtras makes it answer the back key too. The
// panel has no tagged cover here, so its own visibility decides whether a transition is seen;
// kShowHideWithCover has the cover.
constexpr const char* kShowHideScene = R"({"objects": [
  {"name": "SonidoButton", "components": [{"type": "AudioSource", "clip": "click"}]},
  {"name": "PanelEntradaSalida"},
  {"name": "Target"},
  {"name": "Close", "behaviours": [{"type": "ActivarObject", "objActivar": "Target", "activar": false, "butonAtras": true}]}]})";

TEST_F(PauseTest, AShowHideButtonActsOnTheBackKeyOnlyWhileShownAndNoTransitionIsSeen) {
    load("Menu", kShowHideScene);
    frames(1);
    // Before any tap no panel is known: the back key hides the target.
    pressBackNextFrame();
    frames(1);
    EXPECT_FALSE(shown("Target"));
    EXPECT_EQ(clicks(), 1);

    at("Target")->setActive(true);
    // The tap hides the target even with the panel shown; the panel holds back only the back key,
    // and only once a tap has found it.
    at("Close")->get<ActivarObject>()->onTap();  // sees the transition panel shown
    EXPECT_FALSE(shown("Target"));
    at("Target")->setActive(true);
    pressBackNextFrame();
    frames(1);
    EXPECT_TRUE(shown("Target"));  // left alone, but clicked
    // One from the first press, one from the tap and one from the press that left the target
    // alone.
    EXPECT_EQ(clicks(), 3);

    at("PanelEntradaSalida")->setActive(false);
    pressBackNextFrame();
    frames(1);
    EXPECT_FALSE(shown("Target"));

    at("Target")->setActive(true);
    // An inactive button gets no back key, so Target stays shown and the count stays at the 4
    // reached with the panel hidden.
    at("Close")->setActive(false);
    pressBackNextFrame();
    frames(1);
    EXPECT_TRUE(shown("Target"));
    EXPECT_EQ(clicks(), 4);
}


// The level's transition panel stays shown; its cover, tagged "fondoEntrada", shows while a
// transition covers the screen.
constexpr const char* kShowHideWithCover = R"({"objects": [
  {"name": "SonidoButton", "components": [{"type": "AudioSource", "clip": "click"}]},
  {"name": "PanelEntradaSalida", "children": [{"name": "Fondo", "tag": "fondoEntrada", "active": false}]},
  {"name": "Target"},
  {"name": "Close", "behaviours": [{"type": "ActivarObject", "objActivar": "Target", "activar": false, "butonAtras": true}]}]})";

TEST_F(PauseTest, AShowHideButtonLeavesItsTargetAloneOnlyWhileATransitionCoversTheScreen) {
    load("Menu", kShowHideWithCover);
    frames(1);
    // This tap makes the panel known. Without it the key would hide the target regardless, as in
    // the test above, and the covered case below would fail.
    at("Close")->get<ActivarObject>()->onTap();
    at("Target")->setActive(true);
    pressBackNextFrame();
    frames(1);
    EXPECT_FALSE(shown("Target"));

    at("PanelEntradaSalida/Fondo")->setActive(true);
    at("Target")->setActive(true);
    pressBackNextFrame();
    frames(1);
    EXPECT_TRUE(shown("Target"));
    // The tap, the press that hid the target and the press under the cover, which clicks although
    // it changes nothing.
    EXPECT_EQ(clicks(), 3);
}

}  // namespace
}  // namespace qf::test
