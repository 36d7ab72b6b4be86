// The interstitial cadence: every fifth counted outcome shows a loaded ad; failed loads are
// retried until seven have failed.
#include "LevelFixture.h"

namespace qf::test {
namespace {

// Drives InterticialADS through its static calls against scripted ads: RequestInterstitial starts
// a load, loadOk finishes it, and outcomes counts towards the next showing. The tests then read
// the static counters acciones and solicitud beside the script's totals of ads created and shown.
// A load result or a closing reaches the game only with a frame, so frames(1) has to follow
// finishLoad or close before anything is checked.
class InterstitialTest : public LevelTest {
protected:
    ScriptedAds::Ad* ad() { return ads_->latest(AdKind::Interstitial); }
    void loadOk() {
        ads_->finishLoad(AdKind::Interstitial, true);
        frames(1);  // events reach the game between frames
    }
    void outcomes(int n) {
        for (int i = 0; i < n; ++i) InterticialADS::MostrarAnuncio();
    }
};

TEST_F(InterstitialTest, BootRequestsTheFirstInterstitial) {
    load("Boot", R"({"objects": [{"name": "Boot", "behaviours": [{"type": "CargaDatos"}]}]})");
    ASSERT_NE(ad(), nullptr);
    EXPECT_EQ(ad()->loads, 1);
    EXPECT_EQ(ad()->unitId(), interstitialAdUnitId());
}

TEST_F(InterstitialTest, EveryFifthOutcomeShowsALoadedAd) {
    InterticialADS::RequestInterstitial();
    loadOk();
    outcomes(4);
    EXPECT_EQ(ads_->shown, 0);
    outcomes(1);
    EXPECT_EQ(ads_->shown, 1);
    EXPECT_EQ(InterticialADS::acciones, 0);
    EXPECT_EQ(count({"interstitial_shown"}), 1);

    // Closing it requests the next one at once; it is due after five more outcomes.
    ScriptedAds::Ad* shownAd = ad();
    ads_->close();
    frames(1);
    ASSERT_NE(ad(), shownAd);
    EXPECT_EQ(ad()->loads, 1);
    loadOk();
    outcomes(4);
    EXPECT_EQ(ads_->shown, 1);
    outcomes(1);
    EXPECT_EQ(ads_->shown, 2);
}

TEST_F(InterstitialTest, NothingLoadedAtTheFifthTriesAgainAtEachNext) {
    InterticialADS::RequestInterstitial();
    outcomes(5);
    EXPECT_EQ(ads_->shown, 0);
    // The count stays at 5 instead of going back to 0, which keeps the sixth and seventh outcomes
    // due as well. The seventh finds a loaded ad, shows it and clears the count.
    EXPECT_EQ(InterticialADS::acciones, 5);
    EXPECT_EQ(ads_->created, 1);  // a load still pending is not requested again
    outcomes(1);
    EXPECT_EQ(ads_->shown, 0);
    loadOk();
    outcomes(1);
    EXPECT_EQ(ads_->shown, 1);
    EXPECT_EQ(InterticialADS::acciones, 0);
}

TEST_F(InterstitialTest, SevenFailedLoadsStopTheAdsForTheProcess) {
    InterticialADS::RequestInterstitial();
    for (int failure = 1; failure <= 7; ++failure) {
        ads_->finishLoad(AdKind::Interstitial, false);
        frames(1);
        // Each failure up to the sixth creates one more ad, so failure 1 gives 2 and failure 6
        // gives 7; the seventh adds none.
        EXPECT_EQ(ads_->created, failure < 7 ? failure + 1 : 7) << failure;
    }
    EXPECT_EQ(InterticialADS::solicitud, 7);
    outcomes(50);
    EXPECT_EQ(ads_->created, 7);
    EXPECT_EQ(ads_->shown, 0);
}

TEST_F(InterstitialTest, WithoutABootRequestTheDueOutcomeRequestsOne) {
    outcomes(4);
    EXPECT_EQ(ads_->created, 0);
    outcomes(1);
    EXPECT_EQ(ads_->created, 1);
    // The due outcome only asked for an ad, so it keeps its count and the next outcome shows it.
    EXPECT_EQ(InterticialADS::acciones, 5);
    loadOk();
    outcomes(1);
    EXPECT_EQ(ads_->shown, 1);
}

TEST_F(InterstitialTest, AShownAdResetsTheFailedLoads) {
    InterticialADS::RequestInterstitial();
    for (int failure = 1; failure <= 3; ++failure) {
        ads_->finishLoad(AdKind::Interstitial, false);
        frames(1);
    }
    EXPECT_EQ(InterticialADS::solicitud, 3);
    loadOk();
    outcomes(5);
    EXPECT_EQ(InterticialADS::solicitud, 0);
}

}  // namespace
}  // namespace qf::test
