// Plays small clips (fades, moves, scales, show and hide) on its object and children, chosen by
// triggers and boolean parameters: the transition panel's "Salida", the win menu popping in, stars
// blinking. Clips and transitions are data, in assets/animations/NAME.json (format in
// AnimationController.h).
//
// Timing: clips advance with the engine's tickers (step 5 of the frame, see SceneBehaviour.h) on
// scaled time, so time scale 0 stops them, unless `unscaledTime` is set (pause menus). Each time
// the animator becomes live (scene start, its object activated) it plays the entry clip from the
// start. setTrigger and setBool act at once: the clip they select starts at time 0 and its first
// values are applied in the call. A trigger set while the animator is not live is kept and played
// when it next becomes live, after the entry clip starts. A missing or broken controller file is
// reported on stderr once, and the animator then does nothing.
//
// While a clip plays, its move and scale tracks write their target's local position and scale
// every frame (from the placement at the clip's start), so code that also moves the object is
// overridden: animate a child (a track "target") of an object the game moves. Fades are a factor
// on the tint's alpha (Visual::fade), never the colour itself; a faded-out button still takes taps.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/AnimationController.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace qf {

class Animator : public Component {
public:
    static constexpr const char* kTypeName = "Animator";
    static const FieldList& fieldList();

    std::string controller;     // assets/animations/<controller>.json
    bool unscaledTime = false;  // advance on real time, also while the time scale is 0

    void setTrigger(const std::string& name);
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    // Starts a clip by name (false if there is no such clip).
    bool play(const std::string& clip);
    // The clip last started ("" before any); it stays current after it ends.
    const std::string& currentClip() const { return current_; }
    // A clip is running (started and, unless it loops, not yet at its end).
    bool isPlaying() const { return playing_; }
    float clipTime() const { return time_; }
    // The loaded controller, or nullptr (none named, missing or broken file).
    const AnimationController* data();
    // Advances by `seconds` (the ticker does it each frame with scaled or real time); 0 does nothing.
    void advance(float seconds);

protected:
    // Reads and parses the controller.
    void onPrepare() override;
    void onAttach() override;
    void onLiveChanged(bool live) override;

private:
    struct TrackState {
        Handle<SceneObject> target;
        Vec2 basePosition, baseScale{1, 1};
        int lastStep = -1;
    };
    bool load();
    void start(const AnimationClip& clip);
    void step(float dt);
    void apply(float t);
    SceneObject* resolve(const std::string& path) const;

    std::shared_ptr<const AnimationController> data_;
    std::string loadedName_;
    bool reported_ = false;
    std::map<std::string, bool> bools_;
    std::vector<std::string> pendingTriggers_;
    const AnimationClip* clip_ = nullptr;
    std::vector<TrackState> tracks_;
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
    int chainDepth_ = 0;
};

}  // namespace qf
