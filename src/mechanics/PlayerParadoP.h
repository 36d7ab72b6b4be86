// A marker that scene data may attach to the player body; its hooks do nothing.
#pragma once

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class PlayerParadoP : public SceneBehaviour {
public:
    void onStart() override;
    void onFrame() override;
    void onContactBegin(const Contact& contact) override;
    void onContactEnd(const Contact& contact) override;
};

}  // namespace qf
