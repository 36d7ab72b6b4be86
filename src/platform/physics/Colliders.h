// The collider shapes: circle, box, polygon and edge chain.
#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace qf {

class CircleCollider : public Collider {
public:
    static constexpr const char* kTypeName = "CircleCollider";
    static const FieldList& fieldList();
    float radius = 0.5f;
    void setRadius(float r);

protected:
    void buildShapes(FixtureBuilder& builder) override;
    void outline(std::vector<Vec2>& points) const override;
};

class BoxCollider : public Collider {
public:
    static constexpr const char* kTypeName = "BoxCollider";
    static const FieldList& fieldList();
    Vec2 size{1, 1};

protected:
    void buildShapes(FixtureBuilder& builder) override;
    void outline(std::vector<Vec2>& points) const override;
};

// A convex polygon of 3 to 8 points; a concave or degenerate one makes no shape.
class PolygonCollider : public Collider {
public:
    static constexpr const char* kTypeName = "PolygonCollider";
    static const FieldList& fieldList();
    std::vector<Vec2> points;

protected:
    void buildShapes(FixtureBuilder& builder) override;
    void outline(std::vector<Vec2>& points) const override;
};

// A line through its points, which may be replaced every frame. Points closer than a few
// millimetres to the previous one are left out of the shape (but kept in points()); fewer than two
// distinct points make no shape and collide with nothing. Segments shared with the previous
// points are kept, so a path that grows at its end only adds its new segments, and only the new
// points are looked at. Switched off while its object stays active, it keeps its segments and
// pairs with nothing (its contacts end at the next step), so switching a long path off and on
// costs nothing per segment.
class EdgeCollider : public Collider {
public:
    static constexpr const char* kTypeName = "EdgeCollider";
    static const FieldList& fieldList();

    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(const std::vector<Vec2>& points);
    size_t segmentCount() const { return fixtures_.size(); }

protected:
    void buildShapes(FixtureBuilder& builder) override;
    void outline(std::vector<Vec2>& points) const override;
    void onLiveChanged(bool live) override;

private:
    void update();
    void suspend();
    void resume();
    std::vector<Vec2> points_;
    std::vector<Vec2> built_;  // the distinct points the current segments were made from
    size_t builtFrom_ = 0;     // built_ was made from points_[0, builtFrom_); 0: from other points
};

}  // namespace qf
