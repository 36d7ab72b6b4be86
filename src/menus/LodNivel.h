// The play action of an open level (and the menus' plain way to another scene): click, the
// transition panel's cover, time running again, and the scene one second later. A scene that
// does not exist (a level not made yet) is not left for: the tap only clicks.
#pragma once

#include <string>

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class LodNivel : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    std::string escenaNivel = "A1";

    void onCreate() override;
    void onTap() override;

    void ExecuteAfterTime(float time);

private:
    ObjectRef PanelEntradaSalida;
};

}  // namespace qf
