// The game's sounds, described in small JSON files (assets/sounds/NAME.json); the build synthesizes
// them into WAV files (quillfen-bake-sounds), which the window's mixer plays. A description gives
// the clip's length without any synthesis, so the silent backend never makes samples.
//
// A clip:
//   {
//     "length": 0.5,       seconds (or beats with "bpm"); optional: the end of its last note
//     "bpm": 120,          optional; then "at", "len", "step" and "length" count beats
//     "gain": 0.8,         overall volume, default 1
//     "notes":  [NOTE...], single notes
//     "tracks": [TRACK...] melodies written as a row of steps
//   }
//   NOTE:  "wave"  "sine" | "square" | "triangle" | "saw" | "noise", default "sine"
//          "at"    start, default 0;  "len"  held time before the release, default 0.1
//          "pitch" a name ("A4", "C#5", "Eb3") or Hz, default 440; for noise, how often per second
//                  the noise takes a new value (low values rumble)
//          "to"    optional end pitch: the pitch glides to it over the held time
//          "vol"   0..1, default 0.5
//          "env"   [attack s, decay s, sustain level 0..1, release s], default [0.005, 0.05, 0.7, 0.05]
//          "duty"  square only, 0..1, default 0.5
//   TRACK: "seq"   tokens separated by spaces: a pitch starts a note of one step, "-" holds the
//                  previous note one step longer, "." rests one step
//          "step"  length of one token, default 0.25;  "at"  start of the first token, default 0
//          "wave", "vol", "env", "duty" as for a note, for every note of the track
//
// Sound of a note lasts from "at" to "at" + "len" + release; whatever passes the clip's length is
// cut. A clip lasts at most 60 s. A name with no description in sounds/ is a tune when
// music/NAME.json holds its note data. A missing or broken description is reported once on stderr
// (file and field) and the clip does not exist.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qf {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
    double attack = 0.005, decay = 0.05, sustain = 0.7, release = 0.05;
};

// One note with all times in seconds and pitches in Hz.
struct SoundNote {
    Wave wave = Wave::Sine;
    double start = 0, held = 0.1;
    double pitch = 440, toPitch = 440;
    double volume = 0.5;
    Envelope envelope;
    double duty = 0.5;
};

struct SoundClip {
    double length = 0;  // seconds
    double gain = 1;
    std::vector<SoundNote> notes;
    // A tune: note data (music/NAME.json, assets/music/README.md) that the build renders into an
    // Ogg Vorbis file; its length is one pass of its form, and it has no notes to synthesize.
    bool tune = false;
};

class SoundBank {
public:
    // Reads a text resource by its path relative to the asset folder.
    using TextReader = std::function<std::optional<std::string>(const std::string& relativePath)>;

    explicit SoundBank(TextReader reader);

    // The clip named `name` ("click": sounds/click.json), or nullptr when it is missing or broken.
    const SoundClip* find(const std::string& name);

    // A clip from its JSON text; nullopt with `error` naming the field when the text is broken.
    static std::optional<SoundClip> parse(const std::string& jsonText, std::string& error);

private:
    TextReader reader_;
    std::unordered_map<std::string, std::optional<SoundClip>> clips_;
};

// Sample frames in `seconds` at `sampleRate`, the one rounding every backend uses.
long long framesIn(double seconds, int sampleRate);

}  // namespace qf
