// The data an Animator plays: named clips of keyed tracks and the transitions between them, read
// from assets/animations/NAME.json. Plain data and a parser; no SDL.
//
// File format:
//   {
//     "entry": "Entrada",                        // clip played when the animator starts (optional)
//     "clips": {
//       "Entrada": {
//         "duration": 1.0,                       // optional: default, the last key's time
//         "loop": false,                         // optional: default false
//         "rate": 15,                            // optional: samples per second, default every frame
//         "next": "Idle",                        // optional: clip to play when this one ends
//         "tracks": [
//           {"type": "fade",  "keys": [[0, 1], [1, 0]]},               // alpha factor 0..1
//           {"type": "move",  "keys": [[0, [0, 0]], [0.5, [0, 80]]]},  // offset from the placement at clip start
//           {"type": "scale", "keys": [[0, 0], [0.3, [1.2, 1.2]], [0.4, 1]]},  // factor on the scale at clip start
//           {"type": "show",  "target": "Estrella1", "keys": [[0, false], [0.5, true]]}
//         ]
//       }
//     },
//     "triggers": {"Salida": "SalidaClip"},                   // setTrigger("Salida") plays SalidaClip
//     "bools": {"Abierto": {"true": "Abrir", "false": "Cerrar"}}  // setBool changes play these
//   }
//
// Key times are seconds from the clip start. fade, move and scale are interpolated linearly and
// hold their first and last values outside the keys; show is a step: each key switches at its time.
// A track's "target" is a child path ("Panel/Estrella1") below the animator's object; without one
// the track works on the animator's object: fade on it and all its descendants' sprites, images and
// texts; show on its own sprites, images and texts (enabled flag); show with a target activates or
// deactivates that child.
//
// A clip with a rate is sampled only that many times a second, on the same frames for every clip
// with that rate. A slow decorative loop looks the same at 15 samples a second, and the frames in
// between are unchanged, so the window needs neither draw nor present them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Math.h"

namespace qf {

struct AnimationTrack {
    enum class Kind { Fade, Move, Scale, Show };
    Kind kind = Kind::Fade;
    std::string target;
    std::vector<float> times;   // ascending
    std::vector<Vec2> values;   // fade and show use x (show: 0 or 1)

    // Linear interpolation at time t, holding the end values.
    Vec2 sample(float t) const;
    // The last key at or before t, or -1 before the first.
    int stepIndex(float t) const;
};

struct AnimationClip {
    std::string name;
    float duration = 0;
    bool loop = false;
    float rate = 0;  // samples per second; 0: every frame
    std::string next;
    std::vector<AnimationTrack> tracks;
};

struct BoolTransition {
    std::string onTrue, onFalse;  // empty: nothing
};

struct AnimationController {
    std::string entry;
    std::map<std::string, AnimationClip> clips;
    std::map<std::string, std::string> triggers;
    std::map<std::string, BoolTransition> bools;

    const AnimationClip* clip(const std::string& name) const;

    // Parses a controller file's text. On failure: nullopt, and `error` says what is wrong where.
    static std::optional<AnimationController> parse(const std::string& json, std::string& error);
};

}  // namespace qf
