// The sound switch on an audio source: each operation under sound on and off, and on no source.
#include <sstream>

#include "EngineFixture.h"
#include "app/GameState.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/Trace.h"
#include "progress/SaveLoad.h"
#include "settings/SoundSwitch.h"

namespace qf::test {
namespace {

// Each row puts a real audio source into a starting state, sets the saved sound setting, applies
// one operation and checks two results: how many sound_played events the trace gained and whether
// the source is enabled.
struct Case {
    // Also the suffix of the generated test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* operation;
    void (*apply)(AudioSource*);
    bool sonido;
    bool playingBefore;  // started before the operation
    bool enabledBefore;
    int plays;  // sound_played events the operation adds
    bool enabledAfter;
};

class SoundSwitchTest : public EngineTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The sound setting is static and outlives a test, so it is reset here and again in
        // TearDown.
        resetGameState();
        std::filesystem::create_directories(assets_ / "sounds");
        writeAsset("sounds/click.json", R"({"length": 0.5, "notes": [{"len": 0.4}]})");
        engine().trace().setOutput(&trace_);
    }
    void TearDown() override {
        resetGameState();
        EngineTest::TearDown();
    }
    std::stringstream trace_;
};

TEST_P(SoundSwitchTest, AppliesTheSwitch) {
    const Case& c = GetParam();
    auto& source = engine().createObject("Button").add<AudioSource>();
    source.clip = "click";
    if (c.playingBefore) source.play();
    source.setEnabled(c.enabledBefore);
    SaveLoad::configGeneral.sonido = c.sonido;
    // Counted after the preparing play() so that its event is left out: play_on_restarts goes from
    // 1 event to 2 and expects 1.
    const size_t before = soundsPlayed(trace_.str()).size();
    c.apply(&source);
    // Falls between the two counts, so a null source must neither crash nor add an event.
    c.apply(nullptr);
    EXPECT_EQ(soundsPlayed(trace_.str()).size() - before, static_cast<size_t>(c.plays));
    EXPECT_EQ(source.enabled(), c.enabledAfter);
}

// The rows with playingBefore tell play from playIfIdle: the first sounds again, the second adds
// nothing. enableIfOn with sound off and disableIfOff with sound on must leave the enabled flag as
// it was.
INSTANTIATE_TEST_SUITE_P(
    Operations, SoundSwitchTest,
    ::testing::Values(Case{"play_on", SoundSwitch::play, true, false, true, 1, true},
                      Case{"play_on_restarts", SoundSwitch::play, true, true, true, 1, true},
                      Case{"play_off", SoundSwitch::play, false, false, true, 0, true},
                      Case{"playIfIdle_on", SoundSwitch::playIfIdle, true, false, true, 1, true},
                      Case{"playIfIdle_on_playing", SoundSwitch::playIfIdle, true, true, true, 0, true},
                      Case{"playIfIdle_off", SoundSwitch::playIfIdle, false, false, true, 0, true},
                      Case{"enableIfOn_on", SoundSwitch::enableIfOn, true, false, false, 0, true},
                      Case{"enableIfOn_off", SoundSwitch::enableIfOn, false, false, false, 0, false},
                      Case{"disableIfOff_on", SoundSwitch::disableIfOff, true, false, true, 0, true},
                      Case{"disableIfOff_off", SoundSwitch::disableIfOff, false, false, true, 0, false}),
    [](const auto& info) { return std::string(info.param.operation); });

}  // namespace
}  // namespace qf::test
