#include "level/CargarEscena.h"

#include "platform/render/Animator.h"
#include "platform/scene/Engine.h"

namespace qf {

const qf::FieldList& CargarEscena::fieldList() {
    static const qf::FieldList f = {qf::field("escena", &CargarEscena::escena),
                                    qf::field("espera", &CargarEscena::espera)};
    return f;
}

void CargarEscena::onStart() {
    startSequence({{nullptr, espera},
                   {[this] {
                        qf::SceneObject* panel = find("PanelEntradaSalida");
                        if (auto* a = panel ? panel->get<qf::Animator>() : nullptr) a->setTrigger("Salida");
                    },
                    1},
                   {[this] { engine().requestScene(escena); }, 0}});
}

}  // namespace qf
