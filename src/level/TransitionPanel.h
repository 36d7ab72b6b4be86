// The transition panel, the scene object "PanelEntradaSalida": its animation trigger "Salida"
// covers the screen before a scene is left. A missing panel or animator drops the cover.
#pragma once

namespace qf {

class SceneObject;

class TransitionPanel {
public:
    static constexpr const char* kObjectName = "PanelEntradaSalida";

    // Fires "Salida" on `panel` (a panel found earlier, or nullptr).
    static void cover(SceneObject* panel);
};

}  // namespace qf
