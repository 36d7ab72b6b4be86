#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/audio/MixerAudio.h"
#include "platform/audio/SilentAudio.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundSynth.h"
#include "platform/audio/WavFile.h"
#include "platform/audio/WindowAudio.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace qf {
namespace {

std::unique_ptr<SoundBank> testSounds();

// Two bars of 4 beats at 120 bpm: a tune of 4 s, for the silent backend.
constexpr const char* kTune = R"({"tempo": 120, "form": ["A"], "sections": {"A": 2}, "parts": []})";

// The test clips baked as the build bakes the game's, into a folder of their own. CTest runs test
// cases side by side in processes of their own, all baking the same files: each writes a file of
// its own and renames it into place, so no process ever reads another's half-written file.
std::string bakedTestSounds() {
    static const std::string dir = [] {
        const auto d = std::filesystem::path(::testing::TempDir()) / "quillfen_baked_test_sounds";
        std::filesystem::create_directories(d);
        auto bank = testSounds();
        for (const char* name : {"half", "short"}) {
            const auto file = d / (std::string(name) + ".wav");
            const auto part = d / (std::string(name) + ".wav." + std::to_string(getpid()));
            std::string error;
            EXPECT_TRUE(writeWav(part.string(), synthesize(*bank->find(name), kAudioSampleRate), kAudioSampleRate, error))
                << error;
            std::filesystem::rename(part, file);
        }
        // A tune the build rendered, and one whose file holds no Ogg stream; "gone" has none.
        for (const auto& [name, from] : {std::pair{"tune", "music_world1"}, std::pair{"other_tune", "music_menu"}}) {
            const auto part = d / (std::string(name) + ".ogg." + std::to_string(getpid()));
            std::filesystem::copy_file(std::string(QUILLFEN_BINARY_DIR) + "/baked/sounds/" + from + ".ogg", part,
                                       std::filesystem::copy_options::overwrite_existing);
            std::filesystem::rename(part, d / (std::string(name) + ".ogg"));
        }
        std::ofstream(d / "broken_tune.ogg") << "OggS, but no more";
        return d.string();
    }();
    return dir;
}

std::unique_ptr<SoundBank> testSounds() {
    static const std::map<std::string, std::string> files = {
        {"sounds/half.json", R"({"length": 0.5, "notes": [{"len": 0.4}]})"},
        {"sounds/short.json", R"({"length": 0.1, "notes": [{"len": 0.05}]})"},
        {"music/tune.json", kTune},
        {"music/other_tune.json", kTune},
        {"music/broken_tune.json", kTune},
        {"music/gone.json", kTune},
    };
    return std::make_unique<SoundBank>([](const std::string& path) -> std::optional<std::string> {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    });
}

// --- The silent backend: exact in frames ---------------------------------------------------------

constexpr float kFrame = kFixedFrame;

class SilentAudioTest : public ::testing::Test {
protected:
    void frames(int n) {
        for (int i = 0; i < n; ++i) audio.update(kFrame);
    }
    SilentAudio audio{testSounds()};
};

TEST_F(SilentAudioTest, HalfSecondClipPlaysExactlyThirtyFrames) {
    const VoiceId v = audio.play("half", false, 1);
    ASSERT_NE(v, kNoVoice);
    EXPECT_EQ(audio.clipLength("half"), 0.5f);
    frames(29);
    EXPECT_TRUE(audio.isPlaying(v));
    frames(1);
    EXPECT_FALSE(audio.isPlaying(v));
}

TEST_F(SilentAudioTest, LoopsNeverEnd) {
    const VoiceId v = audio.play("short", true, 1);
    frames(60 * 60 * 10);
    EXPECT_TRUE(audio.isPlaying(v));
    audio.stop(v);
    EXPECT_FALSE(audio.isPlaying(v));
}

TEST_F(SilentAudioTest, PauseHoldsTheRemainingFrames) {
    const VoiceId v = audio.play("half", false, 1);
    frames(10);
    audio.pause(v);
    frames(1000);
    EXPECT_FALSE(audio.isPlaying(v));
    audio.resume(v);
    frames(19);
    EXPECT_TRUE(audio.isPlaying(v));
    frames(1);
    EXPECT_FALSE(audio.isPlaying(v));
}

TEST_F(SilentAudioTest, LongAndShortFramesCountTheSame) {
    const VoiceId v = audio.play("half", false, 1);
    audio.update(0.25f);
    audio.update(0.249f);
    EXPECT_TRUE(audio.isPlaying(v));
    audio.update(0.001f);
    EXPECT_FALSE(audio.isPlaying(v));
}

// --- What both backends share --------------------------------------------------------------------

struct Backend {
    const char* name;
    std::unique_ptr<AudioSystem> (*make)();
};
void PrintTo(const Backend& b, std::ostream* out) { *out << b.name; }

// The mixer on SDL's dummy device: real channels and real time, no speakers.
std::unique_ptr<AudioSystem> makeMixer() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (auto error = MixerAudio::openDevice()) {
        ADD_FAILURE() << "SDL's dummy audio driver did not open: " << *error;
        return nullptr;
    }
    return std::make_unique<MixerAudio>(testSounds(), bakedTestSounds());
}
std::unique_ptr<AudioSystem> makeSilent() { return std::make_unique<SilentAudio>(testSounds()); }

class AudioBackendTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        audio = GetParam().make();
        ASSERT_TRUE(audio);
    }
    // Lets `seconds` pass as the window would: real time for the mixer, whole frames for the silent one.
    void pass(double seconds) {
        if (std::string(GetParam().name) == "mixer") {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            audio->update(static_cast<float>(seconds));
            return;
        }
        for (double t = 0; t < seconds; t += kFrame) audio->update(kFrame);
    }
    // Waits (up to a generous bound, for a loaded machine) until the voice has ended. The mixer is
    // not updated meanwhile: a voice may end and its channel be taken again between two updates.
    bool endsWithin(VoiceId v, double seconds) {
        const bool mixer = std::string(GetParam().name) == "mixer";
        for (int i = 0; i < seconds / kFrame && audio->isPlaying(v); ++i) {
            if (mixer)
                std::this_thread::sleep_for(std::chrono::duration<double>(kFrame));
            else
                audio->update(kFrame);
        }
        return !audio->isPlaying(v);
    }
    std::unique_ptr<AudioSystem> audio;
};

TEST_P(AudioBackendTest, OneShotsEndAndLoopsDoNot) {
    const VoiceId once = audio->play("short", false, 0.5f);
    const VoiceId looped = audio->play("short", true, 0.5f);
    EXPECT_TRUE(audio->isPlaying(once));
    EXPECT_TRUE(endsWithin(once, 3));
    pass(0.3);
    EXPECT_TRUE(audio->isPlaying(looped));
}

TEST_P(AudioBackendTest, PausedVoicesHoldAndResume) {
    const VoiceId v = audio->play("short", false, 1);
    audio->pause(v);
    pass(0.3);
    EXPECT_FALSE(audio->isPlaying(v));
    audio->resume(v);
    EXPECT_TRUE(audio->isPlaying(v));
    EXPECT_TRUE(endsWithin(v, 3));
}

// A voice that ended or was stopped stays ended when a new voice takes its place.
TEST_P(AudioBackendTest, EndedVoicesStayEnded) {
    const VoiceId first = audio->play("short", false, 1);
    ASSERT_TRUE(endsWithin(first, 3));
    const VoiceId stopped = audio->play("short", true, 1);
    audio->stop(stopped);
    const VoiceId next = audio->play("half", true, 1);
    EXPECT_TRUE(audio->isPlaying(next));
    EXPECT_FALSE(audio->isPlaying(first));
    EXPECT_FALSE(audio->isPlaying(stopped));
    audio->resume(stopped);
    audio->pause(first);
    EXPECT_TRUE(audio->isPlaying(next));
    EXPECT_EQ(audio->playingVoices(), 1);
}

TEST_P(AudioBackendTest, ManyVoicesAtOnce) {
    std::vector<VoiceId> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(audio->play("half", true, 0.1f));
    for (VoiceId v : voices) EXPECT_TRUE(audio->isPlaying(v));
    EXPECT_EQ(audio->playingVoices(), 40);
    audio->pause(voices[0]);
    audio->stop(voices[1]);
    EXPECT_EQ(audio->playingVoices(), 38);
}

TEST_P(AudioBackendTest, UnknownClipsGiveNoVoice) {
    EXPECT_EQ(audio->play("nothing", false, 1), kNoVoice);
    EXPECT_EQ(audio->clipLength("nothing"), std::nullopt);
    audio->pause(kNoVoice);
    audio->resume(kNoVoice);
    audio->stop(kNoVoice);
    audio->update(kFrame);
    EXPECT_FALSE(audio->isPlaying(kNoVoice));
}

// Tunes stream on the mixer's one music stream, beside the channels of the sounds.
TEST(MixerTunes, LoopPauseResumeAndTakeOverTheStream) {
    auto audio = makeMixer();
    ASSERT_TRUE(audio);
    const VoiceId tune = audio->play("tune", true, 0.5f);
    const VoiceId click = audio->play("half", false, 1);
    ASSERT_NE(tune, kNoVoice);
    EXPECT_TRUE(audio->isPlaying(tune));
    EXPECT_EQ(audio->playingVoices(), 2);
    audio->pause(tune);
    EXPECT_FALSE(audio->isPlaying(tune));
    EXPECT_TRUE(audio->isPlaying(click));
    audio->resume(tune);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    audio->update(0.1f);
    EXPECT_TRUE(audio->isPlaying(tune));
    const VoiceId next = audio->play("other_tune", true, 0.5f);
    EXPECT_FALSE(audio->isPlaying(tune)) << "the other tune took the stream over";
    EXPECT_TRUE(audio->isPlaying(next));
    audio->stop(tune);
    EXPECT_TRUE(audio->isPlaying(next)) << "stopping an ended voice leaves the stream alone";
    audio->pause(next);
    audio->stop(next);
    const VoiceId again = audio->play("tune", true, 0.5f);
    EXPECT_TRUE(audio->isPlaying(again)) << "a tune stopped while paused leaves the stream ready";
    audio->stop(again);
    audio->update(0.1f);
    EXPECT_EQ(audio->playingVoices(), audio->isPlaying(click) ? 1 : 0);
}

// A tune whose file is missing or broken says so once and plays nothing; the sounds go on.
TEST(MixerTunes, AMissingOrBrokenFileIsOneLineAndSilence) {
    auto audio = makeMixer();
    ASSERT_TRUE(audio);
    for (const char* name : {"gone", "broken_tune"}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(audio->play(name, true, 1), kNoVoice) << name;
        EXPECT_EQ(audio->play(name, true, 1), kNoVoice) << name;
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(std::string(name) + ".ogg"), std::string::npos) << said;
    }
    EXPECT_TRUE(audio->isPlaying(audio->play("half", false, 1)));
}

// Clips loaded as the device opens play later without their files: nothing is read in play.
TEST(MixerTunes, LoadedClipsPlayWithoutReadingTheirFiles) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / ("quillfen_loaded_sounds." + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const char* file : {"half.wav", "tune.ogg"}) fs::copy_file(fs::path(bakedTestSounds()) / file, dir / file);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_FALSE(MixerAudio::openDevice());
    MixerAudio audio(testSounds(), dir.string());
    audio.load({"half", "tune"});
    fs::remove_all(dir);
    EXPECT_TRUE(audio.isPlaying(audio.play("half", false, 1)));
    EXPECT_TRUE(audio.isPlaying(audio.play("tune", true, 1)));
}

// Updates until the window's device is open (a generous bound, for a loaded machine).
AudioSystem* openedDevice(WindowAudio& audio) {
    for (int i = 0; i < 1000 && !audio.device(); ++i) {
        audio.update(kFrame);
        if (!audio.device()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return audio.device();
}

TEST(AudioSystem, TheWindowGetsTheMixerOrSilenceWhenNoDeviceOpens) {
    struct Case {
        bool headless;
        const char* driver;
        bool mixer;
    };
    for (const Case& c : {Case{false, "dummy", true}, Case{false, "no_such_driver", false}, Case{true, "dummy", false}}) {
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        EngineOptions o;
        o.headless = c.headless;
        o.assetDir = QUILLFEN_SOURCE_DIR "/assets";
        o.bakedDir = QUILLFEN_BINARY_DIR "/baked";
        Engine engine(o, standardServices());
        EXPECT_TRUE(engine.audio().isPlaying(engine.audio().play("click", false, 1))) << c.driver;
        auto* window = dynamic_cast<WindowAudio*>(&engine.audio());
        ASSERT_EQ(window != nullptr, !c.headless) << c.driver;
        if (!window) continue;
        EXPECT_EQ(window->device(), nullptr) << "nothing opens before the first frame is shown";
        window->start();
        AudioSystem* device = openedDevice(*window);
        ASSERT_NE(device, nullptr) << c.driver;
        EXPECT_EQ(dynamic_cast<MixerAudio*>(device) != nullptr, c.mixer) << c.driver;
    }
}

// What was asked for before the device opened starts on it as it was left: playing, paused or
// stopped; a voice of an unknown clip is none.
TEST(AudioSystem, VoicesAskedForBeforeTheDeviceOpensStartOnIt) {
    WindowAudio audio(testSounds(), [] { return std::make_unique<SilentAudio>(testSounds()); });
    const VoiceId music = audio.play("half", true, 0.5f);
    const VoiceId click = audio.play("short", false, 1);
    const VoiceId paused = audio.play("half", true, 1);
    const VoiceId stopped = audio.play("half", true, 1);
    EXPECT_EQ(audio.play("nothing", false, 1), kNoVoice);
    audio.pause(paused);
    audio.stop(stopped);
    EXPECT_EQ(audio.playingVoices(), 2);
    // Held for as long as the device is not asked for: none of them runs out meanwhile.
    for (int i = 0; i < 60; ++i) audio.update(kFrame);
    EXPECT_TRUE(audio.isPlaying(click));
    audio.start();
    ASSERT_NE(openedDevice(audio), nullptr);
    EXPECT_TRUE(audio.isPlaying(music));
    EXPECT_FALSE(audio.isPlaying(paused));
    EXPECT_FALSE(audio.isPlaying(stopped));
    EXPECT_EQ(audio.device()->playingVoices(), 2);
    audio.resume(paused);
    audio.resume(stopped);
    EXPECT_EQ(audio.playingVoices(), 3);
    for (int i = 0; i < 10; ++i) audio.update(kFrame);
    EXPECT_FALSE(audio.isPlaying(click)) << "a one-shot plays once, from when the device opened";
    const VoiceId later = audio.play("short", false, 1);
    EXPECT_TRUE(audio.isPlaying(later));
    audio.stop(music);
    EXPECT_FALSE(audio.isPlaying(music));
    EXPECT_TRUE(audio.isPlaying(later));
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioBackendTest,
                         ::testing::Values(Backend{"silent", makeSilent}, Backend{"mixer", makeMixer}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qf
