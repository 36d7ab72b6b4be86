/*
 * Hands its template to MusicObjects::load at creation, with the level music as the kind to keep
 * and the menu music as the kind to stop.
 */
#include "settings/JugandoCargarMusica.h"

#include "settings/MusicObjects.h"

namespace qf {

const FieldList& JugandoCargarMusica::fieldList() {
    static const FieldList f = {field("musicaJugando", &JugandoCargarMusica::musicaJugando)};
    return f;
}

void JugandoCargarMusica::onCreate() {
    MusicObjects::load(engine(), musicaJugando, object().position(), MusicObjects::kLevel, MusicObjects::kMenu,
                       MusicaJugandoActual, MusicaPrincipal);
}

}  // namespace qf
