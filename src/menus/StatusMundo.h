// On a world button of the world select: shows the world open (padlock and lock panel hidden) when
// the star total reaches the button's threshold or a rewarded video opened it, and refreshes with
// the unlock sound when a video opens it while the scene is shown.
#pragma once

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class StatusMundo : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    int estrellasRequerida = 40;
    ObjectRef candado;
    ObjectRef panelBloqueo;
    int idMundo = 1;

    void CargarEstatus();

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

private:
    ObjectRef audioDesbloqueo;
};

}  // namespace qf
