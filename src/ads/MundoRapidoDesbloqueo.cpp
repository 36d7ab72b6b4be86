/*
 * Sets the world target first, then asks for the video in the same tap, because the reward handler
 * opens whatever mundoDesbloqueo holds; the click and panel are the fallback.
 */
#include "ads/MundoRapidoDesbloqueo.h"

#include "ads/ADSAndroidVideoBoni.h"

namespace qf {

const FieldList& MundoRapidoDesbloqueo::fieldList() {
    static const FieldList f = {field("menuSinVideo", &MundoRapidoDesbloqueo::menuSinVideo),
                                field("IDMundo", &MundoRapidoDesbloqueo::IDMundo)};
    return f;
}

void MundoRapidoDesbloqueo::onTap() {
    ADSAndroidVideoBoni::mundoDesbloqueo = IDMundo;
    if (ADSAndroidVideoBoni::MostrarAnuncio(false, true, false)) return;
    clickAlways();
    show(menuSinVideo, true);
}

}  // namespace qf
