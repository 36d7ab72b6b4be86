// A level piece that spins without end at a fixed rate.
#pragma once

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

class GirarContinua : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    int speed = 400;  // degrees per second, counter-clockwise positive

    void onStart() override {}
    void onFrame() override;
};

}  // namespace qf
