/*
 * Turns a controller's JSON text into clips, tracks and transitions, and answers what a track's
 * value is at a given time. Parsing goes from the root through clips and tracks to single keys,
 * each level passing down a text that says where it is, so an error names the exact spot. A failed
 * check throws, and parse turns that into nullopt and a message. The lookups rely on what parsing
 * has enforced: key times in order, and one value for each time.
 */
#include "platform/render/AnimationController.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/services/JsonText.h"

namespace qf {

using nlohmann::json;

// Example: scale keys 0 at 0 s, 1.2 at 0.3 s and 1 at 0.4 s. At 0.15 s the search gives i = 1 and
// u = 0.5, so the result is 0.6 on both axes.
Vec2 AnimationTrack::sample(float t) const {
    if (times.empty()) return {};
    if (t <= times.front()) return values.front();
    if (t >= times.back()) return values.back();
    // The two returns above keep i between 1 and the last index. Of two inner keys with the same
    // time the later one counts from that time on, which makes a jump.
    const size_t i = std::upper_bound(times.begin(), times.end(), t) - times.begin();  // times[i-1] <= t < times[i]
    const float t0 = times[i - 1], t1 = times[i];
    const float u = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
    return values[i - 1] + (values[i] - values[i - 1]) * u;
}

// With keys at 0 and 0.5, a time of 0.2 gives 0 and exactly 0.5 gives 1. A first key later than t
// gives -1, so callers must check before indexing.
int AnimationTrack::stepIndex(float t) const {
    return static_cast<int>(std::upper_bound(times.begin(), times.end(), t) - times.begin()) - 1;
}

// The pointer leads into the map and holds only as long as the controller and that entry do.
const AnimationClip* AnimationController::clip(const std::string& name) const {
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : &it->second;
}

namespace {

// Thrown by the readers below and caught in parse; it does not leave this file.
struct ParseError {
    std::string message;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) { throw ParseError{where + ": " + what}; }

// Packs each kind into a Vec2 so that tracks can share one value type: a fade of 0.5 becomes (0.5,
// 0), true becomes (1, 0), and a scale of 1.2 becomes (1.2, 1.2).
Vec2 readValue(const json& v, AnimationTrack::Kind kind, const std::string& where) {
    using K = AnimationTrack::Kind;
    switch (kind) {
    case K::Fade:
        if (!v.is_number()) fail(where, "a fade value must be a number");
        return {v.get<float>(), 0};
    case K::Show:
        if (!v.is_boolean()) fail(where, "a show value must be true or false");
        return {v.get<bool>() ? 1.0f : 0.0f, 0};
    case K::Scale:
        if (v.is_number()) return {v.get<float>(), v.get<float>()};
        // A scale that is not a single number must be a pair, checked just like a move.
        [[fallthrough]];
    case K::Move:
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            fail(where, kind == K::Move ? "a move value must be [x, y]" : "a scale value must be a number or [x, y]");
        return {v[0].get<float>(), v[1].get<float>()};
    }
    return {};
}

AnimationTrack readTrack(const json& j, const std::string& where) {
    if (!j.is_object()) fail(where, "a track must be an object");
    AnimationTrack track;
    // A "type" that is not a string makes the JSON library throw; parse catches that too.
    const std::string type = j.value("type", std::string());
    if (type == "fade") track.kind = AnimationTrack::Kind::Fade;
    else if (type == "move") track.kind = AnimationTrack::Kind::Move;
    else if (type == "scale") track.kind = AnimationTrack::Kind::Scale;
    else if (type == "show") track.kind = AnimationTrack::Kind::Show;
    else fail(where, "unknown track type \"" + type + "\" (fade, move, scale, show)");
    if (j.contains("target")) {
        if (!j["target"].is_string()) fail(where, "\"target\" must be a string");
        track.target = j["target"].get<std::string>();
    }
    // At least one key is required because parse reads the last time of every track to find the
    // clip's length.
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) fail(where, "\"keys\" must be a non-empty list");
    for (size_t i = 0; i < j["keys"].size(); ++i) {
        const json& k = j["keys"][i];
        const std::string kw = where + " key " + std::to_string(i);
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) fail(kw, "a key must be [time, value]");
        const float t = k[0].get<float>();
        // A number too large for a float would become infinity, hence the finite check.
        if (!std::isfinite(t) || t < 0) fail(kw, "a key time must be a number >= 0");
        // The binary searches need sorted times. Equal times are allowed and give a sudden change.
        if (!track.times.empty() && t < track.times.back()) fail(kw, "key times must not decrease");
        track.times.push_back(t);
        track.values.push_back(readValue(k[1], track.kind, kw));
    }
    return track;
}

// Looks the name up in c, so it may be called only once all clips are in. An empty name passes and
// stands for no clip.
std::string readClipName(const json& j, const std::string& where, const AnimationController& c) {
    if (!j.is_string()) fail(where, "a clip name must be a string");
    std::string name = j.get<std::string>();
    if (!name.empty() && !c.clip(name)) fail(where, "no clip named \"" + name + "\"");
    return name;
}

}  // namespace

// Works on a local controller that is returned only when everything has passed, so a failure never
// hands out a half-read one.
std::optional<AnimationController> AnimationController::parse(const std::string& text, std::string& error) {
    try {
        const json root = json::parse(jsonText(text));
        if (!root.is_object()) fail("file", "the file must hold a JSON object");
        AnimationController c;
        if (!root.contains("clips") || !root["clips"].is_object()) fail("file", "\"clips\" must be an object");
        for (auto& [name, cj] : root["clips"].items()) {
            const std::string where = "clip \"" + name + "\"";
            if (!cj.is_object()) fail(where, "a clip must be an object");
            AnimationClip clip;
            clip.name = name;
            clip.loop = cj.value("loop", false);
            if (cj.contains("tracks")) {
                if (!cj["tracks"].is_array()) fail(where, "\"tracks\" must be a list");
                for (size_t i = 0; i < cj["tracks"].size(); ++i)
                    clip.tracks.push_back(readTrack(cj["tracks"][i], where + " track " + std::to_string(i)));
            }
            // The default length is the latest last key of all tracks: tracks ending at 0.4 and 1
            // give 1, and a clip without tracks gets 0.
            float last = 0;
            for (auto& t : clip.tracks) last = std::max(last, t.times.back());
            clip.duration = last;
            if (cj.contains("duration")) {
                if (!cj["duration"].is_number() || cj["duration"].get<float>() < 0)
                    fail(where, "\"duration\" must be a number >= 0");
                // A given duration wins even when it is shorter than the keys; those after it are
                // then not reached.
                clip.duration = cj["duration"].get<float>();
            }
            if (cj.contains("rate")) {
                if (!cj["rate"].is_number() || cj["rate"].get<float>() < 0)
                    fail(where, "\"rate\" must be a number >= 0");
                clip.rate = cj["rate"].get<float>();
            }
            c.clips[name] = std::move(clip);
        }
        // Names that refer to clips are checked once every clip is known.
        for (auto& [name, cj] : root["clips"].items())
            if (cj.contains("next")) c.clips[name].next = readClipName(cj["next"], "clip \"" + name + "\" next", c);
        if (root.contains("entry")) c.entry = readClipName(root["entry"], "entry", c);
        if (root.contains("triggers")) {
            if (!root["triggers"].is_object()) fail("triggers", "must be an object");
            for (auto& [name, v] : root["triggers"].items())
                c.triggers[name] = readClipName(v, "trigger \"" + name + "\"", c);
        }
        if (root.contains("bools")) {
            if (!root["bools"].is_object()) fail("bools", "must be an object");
            for (auto& [name, v] : root["bools"].items()) {
                const std::string where = "bool \"" + name + "\"";
                if (!v.is_object()) fail(where, "must be an object {\"true\": clip, \"false\": clip}");
                // A side left out stays empty, and that change of the flag then plays nothing.
                BoolTransition b;
                if (v.contains("true")) b.onTrue = readClipName(v["true"], where + " true", c);
                if (v.contains("false")) b.onFalse = readClipName(v["false"], where + " false", c);
                c.bools[name] = b;
            }
        }
        return c;
    } catch (const ParseError& e) {
        error = e.message;
    } catch (const json::exception& e) {
        error = std::string("not valid JSON: ") + e.what();
    }
    return std::nullopt;
}

}  // namespace qf
