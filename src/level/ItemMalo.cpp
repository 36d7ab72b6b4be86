/*
 * A touch that explodes the body starts a chain of delayed calls: the backdrop half a second
 * later, the reload one second after that, 1.5 s in all.
 */
#include "level/ItemMalo.h"

#include "level/LoseSequence.h"

namespace qf {

const FieldList& ItemMalo::fieldList() {
    static const FieldList f = {field("FondoPerder", &ItemMalo::FondoPerder),
                                    field("Esplocion", &ItemMalo::Esplocion)};
    return f;
}

void ItemMalo::onContactBegin(const Contact& contact) {
    // False for other bodies and for a won attempt, so neither starts the chain.
    if (!contact.other || !LoseSequence::explode(*this, *contact.other, Esplocion)) return;
    invoke("AsignarFondoBlanco", 0.5f, [this] { AsignarFondoBlanco(); });
}

void ItemMalo::AsignarFondoBlanco() {
    LoseSequence::placeBackdrop(engine(), FondoPerder);
    invoke("Perdio", 1.0f, [this] { Perdio(); });
}

void ItemMalo::Perdio() { LoseSequence::reload(engine(), true); }

}  // namespace qf
