/*
 * Turns a tune's JSON text into beat-timed MIDI messages, and packs such messages into the bytes
 * of a MIDI file. Reading first walks the form to place its sections on one beat line, then lays
 * each part's note text over those places; the running beat both times the notes and checks that
 * bars and sections are filled. The result has set-up messages first, then notes sorted by beat,
 * and the writer depends on that order because a MIDI track stores the gaps between messages.
 * Reading stops at the first error and returns no partial score.
 */
#include "platform/audio/MusicScore.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/services/JsonText.h"

namespace qf {

namespace {

// The file's time resolution: a quarter beat is 120 ticks. It goes into a two-byte header field
// whose top bit selects another kind of timing, so it must stay below 32768.
constexpr int kTicksPerBeat = 480;

// "C4" is MIDI 60; sharps and flats; on the drum channel a plain key number.
std::optional<int> pitchOf(const std::string& name, bool drums) {
    if (drums) {
        try {
            const int key = std::stoi(name);
            return key >= 0 && key <= 127 ? std::optional<int>(key) : std::nullopt;
        } catch (...) {
            return std::nullopt;
        }
    }
    static const std::map<char, int> steps = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    if (name.size() < 2 || !steps.count(name[0])) return std::nullopt;
    int pitch = steps.at(name[0]);
    size_t i = 1;
    // Accidentals add up before the octave is read: "Bb3" gives 11 - 1 = 10, then (3 + 1) * 12 +
    // 10 = 58.
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) pitch += name[i] == '#' ? 1 : -1;
    try {
        size_t used = 0;
        const int octave = std::stoi(name.substr(i), &used);
        if (i + used != name.size()) return std::nullopt;
        const int midi = (octave + 1) * 12 + pitch;
        return midi >= 0 && midi <= 127 ? std::optional<int>(midi) : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

// Splits the value into groups of seven bits, collected lowest first and emitted in reverse, with
// the high bit set on all but the last byte: 480 becomes 0x83 0x60. Five bytes hold 35 bits,
// enough for any uint32_t.
void writeVarLen(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t buf[5];
    int n = 0;
    buf[n++] = v & 0x7F;
    while ((v >>= 7)) buf[n++] = static_cast<uint8_t>(0x80 | (v & 0x7F));
    while (n) out.push_back(buf[--n]);
}

void writeBig(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

// A tempo of 130 gives 461538 after rounding. The slowest tempo accepted when reading, 20, gives
// 3000000, which still fits the three bytes of the MIDI tempo message.
long long MusicScore::microsPerBeat() const { return std::llround(60e6 / tempo); }

namespace {

std::optional<MusicScore> readScore(const std::string& text, std::string* error) {
    const auto fail = [&](const std::string& why) -> std::optional<MusicScore> {
        if (error) *error = why;
        return std::nullopt;
    };
    // With exceptions off, malformed text yields a discarded value, which the object check below
    // turns into an error.
    const nlohmann::json doc = nlohmann::json::parse(jsonText(text), nullptr, false);
    if (!doc.is_object()) return fail("not a JSON object");
    MusicScore score;
    score.tempo = doc.value("tempo", 0.0);
    const double beatsPerBar = doc.value("beatsPerBar", 4.0);
    if (!(score.tempo >= 20 && score.tempo <= 400) || !(beatsPerBar > 0 && beatsPerBar <= 32))
        return fail("tempo must be 20 to 400 and beatsPerBar 1 to 32");
    if (!doc.contains("form") || !doc["form"].is_array() || !doc.contains("sections") || !doc["sections"].is_object())
        return fail("a form and its sections are needed");
    std::vector<std::pair<std::string, double>> form;  // section and its first beat
    for (const auto& name : doc["form"]) {
        if (!name.is_string() || !doc["sections"].contains(name.get<std::string>()))
            return fail("the form names a section that is not listed");
        // loopBeats is still the sum of the earlier sections here, so it is this one's first beat:
        // sections of 16 beats start at 0, 16 and 32. A section named twice gets two entries.
        form.emplace_back(name.get<std::string>(), score.loopBeats);
        const double bars = doc["sections"][name.get<std::string>()].get<double>();
        if (!(bars > 0 && bars <= 1000)) return fail("a section's bars must be 1 to 1000");
        score.loopBeats += bars * beatsPerBar;
    }
    if (score.loopBeats <= 0) return fail("the form is empty");
    if (!doc.contains("parts") || !doc["parts"].is_array()) return fail("no parts");
    std::vector<MusicEvent> notes;
    for (const auto& part : doc["parts"]) {
        const std::string partName = part.value("name", std::string("?"));
        const int channel = part.value("channel", 0);
        if (channel < 0 || channel > 15) return fail(partName + ": channel outside 0 to 15");
        const bool drums = channel == 9;
        const auto ch = static_cast<uint8_t>(channel);
        // Channel 9 is the drum channel of General MIDI, where the key picks the instrument, so no
        // program is sent. The masks keep data bytes below 128, as MIDI requires.
        if (!drums) score.events.push_back({0, {static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(part.value("program", 0) & 0x7F)}});
        score.events.push_back({0, {static_cast<uint8_t>(0xB0 | ch), 7, static_cast<uint8_t>(part.value("volume", 100) & 0x7F)}});
        score.events.push_back({0, {static_cast<uint8_t>(0xB0 | ch), 10, static_cast<uint8_t>(part.value("pan", 64) & 0x7F)}});
        if (!part.contains("sections")) continue;
        for (const auto& [section, start] : form) {
            // The part rests for this section; later ones keep their place because their start
            // comes from the form.
            if (!part["sections"].contains(section)) continue;
            std::istringstream tokens(part["sections"][section].get<std::string>());
            double beat = start, barStart = start;
            int bar = 1;
            const std::string where = partName + ", section " + section;
            for (std::string token; tokens >> token;) {
                if (token == "|") {
                    // Only a "|" triggers this check, so a last bar without one is covered by the
                    // section total below.
                    if (std::fabs(beat - barStart - beatsPerBar) > 1e-6)
                        return fail(where + ", bar " + std::to_string(bar) + ": the notes do not fill the bar");
                    barStart = beat;
                    ++bar;
                    continue;
                }
                const size_t slash = token.rfind('/');
                if (slash == std::string::npos) return fail(where + ": '" + token + "' is not PITCH/BEATS");
                // Stays 0 when the number cannot be read, so the check below rejects that token
                // too.
                double length = 0;
                try {
                    length = std::stod(token.substr(slash + 1));
                } catch (...) {
                }
                if (length <= 0) return fail(where + ": '" + token + "' has no length");
                const std::string pitches = token.substr(0, slash);
                if (pitches != "r") {
                    std::istringstream chord(pitches);
                    // The keys of a chord share one start and the beat moves on once: "C4+E4+G4/2"
                    // adds three notes and two beats.
                    for (std::string one; std::getline(chord, one, '+');) {
                        const auto key = pitchOf(one, drums);
                        if (!key) return fail(where + ": '" + one + "' is not a pitch");
                        const auto k = static_cast<uint8_t>(*key);
                        // Drums are struck, so a short note; others play legato, a little short of the next.
                        const double held = drums ? std::min(length, 0.25) : length * 0.96;
                        notes.push_back({beat, {static_cast<uint8_t>(0x90 | ch), k, 96}});
                        notes.push_back({beat + held, {static_cast<uint8_t>(0x80 | ch), k, 0}});
                    }
                }
                beat += length;
            }
            const double sectionBeats = doc["sections"][section].get<double>() * beatsPerBar;
            // The tolerance admits lengths such as thirds of a beat, which decimals and doubles
            // cannot hold exactly.
            if (std::fabs(beat - start - sectionBeats) > 1e-6)
                return fail(where + ": the notes last " + std::to_string(beat - start) + " beats, not " +
                            std::to_string(sectionBeats));
        }
    }
    // Note-offs before note-ons at the same beat, so that a repeated note sounds again.
    std::stable_sort(notes.begin(), notes.end(), [](const MusicEvent& a, const MusicEvent& b) {
        // A drum hit of a quarter beat ends exactly where the next may start, so ties do occur.
        if (a.beat != b.beat) return a.beat < b.beat;
        return (a.bytes[0] & 0xF0) == 0x80 && (b.bytes[0] & 0xF0) != 0x80;
    });
    score.events.insert(score.events.end(), notes.begin(), notes.end());
    return score;
}

}  // namespace

std::optional<MusicScore> readMusicScore(const std::string& text, std::string* error) {
    // A field of the wrong type throws inside the JSON library.
    try {
        return readScore(text, error);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = std::string("a field has the wrong type (") + e.what() + ")";
        return std::nullopt;
    }
}

std::vector<uint8_t> midiFile(const MusicScore& score, int passes, double tailBeats) {
    std::vector<uint8_t> track;
    const auto tempo = static_cast<uint32_t>(score.microsPerBeat());
    track.insert(track.end(), {0x00, 0xFF, 0x51, 0x03});
    writeBig(track, tempo, 3);
    uint32_t lastTick = 0;
    const auto at = [&](double beat) {
        // Rounds the absolute beat, not the gap, so rounding errors do not build up over a long
        // tune. Calls must come in rising time: the subtraction is unsigned and would wrap.
        const auto tick = static_cast<uint32_t>(std::lround(beat * kTicksPerBeat));
        writeVarLen(track, tick - lastTick);
        lastTick = tick;
    };
    for (int pass = 0; pass < passes; ++pass)
        for (const MusicEvent& e : score.events) {
            // The set-up messages go once, at the very start.
            if (e.beat == 0 && (e.bytes[0] & 0xF0) >= 0xB0 && pass > 0) continue;
            at(e.beat + pass * score.loopBeats);
            track.insert(track.end(), e.bytes.begin(), e.bytes.end());
        }
    // The delay before the end-of-track message is what holds the tail: two passes of 16 beats and
    // a tail of 4 end at tick 36 * 480 = 17280.
    at(passes * score.loopBeats + tailBeats);
    track.insert(track.end(), {0xFF, 0x2F, 0x00});
    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1};
    writeBig(file, kTicksPerBeat, 2);
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    // The chunk states its size before its data, which is why the track is built in a buffer of
    // its own.
    writeBig(file, static_cast<uint32_t>(track.size()), 4);
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

}  // namespace qf
