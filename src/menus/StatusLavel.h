// On a level button of a level list: shows the level open (its "PanelDes" panel, the open picture
// on its "image" child, one lit star per star earned) when its progress entry is open, and
// refreshes with the unlock sound when a rewarded video opens it while the list is shown. A locked
// level keeps the look the scene gives it.
#pragma once

#include <string>

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class StatusLavel : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    int mundo = 1;
    int nivel = 1;
    std::string imageDesbloqueado;  // the picture of an open level's button

    void CargarEstatus();

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

private:
    // Children of the button, and of its "PanelDes", found by name at creation.
    ObjectRef panelBloqueado, Estrella1, Estrella2, Estrella3, image;
    ObjectRef audioDesbloqueo;
};

}  // namespace qf
