/*
 * Looks up sounds by name and turns their JSON descriptions into clips of notes timed in seconds.
 * A lookup reads the description through the supplied reader, parses it and keeps the outcome,
 * failures included, so that a name is read and reported once. A name without a sound description
 * is tried as a tune, of which just the length is taken. Parsing works through a helper whose
 * steps return false on failure and leave the reason in one shared error string, which decides at
 * the end whether there is a clip. Times are written in beats and converted as each note is
 * stored.
 */
#include "platform/audio/SoundBank.h"

#include <cctype>
#include <cmath>
#include <initializer_list>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/audio/MusicScore.h"
#include "platform/services/JsonText.h"

namespace qf {

namespace {

using Json = nlohmann::json;

// In seconds. Limits on fields given in beats divide it by the beat: at 120 bpm a beat is 0.5 s,
// so they allow 120 beats.
constexpr double kMaxLength = 60;

// The name becomes part of a file path, so a slash or a dot in it could lead out of the sound
// folder. The cast is needed because isalnum is undefined for negative char values.
bool isPlainName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// "A4" is 440 Hz; sharps with '#', flats with 'b'.
std::optional<double> pitchOfName(const std::string& name) {
    // Semitones above C, since octave numbers change at C and not at A.
    static const int kSemitoneOf[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) return std::nullopt;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitoneOf[letter - 'A'];
    size_t i = 1;
    // The letter was taken first, so a 'b' here is a flat: "bb3" is B flat in octave 3. One
    // accidental at most is read.
    if (name[i] == '#') ++semitone, ++i;
    else if (name[i] == 'b') --semitone, ++i;
    // Exactly one octave digit must remain. The size test comes first, so "A#" is rejected before
    // a character past its end is examined.
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
    const int midi = 12 * (name[i] - '0' + 1) + semitone;
    // Equal temperament from MIDI key 69: "A4" gives 12 * 5 + 9 = 69 and 440 Hz, "C4" gives 60 and
    // about 261.6 Hz.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Reads the fields of one description, keeping the first error with the field's place.
class Parser {
public:
    std::string error;

    // Returns false so that a check can report and leave in one statement. Later failures do not
    // replace the first reason.
    bool fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = where + ": " + what;
        return false;
    }

    // Rejects unknown fields so that a misspelt one is reported instead of silently leaving its
    // default in force.
    bool onlyKeys(const Json& o, const std::string& where, std::initializer_list<const char*> keys) {
        if (!o.is_object()) return fail(where, "expected an object");
        for (auto it = o.begin(); it != o.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) return fail(where + "." + it.key(), "unknown field");
        }
        return true;
    }

    // Absent: `out` keeps its default.
    bool number(const Json& o, const char* key, double& out, double lo, double hi, const std::string& where) {
        auto it = o.find(key);
        if (it == o.end()) return true;
        if (!it->is_number()) return fail(where + "." + key, "expected a number");
        const double v = it->get<double>();
        if (!(v >= lo && v <= hi)) return fail(where + "." + key, "out of range");
        out = v;
        return true;
    }

    // A string is a note name, a number is a frequency in Hz. As with number(), an absent field
    // leaves `out` as it was.
    bool pitch(const Json& o, const char* key, double& out, const std::string& where) {
        auto it = o.find(key);
        if (it == o.end()) return true;
        if (it->is_string()) return pitchToken(it->get<std::string>(), out, where + "." + key);
        return number(o, key, out, 1, 96000, where);
    }

    bool pitchToken(const std::string& token, double& out, const std::string& where) {
        auto p = pitchOfName(token);
        if (!p) return fail(where, "not a pitch: \"" + token + "\"");
        out = *p;
        return true;
    }

    // The fields a note and a track share.
    bool voice(const Json& o, SoundNote& n, const std::string& where) {
        if (auto it = o.find("wave"); it != o.end()) {
            static const std::pair<const char*, Wave> kWaves[] = {{"sine", Wave::Sine},
                                                                  {"square", Wave::Square},
                                                                  {"triangle", Wave::Triangle},
                                                                  {"saw", Wave::Saw},
                                                                  {"noise", Wave::Noise}};
            bool found = false;
            // A value that is not a string equals none of the names, so it ends in the same error
            // as an unknown wave.
            for (auto& [name, wave] : kWaves)
                if (*it == name) n.wave = wave, found = true;
            if (!found) return fail(where + ".wave", "expected sine, square, triangle, saw or noise");
        }
        if (!number(o, "vol", n.volume, 0, 1, where) || !number(o, "duty", n.duty, 0, 1, where)) return false;
        if (auto it = o.find("env"); it != o.end()) {
            if (!it->is_array() || it->size() != 4) return fail(where + ".env", "expected [attack, decay, sustain, release]");
            double* parts[] = {&n.envelope.attack, &n.envelope.decay, &n.envelope.sustain, &n.envelope.release};
            for (size_t i = 0; i < 4; ++i) {
                const Json& v = (*it)[i];
                // The third entry, sustain, is a level from 0 to 1; the other three are times.
                const double hi = i == 2 ? 1 : kMaxLength;
                if (!v.is_number() || !(v.get<double>() >= 0 && v.get<double>() <= hi))
                    return fail(where + ".env", "expected four numbers, sustain between 0 and 1");
                *parts[i] = v.get<double>();
            }
        }
        return true;
    }

    bool note(const Json& o, double beat, SoundClip& clip, const std::string& where) {
        if (!onlyKeys(o, where, {"wave", "at", "len", "pitch", "to", "vol", "env", "duty"})) return false;
        SoundNote n;
        // The default held time is in seconds, so it is divided by the beat here and comes back
        // unchanged when multiplied below.
        double at = 0, len = n.held / beat;
        if (!voice(o, n, where) || !number(o, "at", at, 0, kMaxLength / beat, where) ||
            !number(o, "len", len, 0, kMaxLength / beat, where) || !pitch(o, "pitch", n.pitch, where))
            return false;
        // Must come after `pitch` is read and before `to`: without a `to` the note then ends on
        // the pitch it began with.
        n.toPitch = n.pitch;
        if (!pitch(o, "to", n.toPitch, where)) return false;
        n.start = at * beat;
        n.held = len * beat;
        clip.notes.push_back(n);
        return true;
    }

    bool track(const Json& o, double beat, SoundClip& clip, const std::string& where) {
        if (!onlyKeys(o, where, {"seq", "step", "at", "wave", "vol", "env", "duty"})) return false;
        SoundNote proto;
        double at = 0, step = 0.25;
        if (!voice(o, proto, where) || !number(o, "at", at, 0, kMaxLength / beat, where) ||
            !number(o, "step", step, 0.001, kMaxLength / beat, where))
            return false;
        auto seq = o.find("seq");
        if (seq == o.end() || !seq->is_string()) return fail(where + ".seq", "expected a string of steps");
        std::istringstream tokens(seq->get<std::string>());
        std::string token;
        constexpr size_t kNone = static_cast<size_t>(-1);
        // An index and not a pointer, because adding notes can move the vector's storage.
        size_t last = kNone;  // the note a "-" holds longer
        // Each token takes one step, rests and holds included. With a step of 0.25 and a beat of
        // 0.5 s, "C4 - . E4" holds C4 for 0.25 s and starts E4 at 0.375 s.
        for (double t = at; tokens >> token; t += step) {
            if (token == ".") {
                // A rest ends the note, so a "-" straight after it is an error.
                last = kNone;
            } else if (token == "-") {
                if (last == kNone) return fail(where + ".seq", "\"-\" without a note to hold");
                clip.notes[last].held += step * beat;
            } else {
                SoundNote n = proto;
                if (!pitchToken(token, n.pitch, where + ".seq")) return false;
                n.toPitch = n.pitch;
                n.start = t * beat;
                n.held = step * beat;
                last = clip.notes.size();
                clip.notes.push_back(n);
            }
            // Tests where the step starts, which stops an overlong sequence while it is being
            // read; the end of the last note counts in parse().
            if (t * beat > kMaxLength) return fail(where + ".seq", "longer than 60 s");
        }
        return true;
    }

    bool list(const Json& doc, const char* key, double beat, SoundClip& clip, bool isTrack) {
        auto it = doc.find(key);
        if (it == doc.end()) return true;
        if (!it->is_array()) return fail(key, "expected a list");
        for (size_t i = 0; i < it->size(); ++i) {
            const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
            if (!(isTrack ? track((*it)[i], beat, clip, where) : note((*it)[i], beat, clip, where))) return false;
        }
        return true;
    }
};

}  // namespace

// Rounds to the nearest frame: 0.5 s at 48000 Hz is 24000 frames.
long long framesIn(double seconds, int sampleRate) { return std::llround(seconds * sampleRate); }

SoundBank::SoundBank(TextReader reader) : reader_(std::move(reader)) {}

std::optional<SoundClip> SoundBank::parse(const std::string& jsonText, std::string& error) {
    const Json doc = Json::parse(qf::jsonText(jsonText), nullptr, false);
    Parser p;
    SoundClip clip;
    double bpm = 0, length = 0;
    if (doc.is_discarded()) {
        p.fail("clip", "not valid JSON");
    } else if (p.onlyKeys(doc, "clip", {"length", "bpm", "gain", "notes", "tracks"}) &&
               p.number(doc, "bpm", bpm, 1, 1000, "clip") && p.number(doc, "gain", clip.gain, 0, 4, "clip")) {
        // Without a bpm the beat is one second, so the description's times are plain seconds; at
        // 150 bpm it is 0.4 s. It must be known before the other times are read, as their limits
        // depend on it.
        const double beat = bpm > 0 ? 60.0 / bpm : 1.0;
        if (p.number(doc, "length", length, 0, kMaxLength / beat, "clip") &&
            p.list(doc, "notes", beat, clip, false) && p.list(doc, "tracks", beat, clip, true)) {
            clip.length = length * beat;
            // Without a stated length the clip lasts until the last release ends: a note starting
            // at 1 s, held 0.5 s with a release of 0.2 s, gives 1.7 s. A stated length is kept
            // even if notes run past it.
            if (!doc.contains("length"))
                for (const SoundNote& n : clip.notes)
                    clip.length = std::max(clip.length, n.start + n.held + n.envelope.release);
            // Still needed after the field limits, because start, held time and release can each
            // be in range and add up to more.
            if (clip.length > kMaxLength) p.fail("clip.length", "longer than 60 s");
            else if (clip.length < 0.001) p.fail("clip.length", "the clip has no length");
        }
    }
    if (!p.error.empty()) {
        error = p.error;
        return std::nullopt;
    }
    return clip;
}

const SoundClip* SoundBank::find(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        std::optional<SoundClip> clip;
        const std::string path = "sounds/" + name + ".json", tunePath = "music/" + name + ".json";
        if (!isPlainName(name)) {
            std::cerr << "sound \"" << name << "\": a sound name is letters, digits and '_'\n";
        } else if (auto text = reader_(path)) {
            // A sound description that exists but does not parse ends the search; the tune is
            // tried only when the reader finds no sound text.
            std::string error;
            clip = parse(*text, error);
            if (!clip) std::cerr << "sound " << path << ": " << error << '\n';
        } else if (auto tune = reader_(tunePath)) {
            std::string error;
            if (const auto score = readMusicScore(*tune, &error)) {
                clip.emplace();
                // The clip of a tune carries no notes, just the duration of one pass of its form.
                clip->length = score->loopSeconds();
                clip->tune = true;
            } else {
                std::cerr << "music " << tunePath << ": " << error << '\n';
            }
        } else {
            std::cerr << "sound " << path << ": no such file (nor " << tunePath << ")\n";
        }
        // An empty optional is stored for a failed name too, so later lookups return nullptr
        // without reading or reporting again.
        it = clips_.emplace(name, std::move(clip)).first;
    }
    return it->second ? &*it->second : nullptr;
}

}  // namespace qf
