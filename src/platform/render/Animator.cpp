/*
 * Plays a controller's clips on the object and its children. The controller is loaded by name and
 * kept until the name changes; clip_ points into that data. Triggers, flags and the entry clip all
 * go through play to start, which notes where the targets stand and shows the first pose. From
 * then on the ticker drives advance, step and apply, and step decides whether the clip goes on,
 * loops or hands over to the next one.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <iostream>

#include "platform/render/Visual.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Assets.h"

namespace qf {

const FieldList& Animator::fieldList() {
    static const FieldList f = {field("controller", &Animator::controller),
                                field("unscaledTime", &Animator::unscaledTime)};
    return f;
}

namespace {
// The name becomes part of a file path, so dots and slashes are refused.
bool plainName(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// Removed components and destroyed children can still be in the lists and are passed over.
void forEachVisual(SceneObject& o, bool descendants, const std::function<void(Visual&)>& f) {
    for (auto& c : o.components())
        if (!c->removed())
            if (auto* v = dynamic_cast<Visual*>(c.get())) f(*v);
    if (descendants)
        for (size_t i = 0; i < o.childCount(); ++i)
            if (!o.child(i)->destroyed()) forEachVisual(*o.child(i), true, f);
}
}  // namespace

bool Animator::load() {
    if (controller.empty()) return false;
    if (loadedName_ == controller) return data_ != nullptr;
    // Noted before the attempt, so a controller that failed to load is neither read nor reported
    // again until the name changes.
    loadedName_ = controller;
    data_.reset();
    // Points into the data just dropped, so it must go with it.
    clip_ = nullptr;
    playing_ = false;
    reported_ = false;
    const std::string file = "animations/" + controller + ".json";
    std::string error;
    if (!plainName(controller)) {
        error = "the controller name \"" + controller + "\" is not a plain name";
    } else if (auto text = readAssetText(engine(), file)) {
        if (auto parsed = AnimationController::parse(*text, error))
            data_ = std::make_shared<const AnimationController>(std::move(*parsed));
    } else {
        error = "file not found";
    }
    if (!data_ && !reported_) {
        reported_ = true;
        std::cerr << "Animator on " << object().path() << ": " << file << ": " << error << "\n";
    }
    return data_ != nullptr;
}

const AnimationController* Animator::data() { return load() ? data_.get() : nullptr; }

void Animator::onPrepare() { load(); }

void Animator::onAttach() {
    load();
    engine().addTicker(*this, [this](float scaledDt, float unscaledDt) {
        // The choice is read on every tick, so changing unscaledTime takes effect at once.
        advance(unscaledTime ? unscaledDt : scaledDt);
    });
}

// Every return to live starts over with the entry clip. Waiting triggers come after it, so a clip
// they start replaces it.
void Animator::onLiveChanged(bool live) {
    if (!live) return;
    playing_ = false;
    clip_ = nullptr;
    if (auto* d = data(); d && !d->entry.empty()) play(d->entry);
    // Moved out first: a trigger set while this loop runs may land in the member list again, which
    // must not be the one being walked.
    auto pending = std::move(pendingTriggers_);
    pendingTriggers_.clear();
    for (auto& t : pending) setTrigger(t);
}

void Animator::setTrigger(const std::string& name) {
    if (!isLive()) {
        // Kept like a set flag: once per name, however often it is set meanwhile.
        if (std::find(pendingTriggers_.begin(), pendingTriggers_.end(), name) == pendingTriggers_.end())
            pendingTriggers_.push_back(name);
        return;
    }
    auto* d = data();
    if (!d) return;
    auto it = d->triggers.find(name);
    if (it != d->triggers.end() && !it->second.empty()) play(it->second);
}

void Animator::setBool(const std::string& name, bool value) {
    auto old = bools_.find(name);
    // A flag that was never set counts as false: a first true is a change, a first false is not.
    const bool changed = old == bools_.end() ? value : old->second != value;
    bools_[name] = value;
    if (!changed || !isLive()) return;
    auto* d = data();
    if (!d) return;
    auto it = d->bools.find(name);
    if (it == d->bools.end()) return;
    const std::string& clip = value ? it->second.onTrue : it->second.onFalse;
    if (!clip.empty()) play(clip);
}

bool Animator::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

// An unknown name returns false and leaves the running clip alone.
bool Animator::play(const std::string& name) {
    auto* d = data();
    const AnimationClip* c = d ? d->clip(name) : nullptr;
    if (!c) return false;
    start(*c);
    return true;
}

// An empty path gives the animator's own object, empty parts between slashes are skipped, and a
// missing child gives null.
SceneObject* Animator::resolve(const std::string& path) const {
    SceneObject* o = &object();
    size_t begin = 0;
    while (o && begin < path.size()) {
        size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        if (end > begin) o = o->findChild(std::string_view(path).substr(begin, end - begin));
        begin = end + 1;
    }
    return o;
}

// Moves and scales build on the placement found here. With the object at (100, 50), a move key of
// (0, 80) puts it at (100, 130); a clip started later builds on wherever this one left it.
void Animator::start(const AnimationClip& clip) {
    clip_ = &clip;
    current_ = clip.name;
    time_ = 0;
    playing_ = true;
    tracks_.assign(clip.tracks.size(), {});
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        SceneObject* target = resolve(clip.tracks[i].target);
        // The track keeps its empty slot, so that tracks_ and the clip's tracks still match by
        // index.
        if (!target) continue;
        tracks_[i].target = target->handle();
        tracks_[i].basePosition = target->local().position;
        tracks_[i].baseScale = target->local().scale;
    }
    apply(0);
    // A clip without length ends right here instead of waiting for a tick, and its next clip
    // starts in the same call.
    if (clip.duration <= 0) step(0);
}

void Animator::advance(float dt) {
    if (dt > 0) step(dt);
}

void Animator::step(float dt) {
    if (!playing_ || !clip_) return;
    const AnimationClip& clip = *clip_;
    time_ += dt;
    if (time_ < clip.duration) {
        apply(time_);
        return;
    }
    if (clip.loop && clip.duration > 0) {
        // The overshoot is carried over to keep the rhythm: 0.9 s plus a frame of 0.3 s in a 1 s
        // clip goes on at 0.2 s.
        time_ = std::fmod(time_, clip.duration);
        // Without this, a show track whose key index is the same as before the wrap would not be
        // applied again in the new round.
        for (auto& t : tracks_) t.lastStep = -1;
        apply(time_);
        return;
    }
    // Clamped so that a long frame does not sample past the clip's end.
    time_ = clip.duration;
    apply(time_);
    // Must come before play, since start sets it to true for the next clip.
    playing_ = false;
    // A chain of zero-length clips that leads back to itself would never end.
    if (!clip.next.empty() && chainDepth_ < 16) {
        // Counts nesting: a next clip of zero length comes back here from within play, while one
        // with a length returns at once and the count falls again.
        ++chainDepth_;
        play(clip.next);
        --chainDepth_;
    }
}

// With a rate of 15, a time of 0.1 s is 1.5 samples, rounded down to 1, so the pose is that of
// 1/15 s.
void Animator::apply(float t) {
    using K = AnimationTrack::Kind;
    // The small bias keeps clips started on the same frame stepping on the same frames, whatever
    // rounding their sums of frame times picked up.
    if (clip_->rate > 0) t = std::floor(t * clip_->rate + 1e-3f) / clip_->rate;
    for (size_t i = 0; i < clip_->tracks.size() && i < tracks_.size(); ++i) {
        const AnimationTrack& track = clip_->tracks[i];
        TrackState& state = tracks_[i];
        // Asked anew each time, as the target may have been destroyed since the clip started.
        SceneObject* target = state.target.get();
        if (!target) continue;
        switch (track.kind) {
        case K::Fade: {
            const float a = track.sample(t).x;
            forEachVisual(*target, true, [a](Visual& v) { v.setFade(a); });
            break;
        }
        case K::Move:
            // Set from the stored base rather than added to the current position, so offsets do
            // not pile up from frame to frame.
            target->setLocalPosition(state.basePosition + track.sample(t));
            break;
        case K::Scale: {
            const Vec2 s = track.sample(t);
            target->setLocalScale({state.baseScale.x * s.x, state.baseScale.y * s.y});
            break;
        }
        case K::Show: {
            const int step = track.stepIndex(t);
            // Acts only when a new key is reached, so between keys other code can switch the
            // target without being overruled every frame.
            if (step < 0 || step == state.lastStep) break;
            state.lastStep = step;
            const bool on = track.values[step].x > 0.5f;
            if (track.target.empty())
                forEachVisual(*target, false, [on](Visual& v) { v.setEnabled(on); });
            else
                target->setActive(on);
            break;
        }
        }
    }
}

}  // namespace qf
