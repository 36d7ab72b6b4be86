// A pusher zone: the player body (tag "Player") entering it gets an impulse of `fuerza` along the
// zone's own x axis, so heavier characters are pushed less.
#pragma once

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class AddFuerza : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    float fuerza = 70;

    void onZoneEnter(Collider& other) override;
};

}  // namespace qf
