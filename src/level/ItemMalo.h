// A hazard: the player body explodes on touching it, and the level is lost as in a lose zone,
// counted toward the full-screen ad.
#pragma once

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class ItemMalo : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    TemplateRef FondoPerder;  // lose backdrop; optional
    TemplateRef Esplocion;    // explosion

    void onContactBegin(const Contact& contact) override;

    void AsignarFondoBlanco();
    void Perdio();
};

}  // namespace qf
