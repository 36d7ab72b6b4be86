/*
 * Checks the path a clip takes from JSON text to samples. Descriptions are parsed into a SoundClip
 * with times in seconds, a SoundBank finds clips by name through a reader function it is given,
 * and synthesize turns a clip into floats at a sample rate. Parsing and lookup are tested on
 * inline JSON and an in-memory file map, so exact times, error texts and read order can be
 * compared. The last test runs the same path over the real asset folder.
 */
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundSynth.h"

namespace qf {
namespace {

// A parse failure is recorded with its error text, yet an empty clip comes back so the caller can
// go on. Callers that index into notes therefore assert the count first.
SoundClip parsed(const std::string& json) {
    std::string error;
    auto clip = SoundBank::parse(json, error);
    EXPECT_TRUE(clip) << error;
    return clip.value_or(SoundClip{});
}

TEST(SoundBank, PitchNamesBeatsAndHeldSteps) {
    // At 120 bpm a beat is 0.5 s, so every time in this JSON is halved: the note at beat 1 with
    // len 2 starts at 0.5 s and is held 1 s.
    const SoundClip c = parsed(R"({"bpm": 120, "length": 8,
        "notes": [{"pitch": "A4", "at": 1, "len": 2}, {"pitch": "C#5"}, {"pitch": "Bb3"}, {"pitch": 100, "to": "A5"}],
        "tracks": [{"seq": "C4 - - . E4 .", "step": 0.5, "at": 4, "wave": "square", "vol": 0.2}]})");
    EXPECT_DOUBLE_EQ(c.length, 4.0);  // 8 beats at 120 bpm
    // Four listed notes come first, then two from the track; "-" and "." add no notes of their
    // own.
    ASSERT_EQ(c.notes.size(), 6u);
    EXPECT_NEAR(c.notes[0].pitch, 440.0, 1e-9);
    EXPECT_DOUBLE_EQ(c.notes[0].start, 0.5);
    EXPECT_DOUBLE_EQ(c.notes[0].held, 1.0);
    // Equal temperament from A4 = 440: C#5 is 4 semitones up, 440 * 2^(4/12), and Bb3 is 11 down,
    // 440 * 2^(-11/12).
    EXPECT_NEAR(c.notes[1].pitch, 554.365, 1e-3);
    EXPECT_NEAR(c.notes[2].pitch, 233.082, 1e-3);
    EXPECT_NEAR(c.notes[3].toPitch, 880.0, 1e-9);
    // "C4 - -" is one note held three steps; "." rests.
    EXPECT_DOUBLE_EQ(c.notes[4].start, 2.0);
    // A step of 0.5 beat is 0.25 s, and three steps make 0.75 s.
    EXPECT_DOUBLE_EQ(c.notes[4].held, 0.75);
    EXPECT_EQ(c.notes[4].wave, Wave::Square);
    EXPECT_DOUBLE_EQ(c.notes[4].volume, 0.2);
    // E4 is the fifth token, so it starts four steps after the track's own start at beat 4 (2 s):
    // 3 s in all.
    EXPECT_DOUBLE_EQ(c.notes[5].start, 2.0 + 4 * 0.25);
    EXPECT_NEAR(c.notes[5].pitch, 329.628, 1e-3);
}

TEST(SoundBank, LengthDefaultsToTheEndOfTheLastNote) {
    const SoundClip c = parsed(R"({"notes": [{"at": 0.2, "len": 0.3, "env": [0, 0, 1, 0.1]}, {"len": 0.1}]})");
    // The release counts towards the end: 0.2 start + 0.3 held + 0.1 release = 0.6 s. The second
    // note ends earlier although it is listed last. Without a bpm the numbers are plain seconds.
    EXPECT_DOUBLE_EQ(c.length, 0.6);
}

TEST(SoundBank, BrokenDescriptionsNameTheField) {
    // Each pair is a description and a piece of the error it must give. List positions in the
    // messages count from 0, and a length in beats is limited like one in seconds: 61 beats at 60
    // bpm are 61 s. A rest ends a note, so "-" after "." has nothing to hold.
    const std::pair<const char*, const char*> cases[] = {
        {"{", "not valid JSON"},
        {"[]", "expected an object"},
        {R"({"lenght": 1})", "clip.lenght: unknown field"},
        {R"({"length": "1"})", "clip.length: expected a number"},
        {R"({"length": 0})", "no length"},
        {R"({"length": 61})", "clip.length: out of range"},
        {R"({"bpm": 60, "length": 61})", "clip.length: out of range"},
        {R"({"bpm": 0, "length": 1})", "clip.bpm: out of range"},
        {R"({"notes": {}})", "notes: expected a list"},
        {R"({"notes": [{"wave": "organ"}]})", "notes[0].wave"},
        {R"({"notes": [{}, {"pitch": "H4"}]})", "notes[1].pitch: not a pitch"},
        {R"({"notes": [{"pitch": "C#"}]})", "notes[0].pitch: not a pitch"},
        {R"({"notes": [{"vol": 2}]})", "notes[0].vol: out of range"},
        {R"({"notes": [{"env": [0, 0, 1]}]})", "notes[0].env"},
        {R"({"notes": [{"env": [0, 0, 1.5, 0]}]})", "notes[0].env"},
        {R"({"notes": [{"len": -1}]})", "notes[0].len: out of range"},
        {R"({"tracks": [{"step": 0.5}]})", "tracks[0].seq: expected a string"},
        {R"({"tracks": [{"seq": "- C4"}]})", "tracks[0].seq: \"-\" without a note"},
        {R"({"tracks": [{"seq": "C4 . - "}]})", "tracks[0].seq: \"-\" without a note"},
        {R"({"tracks": [{"seq": "C4 X9"}]})", "tracks[0].seq: not a pitch: \"X9\""},
        {R"({"tracks": [{"seq": "C4", "step": 0}]})", "tracks[0].step: out of range"},
    };
    for (const auto& [json, message] : cases) {
        std::string error;
        EXPECT_FALSE(SoundBank::parse(json, error)) << json;
        // Matches a part of the message, so wording around the field path may change without
        // breaking the test.
        EXPECT_NE(error.find(message), std::string::npos) << json << " gave: " << error;
    }
}

// A name is a sound description, else a tune's note data (one pass of its form long, 2 bars of 4
// beats at 120 bpm: 4 s); each file is read once, a miss included.
TEST(SoundBank, FindsByPlainNameOnlyAndRemembersMisses) {
    std::map<std::string, std::string> files = {
        {"sounds/beep.json", R"({"length": 0.5})"},
        {"sounds/broken.json", "{"},
        {"music/tune.json", R"({"tempo": 120, "form": ["A", "A"], "sections": {"A": 1},
                                "parts": [{"name": "lead", "sections": {"A": "C4/2 r/2"}}]})"},
        {"music/broken_tune.json", R"({"tempo": "fast", "form": [], "sections": {}, "parts": []})"},
        {"sounds/shadow.json", R"({"length": 0.25})"},
        {"music/shadow.json", R"({"tempo": 120, "form": ["A"], "sections": {"A": 1}, "parts": []})"}};
    // Logs every path the bank asks for, hits and misses alike. The reader holds this and the file
    // map by reference, so both are declared before the bank.
    std::vector<std::string> reads;
    SoundBank bank([&](const std::string& path) -> std::optional<std::string> {
        reads.push_back(path);
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    });
    ASSERT_TRUE(bank.find("beep"));
    EXPECT_DOUBLE_EQ(bank.find("beep")->length, 0.5);
    EXPECT_FALSE(bank.find("beep")->tune);
    EXPECT_FALSE(bank.find("broken"));
    ASSERT_TRUE(bank.find("tune"));
    EXPECT_TRUE(bank.find("tune")->tune);
    EXPECT_DOUBLE_EQ(bank.find("tune")->length, 4);
    EXPECT_FALSE(bank.find("broken_tune"));
    EXPECT_DOUBLE_EQ(bank.find("shadow")->length, 0.25) << "a sound description comes first";
    EXPECT_FALSE(bank.find("missing"));
    EXPECT_FALSE(bank.find("missing"));
    // Names with a path separator, dot or space, and the empty name, are refused before the reader
    // is called: none of them shows up in the list below.
    for (const char* bad : {"", "../beep", "a/b", "beep.json", "be ep"}) EXPECT_FALSE(bank.find(bad)) << bad;
    // A description that exists but does not parse ends the search, so "broken" never leads to a
    // music path. Only a missing sound file does, as for "tune" and "missing".
    EXPECT_EQ(reads, (std::vector<std::string>{"sounds/beep.json", "sounds/broken.json", "sounds/tune.json",
                                               "music/tune.json", "sounds/broken_tune.json", "music/broken_tune.json",
                                               "sounds/shadow.json", "sounds/missing.json", "music/missing.json"}));
}

TEST(SoundSynth, SineHasItsPitchAndTheClipItsExactLength) {
    const SoundClip c = parsed(R"({"length": 1, "notes": [{"pitch": "A4", "len": 1, "vol": 1, "env": [0, 0, 1, 0]}]})");
    const std::vector<float> s = synthesize(c, 44100);
    ASSERT_EQ(s.size(), 44100u);
    int rising = 0;
    // Counts upward zero crossings, one per cycle, so one second of A4 gives about 440. The
    // tolerance of 1 covers a crossing that falls on the clip's edge.
    for (size_t i = 1; i < s.size(); ++i) rising += s[i - 1] < 0 && s[i] >= 0;
    EXPECT_NEAR(rising, 440, 1);
    EXPECT_NEAR(*std::max_element(s.begin(), s.end()), 1.0f, 1e-3);
}

TEST(SoundSynth, EnvelopeReleasesToSilenceAndLoudMixesAreClamped) {
    const SoundClip c = parsed(R"({"length": 0.5, "gain": 4, "notes": [
        {"wave": "square", "len": 0.1, "vol": 1, "env": [0.01, 0.01, 0.5, 0.1]},
        {"wave": "square", "len": 0.1, "vol": 1, "env": [0.01, 0.01, 0.5, 0.1]}]})");
    const std::vector<float> s = synthesize(c, 44100);
    for (float v : s) ASSERT_LE(std::abs(v), 1.0f);
    // At 0.05 s both notes are past attack and decay, at sustain 0.5. Together they reach 1, and
    // the gain of 4 would make that 4, so the sample must sit exactly at the limit.
    EXPECT_EQ(std::abs(s[static_cast<size_t>(0.05 * 44100)]), 1.0f);
    // Held 0.1 s plus release 0.1 s ends at 0.2 s, sample 8820; from the one after it the output
    // must be exactly zero, not just quiet.
    for (size_t i = static_cast<size_t>(0.2 * 44100) + 1; i < s.size(); ++i) ASSERT_EQ(s[i], 0.0f) << i;
}

// Every sound the game plays exists, loads and fits: short effects, loops that join without a jump.
TEST(SoundSynth, TheGamesSounds) {
    // Reads from the source tree's assets. A file that does not open gives nullopt, which the bank
    // takes as a miss.
    SoundBank bank([](const std::string& path) -> std::optional<std::string> {
        std::ifstream in(std::string(QUILLFEN_SOURCE_DIR) + "/assets/" + path);
        if (!in) return std::nullopt;
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    });
    struct Expect {
        const char* name;
        // Upper bound in seconds, not the expected length.
        double maxLength;
        bool loop;
    };
    const Expect sounds[] = {{"click", 0.2, false},   {"cut", 0.5, false},     {"bump", 0.5, false},
                             {"explosion", 2, false}, {"star", 1, false},      {"win", 3, false},
                             {"unlock", 1, false},    {"lose", 3, false},      {"hover", 4, true},
                             {"takeoff", 2, false},   {"portal", 1, false},    {"zap", 0.5, false}};
    for (const Expect& e : sounds) {
        const SoundClip* clip = bank.find(e.name);
        ASSERT_TRUE(clip) << e.name;
        EXPECT_LE(clip->length, e.maxLength) << e.name;
        const std::vector<float> s = synthesize(*clip, 44100);
        ASSERT_EQ(static_cast<long long>(s.size()), framesIn(clip->length, 44100)) << e.name;
        float peak = 0, largestStep = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            peak = std::max(peak, std::abs(s[i]));
            // The largest jump between neighbouring samples is the yardstick for the loop seam
            // below; the first sample has no neighbour before it.
            if (i > 0) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        }
        EXPECT_GT(peak, 0.1f) << e.name;
        // Output is clamped at 1, so a peak just under that shows the mix never reached the limit.
        EXPECT_LT(peak, 0.99f) << e.name << " clips";
        // A one-shot fades out; a loop's end joins its start no harder than any step inside it.
        const float seam = std::abs(s.front() - s.back());
        if (e.loop)
            EXPECT_LE(seam, largestStep + 1e-4f) << e.name;
        else
            EXPECT_LT(std::abs(s.back()), 1e-3f) << e.name;
    }
}

}  // namespace
}  // namespace qf
