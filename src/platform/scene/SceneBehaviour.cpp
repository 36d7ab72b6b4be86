/*
 * Forwards a behaviour's timer, search and destroy calls to its engine, turning delays into due
 * times on the game clock, and queues the behaviour's start when it becomes live.
 */
#include "platform/scene/SceneBehaviour.h"

#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "platform/time/Timers.h"

namespace qf {

void SceneBehaviour::invoke(std::string name, float delay, std::function<void()> call) {
    engine().timers().invoke(*this, std::move(name), engine().time().now() + delay, std::move(call));
}

void SceneBehaviour::invokeRepeating(std::string name, float delay, float interval, std::function<void()> call) {
    engine().timers().invokeRepeating(*this, std::move(name), engine().time().now() + delay, interval,
                                      std::move(call));
}

void SceneBehaviour::cancelInvoke(const std::string& name) { engine().timers().cancel(*this, name); }

bool SceneBehaviour::isInvoking(const std::string& name) const { return engine().timers().isInvoking(*this, name); }

void SceneBehaviour::startSequence(std::vector<SequenceStep> steps) {
    engine().timers().startSequence(*this, engine().time().now(), std::move(steps));
}

void SceneBehaviour::loadSceneAfter(float seconds, std::string scene) {
    // Asked for before the wait begins, so the build can use the whole of `seconds`.
    engine().prepareScene(scene);
    // The first step has no action and only waits; the second makes the request and waits for
    // nothing after it.
    startSequence({{nullptr, seconds}, {[this, scene = std::move(scene)] { engine().requestScene(scene); }, 0}});
}

SceneObject* SceneBehaviour::find(std::string_view name) const { return engine().find(name); }
SceneObject* SceneBehaviour::findWithTag(std::string_view tag) const { return engine().findWithTag(tag); }
std::vector<SceneObject*> SceneBehaviour::findAllWithTag(std::string_view tag) const {
    return engine().findAllWithTag(tag);
}
void SceneBehaviour::destroy(SceneObject& target) const { engine().destroy(target); }

void SceneBehaviour::onLiveChanged(bool live) {
    // Nothing is queued before onCreate has run, nor again once the behaviour has started, however
    // often it is switched off and on.
    if (live && created_ && !started_) engine().queueStart(*this);
    if (live && engine().inFramePass()) shownInPass_ = engine().frameCount();
}

}  // namespace qf
