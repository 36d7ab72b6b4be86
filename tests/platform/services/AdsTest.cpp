// The advertising SDK layer: events reach the game at the start of the next frame, and the desktop test ads follow
// their settings (fill, load delay, reward after watching, closing).
#include "EngineFixture.h"

#include "platform/services/DesktopAds.h"
#include "platform/services/ScriptedAds.h"
#include "platform/services/Trace.h"

namespace qf::test {
namespace {

using ::testing::ElementsAre;

struct EventLog {
    std::vector<std::string> seen;
    // Handlers add up rather than replace each other, so a test may register more of its own on
    // the same event. They keep a pointer to this log, which therefore has to outlive any frame
    // that delivers events.
    void watch(AdUnit& ad) {
        const std::pair<AdEvent, const char*> names[] = {
            {AdEvent::Loaded, "loaded"},        {AdEvent::FailedToLoad, "failedToLoad"}, {AdEvent::Opening, "opening"},
            {AdEvent::FailedToShow, "failedToShow"}, {AdEvent::EarnedReward, "earned"}, {AdEvent::Closed, "closed"}};
        for (auto [event, name] : names) ad.on(event, [this, n = std::string(name)] { seen.push_back(n); });
    }
};

TEST_F(EngineTest, AdEventsWaitForTheNextFrameAndComeBeforeItsHooks) {
    // The services are replaced before the scene loads, so that engine().ads() is the scripted
    // object the cast below relies on.
    services_ = scriptedAdsServices();
    load("Empty", R"({"objects": [{"name": "R", "behaviours": [{"type": "Recorder"}]}]})");
    auto& sdk = static_cast<ScriptedAds&>(engine().ads());
    auto ad = sdk.create(AdKind::Interstitial, "unit");
    EventLog log;
    log.watch(*ad);
    ad->on(AdEvent::Loaded, [] { Recorder::log().push_back("ad.loaded"); });
    ad->load();
    sdk.finishLoad(AdKind::Interstitial, true);
    EXPECT_TRUE(log.seen.empty());  // raised, not yet delivered
    frames(1);
    EXPECT_THAT(log.seen, ElementsAre("loaded"));
    // R.create comes from loading the scene; the ad event then arrives ahead of both the start and
    // the frame hook of the same frame.
    EXPECT_THAT(Recorder::log(), ElementsAre("R.create", "ad.loaded", "R.start", "R.frame"));
    ad->show();
    // Shown and closed with no frame between: both events wait, and the next frame delivers them
    // in the order they were raised.
    sdk.close();
    frames(1);
    EXPECT_THAT(log.seen, ElementsAre("loaded", "opening", "closed"));
    EXPECT_EQ(sdk.shown, 1);
    // One showing uses the ad up, so it needs another load() before it can be shown again.
    EXPECT_FALSE(ad->isLoaded());
}

class DesktopAdsTest : public EngineTest {
protected:
    DesktopAds& install(DesktopAdsSettings s) {
        // The factory holds its own copy of the settings and is in place before load(), which is
        // what makes the cast to DesktopAds valid.
        services_.ads = [s](Engine& e) { return std::make_unique<DesktopAds>(e, s); };
        load("Empty", R"({"objects": []})");
        return static_cast<DesktopAds&>(engine().ads());
    }
};

TEST_F(DesktopAdsTest, LoadsTakeTheirDelayAndFillDecidesWhichSucceed) {
    DesktopAdsSettings s;
    s.fill = 0.5;
    s.loadDelay = 0.5f;
    DesktopAds& sdk = install(s);
    auto first = sdk.create(AdKind::Interstitial, "i");
    EventLog log;
    log.watch(*first);
    first->load();
    // 0.5 s is 30 frames at 1/60 s, so 29 is just short of it. The two frames that follow reach
    // frame 31, leaving one over for the event to be delivered.
    frames(29);
    EXPECT_TRUE(log.seen.empty());
    frames(2);
    EXPECT_THAT(log.seen, ElementsAre("failedToLoad"));
    // With a fill of 0.5 the first load fails and this second one succeeds; the same unit can be
    // loaded again after a failure.
    first->load();
    frames(31);
    EXPECT_THAT(log.seen, ElementsAre("failedToLoad", "loaded"));
    EXPECT_TRUE(first->isLoaded());
}

TEST_F(DesktopAdsTest, RewardedPaysOutAfterWatchingAndClosesItselfHeadless) {
    DesktopAdsSettings s;
    s.loadDelay = 0;
    s.rewardAfter = 1;
    s.autoClose = 2;
    DesktopAds& sdk = install(s);
    std::ostringstream trace;
    engine().trace().setOutput(&trace);
    auto ad = sdk.create(AdKind::Rewarded, "r");
    EventLog log;
    log.watch(*ad);
    // Fails through an event, not an exception, and does not stop the load that follows.
    ad->show();  // not loaded yet
    ad->load();
    frames(2);
    ad->show();
    EXPECT_TRUE(sdk.covering());
    // 70 frames pass the reward at 1 s (60 frames) but not the closing at 2 s (120 frames), so the
    // overlay can still be asked. The next 60 make 130 and pass the closing.
    frames(70);
    EXPECT_TRUE(sdk.overlay()->earned);
    frames(60);
    EXPECT_FALSE(sdk.covering());
    EXPECT_THAT(log.seen, ElementsAre("failedToShow", "loaded", "opening", "earned", "closed"));
    EXPECT_THAT(trace.str(), ::testing::HasSubstr("\"event\":\"rewarded_shown\""));
    EXPECT_THAT(trace.str(), ::testing::HasSubstr("\"event\":\"reward_earned\""));
    // The stream is local and the engine outlives it, so the engine must let go of it here.
    engine().trace().setOutput(nullptr);
}

TEST(DesktopAdsSettings, ComeFromTheEnvironmentAndIgnoreNonsense) {
    setenv("QUILLFEN_ADS_FILL", "0.25", 1);
    setenv("QUILLFEN_ADS_LOAD_DELAY", "soon", 1);
    const auto s = DesktopAdsSettings::fromEnvironment(true);
    // The environment belongs to the whole process, so the variables are removed as soon as s has
    // been filled, before a check can fail.
    unsetenv("QUILLFEN_ADS_FILL");
    unsetenv("QUILLFEN_ADS_LOAD_DELAY");
    EXPECT_DOUBLE_EQ(s.fill, 0.25);
    // "soon" is not a number, so the delay keeps its default of 1 while the valid fill beside it
    // is still taken. The flag passed in decides autoClose: 2 when true, 0 when false.
    EXPECT_FLOAT_EQ(s.loadDelay, 1);
    EXPECT_FLOAT_EQ(s.autoClose, 2);
    EXPECT_FLOAT_EQ(DesktopAdsSettings::fromEnvironment(false).autoClose, 0);
}

}  // namespace
}  // namespace qf::test
