// A ribbon that fades behind a moving object, such as the blade's swipe: the object's world
// positions of the last `time` seconds of game time, `width` wide at the newest and narrowing and
// fading to nothing at the oldest. Drawn with the sprites, at its object's z.
#pragma once

#include <vector>

#include "platform/render/Visual.h"

namespace qf {

class Trail : public Visual {
public:
    static constexpr const char* kTypeName = "Trail";
    static const FieldList& fieldList();

    float time = 0.2f;    // seconds a point lasts
    float width = 0.15f;  // world units at the newest point

    struct Point {
        Vec2 position;
        float age;  // seconds
    };
    // Oldest first; the newest is where the object was at the end of the last frame.
    const std::vector<Point>& points() const { return points_; }

protected:
    void onAttach() override;
    void onLiveChanged(bool live) override;

private:
    void advance(float seconds);
    std::vector<Point> points_;
};

}  // namespace qf
