// A hazard: the player body explodes on touching it, and the level is lost as in a lose zone,
// counted toward the full-screen ad.
#pragma once

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class ItemMalo : public qf::SceneBehaviour {
public:
    static const qf::FieldList& fieldList();

    qf::TemplateRef FondoPerder;  // lose backdrop; optional
    qf::TemplateRef Esplocion;    // explosion

    void onContactBegin(const qf::Contact& contact) override;

    void AsignarFondoBlanco();
    void Perdio();
};

}  // namespace qf
