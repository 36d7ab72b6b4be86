#include "level/ActivarObject.h"

#include "level/ClickSound.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

const qf::FieldList& ActivarObject::fieldList() {
    static const qf::FieldList f = {qf::field("objActivar", &ActivarObject::objActivar),
                                    qf::field("activar", &ActivarObject::activar),
                                    qf::field("butonAtras", &ActivarObject::butonAtras)};
    return f;
}

void ActivarObject::onTap() {
    qf::SceneObject* click = ClickSound::find(engine());
    PanelEntradaSalida = find("PanelEntradaSalida");
    ClickSound::play(click);
    if (objActivar) objActivar->setActive(activar);
}

void ActivarObject::onFrame() {
    if (!engine().input().backPressed() || !butonAtras) return;
    ClickSound::findAndPlay(engine());
    const bool panelShown = PanelEntradaSalida && PanelEntradaSalida->activeInHierarchy();
    if (!panelShown && objActivar) objActivar->setActive(activar);
}
