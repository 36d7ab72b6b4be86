#include "platform/render/Trail.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace qf {

const FieldList& Trail::fieldList() {
    static const FieldList f = {field("color", &Trail::color), field("time", &Trail::time), field("width", &Trail::width)};
    return f;
}

void Trail::onAttach() {
    engine().addTicker(*this, [this](float scaledDt, float) { advance(scaledDt); });
}

void Trail::onLiveChanged(bool live) {
    // A trail shown again starts afresh instead of joining where it was hidden.
    points_.clear();
    if (live) points_.push_back({object().position(), 0});
}

void Trail::advance(float seconds) {
    if (seconds <= 0) return;  // paused: the trail stands still
    for (Point& p : points_) p.age += seconds;
    std::erase_if(points_, [this](const Point& p) { return p.age > time; });
    const Vec2 here = object().position();
    // Held still, no point is added and the ribbon shrinks into the object.
    if (points_.empty() || distance(points_.back().position, here) > 1e-4f) points_.push_back({here, 0});
}

}  // namespace qf
