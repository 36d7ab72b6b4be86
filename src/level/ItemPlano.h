// A flat item the player body may rest on: seven whole seconds of one uninterrupted contact lose
// the level, without explosion and without counting toward the full-screen ad. Each contact is
// counted from its own start, once a second, however often the body bounced before.
#pragma once

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class ItemPlano : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    TemplateRef FondoPerder;  // lose backdrop; optional

    void onContactBegin(const Contact& contact) override;
    void onContactEnd(const Contact& contact) override;

    void ContarCollicion();
    void AsignarFondoBlanco();
    void Perdio();

private:
    int timeOver = 0;
    bool colicionando = false;
    int contactos = 0;  // the body's open contacts with the item's colliders
};

}  // namespace qf
