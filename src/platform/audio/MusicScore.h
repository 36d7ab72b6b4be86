// A tune's note data (assets/music/NAME.json, format in assets/music/README.md) read into timed
// MIDI events, and written as a standard MIDI file: what the build renders the tune from
// (tools/bake/BakeMusic.cpp), and what gives the game a tune's length without its sound.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qf {

struct MusicEvent {
    double beat = 0;              // when, in beats from the start
    std::vector<uint8_t> bytes;   // the MIDI message
};

struct MusicScore {
    double tempo = 120;           // beats per minute
    double loopBeats = 0;         // one pass of the form
    std::vector<MusicEvent> events;  // one pass, set-up messages (programs, volumes) at beat 0 first
    // A MIDI file holds a beat's length in whole microseconds: the loop lasts as long as that says.
    long long microsPerBeat() const;
    double loopSeconds() const { return loopBeats * static_cast<double>(microsPerBeat()) / 1e6; }
};

// The score of `text`; nullopt with the reason (the section, part and bar) in `error`.
std::optional<MusicScore> readMusicScore(const std::string& text, std::string* error);

// A type-0 MIDI file playing the score `passes` times in a row and then holding `tailBeats` of
// silence, so that the last notes ring out.
std::vector<uint8_t> midiFile(const MusicScore& score, int passes, double tailBeats);

}  // namespace qf
