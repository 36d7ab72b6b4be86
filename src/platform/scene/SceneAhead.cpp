/*
 * Keeps at most one scene build running on a std::async worker; the future is both the wait point
 * and the record that a build exists, since get() leaves it invalid.
 */
#include "platform/scene/SceneAhead.h"

#include "platform/scene/SceneObject.h"

namespace qf {

SceneAhead::SceneAhead(Engine& engine, const SceneLoader& loader) : loader_(engine, loader) {}

SceneAhead::~SceneAhead() { drop(); }

void SceneAhead::start(const std::string& name) {
    if (built_.valid() && name_ == name) return;
    // One build at a time: the loader is not shared between two.
    drop();
    name_ = name;
    built_ = std::async(std::launch::async, [this, name] {
        Built b;
        b.error = loader_.buildScene(name, b.roots);
        // A failed build leaves `roots` empty, so nothing is prepared then and take() hands on
        // just the error.
        for (const auto& root : b.roots) prepare(*root);
        return b;
    });
}

std::optional<SceneAhead::Built> SceneAhead::take(const std::string& name) {
    if (!built_.valid()) return std::nullopt;
    if (name_ != name) {
        drop();
        return std::nullopt;
    }
    return built_.get();
}

void SceneAhead::prepare(SceneObject& object) {
    for (const auto& c : object.components()) c->onPrepare();
    for (size_t i = 0; i < object.childCount(); ++i) prepare(*object.child(i));
}

void SceneAhead::drop() {
    // get() blocks until the worker is done with loader_.
    if (built_.valid()) built_.get();
}

}  // namespace qf
