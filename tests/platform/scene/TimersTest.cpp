// Delayed calls, repeating calls and sequences on game time.
#include "EngineFixture.h"

#include "platform/time/Time.h"
#include "platform/time/Timers.h"

namespace qf::test {
namespace {

using ::testing::ElementsAre;

// Notes what fired as name@frame, so the tests can check both the order and the exact frame. The
// callbacks capture this, so none may run once the behaviour is gone.
class Clocked : public SceneBehaviour {
public:
    std::vector<std::string> fired;
    void onStart() override {
        invoke("once", 0.5f, [this] { fired.push_back("once@" + std::to_string(engine().frameCount())); });
        invokeRepeating("tick", 0.1f, 0.1f, [this] { fired.push_back("tick@" + std::to_string(engine().frameCount())); });
        // A step pairs an action with the wait after it: s0 runs at once, inside onStart on frame
        // 1, and s1 follows 0.25 s (15 frames) later, on frame 16.
        startSequence({{[this] { fired.push_back("s0@" + std::to_string(engine().frameCount())); }, 0.25f},
                       {[this] { fired.push_back("s1@" + std::to_string(engine().frameCount())); }, 0}});
    }
};

class TimersTest : public EngineTest {
protected:
    Clocked& start() {
        // Registered before loading, because the scene text names the type by string.
        engine().types().add<Clocked>("Clocked");
        load("One", R"({"objects": [{"name": "C", "behaviours": [{"type": "Clocked"}]}]})");
        frames(1);  // onStart at game time 1/60
        return *engine().find("C")->get<Clocked>();
    }
    static int count(const std::vector<std::string>& v, const std::string& prefix) {
        int n = 0;
        // rfind from position 0 can match only at the start, so this is a prefix test; the bool
        // adds 0 or 1.
        for (auto& s : v) n += s.rfind(prefix, 0) == 0;
        return n;
    }
};

TEST_F(TimersTest, DelaysCountWholeFramesOfGameTime) {
    Clocked& c = start();
    frames(30);
    // Started at frame 1 (t = 1/60): 0.5 s later is frame 31; ticks every 6 frames from frame 7.
    EXPECT_THAT(c.fired, ::testing::Contains("once@31"));
    EXPECT_THAT(c.fired, ::testing::Contains("s0@1"));
    EXPECT_THAT(c.fired, ::testing::Contains("s1@16"));
    // Frames 7, 13, 19, 25 and 31, the last being the final frame run.
    EXPECT_EQ(count(c.fired, "tick@"), 5);
    EXPECT_EQ(c.fired.front(), "s0@1");
}

TEST_F(TimersTest, TimeScaleZeroStopsTimersButNotFrames) {
    Clocked& c = start();
    engine().time().setTimeScale(0);
    log().clear();
    frames(120);
    EXPECT_EQ(count(c.fired, "tick@"), 0);
    EXPECT_EQ(count(c.fired, "once@"), 0);
    engine().time().setTimeScale(1);
    frames(30);
    // Counted by prefix: the stopped frames still advanced frameCount, so the entry is not
    // once@31.
    EXPECT_EQ(count(c.fired, "once@"), 1);
}

TEST_F(TimersTest, CallsKeepRunningWhileInactiveAndStopWhenDestroyed) {
    Clocked& c = start();
    SceneObject* o = engine().find("C");
    o->setActive(false);
    frames(30);
    EXPECT_EQ(count(c.fired, "once@"), 1);
    EXPECT_GE(count(c.fired, "tick@"), 5);
    // The counts are read before this, since c must not be used once its object is destroyed.
    engine().destroy(*o);
    frames(1);
    EXPECT_EQ(engine().timers().pending(), 0u);
}

TEST_F(TimersTest, CancelByName) {
    Clocked& c = start();
    EXPECT_TRUE(c.isInvoking("tick"));
    c.cancelInvoke("tick");
    EXPECT_FALSE(c.isInvoking("tick"));
    frames(60);
    EXPECT_EQ(count(c.fired, "tick@"), 0);
    EXPECT_EQ(count(c.fired, "once@"), 1);
}

}  // namespace
}  // namespace qf::test
