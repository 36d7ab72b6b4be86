#include "level/ActivarObject.h"

#include "settings/ClickSound.h"
#include "level/TransitionPanel.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace qf {

const FieldList& ActivarObject::fieldList() {
    static const FieldList f = {field("objActivar", &ActivarObject::objActivar),
                                    field("activar", &ActivarObject::activar),
                                    field("butonAtras", &ActivarObject::butonAtras)};
    return f;
}

namespace {
SceneObject* taggedIn(SceneObject& o, std::string_view tag) {
    for (size_t i = 0; i < o.childCount(); ++i) {
        SceneObject* c = o.child(i);
        if (c->tag() == tag) return c;
        if (SceneObject* d = taggedIn(*c, tag)) return d;
    }
    return nullptr;
}

// The level's transition panel stays shown and shows its cover (tagged "fondoEntrada") while a
// transition covers the screen: that cover is what counts. A panel without one counts itself.
bool covers(const ObjectRef& panel) {
    if (!panel || !panel->activeInHierarchy()) return false;
    SceneObject* cover = taggedIn(*panel.get(), "fondoEntrada");
    return !cover || cover->activeInHierarchy();
}
}  // namespace

void ActivarObject::onTap() {
    SceneObject* click = ClickSound::find(engine());
    PanelEntradaSalida = find(TransitionPanel::kObjectName);
    ClickSound::play(click);
    if (objActivar) objActivar->setActive(activar);
}

void ActivarObject::onFrame() {
    if (!engine().input().backPressed() || !butonAtras) return;
    ClickSound::findAndPlay(engine());
    if (!covers(PanelEntradaSalida) && objActivar) objActivar->setActive(activar);
}

}  // namespace qf
