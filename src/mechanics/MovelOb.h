// A level piece that moves straight toward a target object at a fixed speed, following it when
// it moves.
#pragma once

#include "platform/scene/FieldTable.h"
#include "platform/scene/Math.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

class MovelOb : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    ObjectRef target;
    float speed = 0;  // world units per second

    void onFrame() override;

private:
    void place(Vec2 position, float worldZ);
};

}  // namespace qf
