// A level piece that moves straight toward a target object at a fixed speed, following it when
// it moves.
#pragma once

#include "platform/scene/FieldTable.h"
#include "platform/scene/Math.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

class MovelOb : public qf::SceneBehaviour {
public:
    static const qf::FieldList& fieldList();

    qf::ObjectRef target;
    float speed = 0;  // world units per second

    void onFrame() override;

private:
    void place(qf::Vec2 position, float worldZ);
};

}  // namespace qf
