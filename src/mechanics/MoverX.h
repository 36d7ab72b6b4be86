// A level piece that travels back and forth between two markers; only their x matters.
#pragma once

#include "platform/scene/FieldTable.h"
#include "platform/scene/Math.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

class MoverX : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    float speed = 0;            // world units per second
    Vec2 direction;         // x is set to +1 or -1 on every moving frame; y comes from the scene
    ObjectRef puntoMinimo;  // left turning point
    ObjectRef PuntoMaximo;  // right turning point
    bool moPositivo = true;     // travelling right

    void onCreate() override {}
    void onStart() override {}
    void onFrame() override;

private:
    void move();
};

}  // namespace qf
