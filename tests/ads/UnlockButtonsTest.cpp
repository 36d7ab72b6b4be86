// The unlock buttons in a small menu: the windows they open and close, the targets they set, the
// video they play and what a reward leaves in the records after a restart; without a video, the
// no-video panel and the click.
#include "RewardedFixture.h"

#include "ads/DesbloqueoMunto.h"
#include "ads/DesbloqueoNivel.h"
#include "ads/DesbloqueoPersonaje.h"
#include "ads/LavelDesbloqueo.h"
#include "ads/MundoDesbloqueo.h"
#include "ads/MundoRapidoDesbloqueo.h"

namespace qf::test {
namespace {

// Follows an unlock from a tapped button to the saved record in one small menu. An opening button
// sets a static target and shows its offer window, the Watch button inside plays the video that
// the boot loaded, and the reward changes the record that restart reads back from disk. The target
// has to be set before Watch is tapped, because the buttons and the video share it through
// statics. Behaviours and tests name objects by their path from the scene's root, so renaming one
// here means changing those paths too.
constexpr const char* kMenu = R"({"objects": [
  {"name": "SonidoButton", "components": [{"type": "AudioSource", "clip": "click"}]},
  {"name": "Canvas", "children": [
    {"name": "World2", "behaviours": [{"type": "DesbloqueoMunto", "ventanaConfirm": "Canvas/ConfirmWorld", "IDMundo": 2}]},
    {"name": "ConfirmWorld", "active": false, "children": [
      {"name": "Watch", "behaviours": [{"type": "MundoDesbloqueo", "menuSinVideo": "Canvas/SinVideo", "menuVideoSoli": "Canvas/ConfirmWorld"}]}]},
    {"name": "Level", "behaviours": [{"type": "DesbloqueoNivel", "ventanaConfirm": "Canvas/OfferLevel"}]},
    {"name": "OfferLevel", "active": false, "children": [
      {"name": "Watch", "behaviours": [{"type": "LavelDesbloqueo", "menuSinVideo": "Canvas/SinVideo", "menuVideoSoli": "Canvas/OfferLevel"}]}]},
    {"name": "OfferCharacter", "active": false, "children": [
      {"name": "Watch", "behaviours": [{"type": "DesbloqueoPersonaje", "menuSinVideo": "Canvas/SinVideo", "menuVideoSoli": "Canvas/OfferCharacter"}]}]},
    {"name": "Quick", "behaviours": [{"type": "MundoRapidoDesbloqueo", "menuSinVideo": "Canvas/SinVideo", "IDMundo": 1}]},
    {"name": "SinVideo", "active": false}]}]})";

class UnlockButtonsTest : public RewardedTest {
protected:
    // Passing false leaves out the boot's call, so no rewarded ad has been created when a button
    // is tapped.
    void menu(bool boot = true) {
        load("Menu", kMenu);
        frames(1);
        if (boot) ADSAndroidVideoBoni::Inicializar();
    }
    // Calls onTap on each behaviour of the object directly, without pointer input or a check that
    // the object is visible. A failed ASSERT leaves only this helper, and the test goes on.
    void tap(const std::string& path) {
        SceneObject* o = at(path);
        ASSERT_NE(o, nullptr) << path;
        for (SceneBehaviour* b : o->getAll<SceneBehaviour>()) b->onTap();
    }
    // Reads the object's own active flag and not its parents'; the path must exist in the loaded
    // scene.
    bool shown(const std::string& path) { return at(path)->activeSelf(); }
    int clicks() { return sounds("SonidoButton"); }
};

TEST_F(UnlockButtonsTest, AWorldUnlockedThroughItsConfirmWindowStaysOpenAfterARestart) {
    menu();
    videoLoads();
    tap("Canvas/World2");
    EXPECT_TRUE(shown("Canvas/ConfirmWorld"));
    EXPECT_EQ(ADSAndroidVideoBoni::mundoDesbloqueo, 2);
    EXPECT_EQ(clicks(), 1);
    tap("Canvas/ConfirmWorld/Watch");
    EXPECT_FALSE(shown("Canvas/ConfirmWorld"));
    EXPECT_FALSE(shown("Canvas/SinVideo"));
    EXPECT_EQ(clicks(), 1);  // a video plays: no click
    watchToTheEnd();
    EXPECT_TRUE(ADSAndroidVideoBoni::desbloquioMundo);
    restart();
    EXPECT_TRUE(SaveLoad::partida.mundo2.desbloqueado);
    // World 1 still being locked shows that the reward went to the target alone.
    EXPECT_FALSE(SaveLoad::partida.mundo1.desbloqueado);
}

TEST_F(UnlockButtonsTest, ALevelUnlockedThroughItsOfferStaysOpenAfterARestart) {
    menu();
    videoLoads();
    ADSAndroidVideoBoni::mundoDesbloqueo = 1;  // as the locked level's tap leaves it
    ADSAndroidVideoBoni::nivelDesbloqueo = 7;
    tap("Canvas/Level");
    EXPECT_TRUE(shown("Canvas/OfferLevel"));
    tap("Canvas/OfferLevel/Watch");
    EXPECT_FALSE(shown("Canvas/OfferLevel"));
    watchToTheEnd();
    restart();
    // Levels count from 1 and the array from 0, so target 7 opens Niveles[6], while Niveles[5],
    // level 6, stays locked.
    EXPECT_TRUE(SaveLoad::partida.mundo1.Niveles[6].desbloqueado);
    EXPECT_FALSE(SaveLoad::partida.mundo1.Niveles[5].desbloqueado);
}

TEST_F(UnlockButtonsTest, ACharacterUnlockedByVideoStaysOpenAfterARestart) {
    menu();
    videoLoads();
    // The chosen player is the target here, again counted from 1: player 4 is Playes[3].
    SaveLoad::partida.player = 4;
    // No button in this menu opens the character offer, so the test opens it by hand.
    at("Canvas/OfferCharacter")->setActive(true);
    tap("Canvas/OfferCharacter/Watch");
    watchToTheEnd();
    EXPECT_TRUE(ADSAndroidVideoBoni::desbloqueoUser);
    restart();
    EXPECT_TRUE(SaveLoad::players.Playes[3].desbloqueado);
    EXPECT_FALSE(SaveLoad::players.Playes[2].desbloqueado);
}

TEST_F(UnlockButtonsTest, TheQuickUnlockPlaysItsWorldsVideoAtOnce) {
    menu();
    videoLoads();
    // A leftover target of 3 proves that the tap puts its own IDMundo, 1, in place before the
    // reward is paid.
    ADSAndroidVideoBoni::mundoDesbloqueo = 3;
    tap("Canvas/Quick");
    EXPECT_EQ(ADSAndroidVideoBoni::mundoDesbloqueo, 1);
    EXPECT_EQ(ads_->shown, 1);
    watchToTheEnd();
    restart();
    EXPECT_TRUE(SaveLoad::partida.mundo1.desbloqueado);
}

// An unfilled or failed video, or none loaded yet: the no-video panel, the offer closed, a new load.
TEST_F(UnlockButtonsTest, WithoutAVideoEachWatchButtonShowsTheNoVideoPanel) {
    for (const char* offer : {"Canvas/ConfirmWorld", "Canvas/OfferLevel", "Canvas/OfferCharacter"}) {
        for (bool sonido : {true, false}) {
            SCOPED_TRACE(std::string(offer) + (sonido ? " sound on" : " sound off"));
            // Six passes run in one test body, three offers with sound on and off. The reset comes
            // before the sound setting so that the buttons see the value chosen for this pass.
            resetGameState();
            SaveLoad::configGeneral.sonido = sonido;
            // Clicks are expected to be 1 or 0 in every pass, so what earlier passes traced is
            // dropped first.
            trace_.str("");
            menu();
            videoLoads(false);  // unfilled
            // Ads add up over the passes, so the tap is measured against the total just before it.
            const int created = ads_->created;
            at(offer)->setActive(true);
            tap(std::string(offer) + "/Watch");
            EXPECT_TRUE(shown("Canvas/SinVideo"));
            EXPECT_FALSE(shown(offer));
            EXPECT_EQ(clicks(), sonido ? 1 : 0);
            EXPECT_EQ(ads_->created, created + 1);
            EXPECT_EQ(ads_->shown, 0);
        }
    }
}

TEST_F(UnlockButtonsTest, TheQuickUnlockWithoutAVideoClicksEvenWithSoundOff) {
    SaveLoad::configGeneral.sonido = false;
    menu();
    tap("Canvas/Quick");  // the first load is still pending
    EXPECT_TRUE(shown("Canvas/SinVideo"));
    // The watch buttons stay silent with sound off, but the quick unlock clicks whatever the
    // setting.
    EXPECT_EQ(clicks(), 1);
    // One ad comes from the boot and one from the tap: a load still pending does not hold back a
    // new request here, as it does for interstitials.
    EXPECT_EQ(ads_->created, 2);
}

TEST_F(UnlockButtonsTest, WithoutTheBootsAdAWatchButtonShowsTheNoVideoPanelAndLoadsNothing) {
    menu(false);
    at("Canvas/OfferLevel")->setActive(true);
    tap("Canvas/OfferLevel/Watch");
    EXPECT_TRUE(shown("Canvas/SinVideo"));
    EXPECT_FALSE(shown("Canvas/OfferLevel"));
    EXPECT_EQ(ads_->created, 0);
}

TEST_F(UnlockButtonsTest, ButtonsWithoutWindowsOrClickStillSetTheirTargets) {
    // None of these behaviours names a window and the scene has no SonidoButton, so each tap meets
    // missing objects. The empty error text at the end shows that they are passed over without a
    // report, and the target going from 3 to 2 that the quick unlock still does its part.
    load("Bare", R"({"objects": [
      {"name": "World", "behaviours": [{"type": "DesbloqueoMunto", "IDMundo": 3}]},
      {"name": "Level", "behaviours": [{"type": "DesbloqueoNivel"}]},
      {"name": "Watch", "behaviours": [{"type": "LavelDesbloqueo"}]},
      {"name": "Quick", "behaviours": [{"type": "MundoRapidoDesbloqueo", "IDMundo": 2}]}]})");
    frames(1);
    tap("World");
    EXPECT_EQ(ADSAndroidVideoBoni::mundoDesbloqueo, 3);
    tap("Level");
    tap("Watch");
    tap("Quick");
    EXPECT_EQ(ADSAndroidVideoBoni::mundoDesbloqueo, 2);
    EXPECT_EQ(errors_, "");
}

}  // namespace
}  // namespace qf::test
