// A continue button of the menus: on to `escena` unless the chosen character is still locked (too
// few stars and not opened by a video, or not in the roster at all), in which case it offers the
// unlock menu.
#pragma once

#include <string>

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class Siguiente : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    std::string escena = "Mundos";
    ObjectRef menuDesbloqueo;  // the unlock menu for a locked character

    void onCreate() override;
    void onTap() override;

    void ExecuteAfterTime(float time);

private:
    ObjectRef PanelEntradaSalida;
};

}  // namespace qf
