// A piece that removes `ObjectDesativar` from the level when tapped, with the click sound, until a
// rope has been cut. The desktop build answers the pointer press; phones watch the first touch.
#pragma once

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class DesativarAlTocar : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    ObjectRef ObjectDesativar;
    bool isPC = true;
    ObjectRef audioB;  // "SonidoButton", whose audio source is the click

    void onCreate() override;
    void onFrame() override;
    void onPress() override;

private:
    void remove();
};

}  // namespace qf
