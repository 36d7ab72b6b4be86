#include "level/ItemPlano.h"

#include "level/LoseSequence.h"

namespace qf {

const FieldList& ItemPlano::fieldList() {
    static const FieldList f = {field("FondoPerder", &ItemPlano::FondoPerder)};
    return f;
}

void ItemPlano::onContactBegin(const Contact& contact) {
    if (!contact.other || contact.other->name() != "Player") return;
    colicionando = true;
    invoke("ContarCollicion", 1.0f, [this] { ContarCollicion(); });
}

void ItemPlano::onContactEnd(const Contact& contact) {
    if (!contact.other || contact.other->name() != "Player") return;
    timeOver = 0;
    colicionando = false;
}

void ItemPlano::ContarCollicion() {
    if (!colicionando) return;
    ++timeOver;
    invoke("ContarCollicion", 1.0f, [this] { ContarCollicion(); });
    if (timeOver == 7) invoke("AsignarFondoBlanco", 1.0f, [this] { AsignarFondoBlanco(); });
}

void ItemPlano::AsignarFondoBlanco() {
    LoseSequence::placeBackdrop(engine(), FondoPerder);
    invoke("Perdio", 1.0f, [this] { Perdio(); });
}

void ItemPlano::Perdio() { LoseSequence::reload(engine(), false); }

}  // namespace qf
