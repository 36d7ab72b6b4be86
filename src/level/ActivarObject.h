// A button that shows or hides one target, optionally also on the back key while the button is
// itself shown; the back key leaves the target alone while the transition panel seen at the last
// tap covers the screen.
#pragma once

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class ActivarObject : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    ObjectRef objActivar;  // the target; optional
    bool activar = true;       // the shown state given to the target
    bool butonAtras = false;   // the back key acts like a tap

    void onTap() override;
    void onFrame() override;

private:
    ObjectRef PanelEntradaSalida;  // the transition panel as seen at the last tap
};

}  // namespace qf
