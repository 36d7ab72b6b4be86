// A flat item the player body may rest on: seven whole seconds of one uninterrupted contact lose
// the level, without explosion and without counting toward the full-screen ad.
#pragma once

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class ItemPlano : public qf::SceneBehaviour {
public:
    static const qf::FieldList& fieldList();

    qf::TemplateRef FondoPerder;  // lose backdrop; optional

    void onContactBegin(const qf::Contact& contact) override;
    void onContactEnd(const qf::Contact& contact) override;

    void ContarCollicion();
    void AsignarFondoBlanco();
    void Perdio();

private:
    int timeOver = 0;
    bool colicionando = false;
};

}  // namespace qf
