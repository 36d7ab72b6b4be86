// A piece that removes `ObjectDesativar` from the level when tapped, with the click sound, until a
// rope has been cut. The desktop build answers the pointer press; phones watch the first touch.
#pragma once

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class DesativarAlTocar : public qf::SceneBehaviour {
public:
    static const qf::FieldList& fieldList();

    qf::ObjectRef ObjectDesativar;
    bool isPC = true;
    qf::ObjectRef audioB;  // "SonidoButton", whose audio source is the click

    void onCreate() override;
    void onFrame() override;
    void onPress() override;

private:
    void remove();
};

}  // namespace qf
