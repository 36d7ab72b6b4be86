// A level piece that travels back and forth between two markers; only their x matters.
#pragma once

#include "platform/scene/FieldTable.h"
#include "platform/scene/Math.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

class MoverX : public qf::SceneBehaviour {
public:
    static const qf::FieldList& fieldList();

    float speed = 0;            // world units per second
    qf::Vec2 direction;         // x is set to +1 or -1 on every moving frame; y comes from the scene
    qf::ObjectRef puntoMinimo;  // left turning point
    qf::ObjectRef PuntoMaximo;  // right turning point
    bool moPositivo = true;     // travelling right

    void onCreate() override {}
    void onStart() override {}
    void onFrame() override;

private:
    void move();
};

}  // namespace qf
