#include "level/ItemPlano.h"

#include "level/LoseSequence.h"

namespace qf {

const FieldList& ItemPlano::fieldList() {
    static const FieldList f = {field("FondoPerder", &ItemPlano::FondoPerder)};
    return f;
}

// One chain of ticks per contact: a bounce ends the contact, and with it the chain, so a body
// that keeps bouncing is counted no faster than one that rests.
void ItemPlano::onContactBegin(const Contact& contact) {
    if (!contact.other || contact.other->name() != "Player") return;
    if (contactos++ > 0) return;  // another of the item's colliders, the same contact
    colicionando = true;
    timeOver = 0;
    invoke("ContarCollicion", 1.0f, [this] { ContarCollicion(); });
}

void ItemPlano::onContactEnd(const Contact& contact) {
    if (!contact.other || contact.other->name() != "Player" || contactos == 0) return;
    if (--contactos > 0) return;
    timeOver = 0;
    colicionando = false;
    cancelInvoke("ContarCollicion");
}

void ItemPlano::ContarCollicion() {
    if (!colicionando) return;
    ++timeOver;
    invoke("ContarCollicion", 1.0f, [this] { ContarCollicion(); });
    if (timeOver == 7) invoke("AsignarFondoBlanco", 1.0f, [this] { AsignarFondoBlanco(); });
}

void ItemPlano::AsignarFondoBlanco() {
    if (!LoseSequence::placeBackdrop(engine(), FondoPerder)) return;
    invoke("Perdio", 1.0f, [this] { Perdio(); });
}

void ItemPlano::Perdio() { LoseSequence::reload(engine(), false); }

}  // namespace qf
