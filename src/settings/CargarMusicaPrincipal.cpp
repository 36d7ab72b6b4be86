/*
 * Hands its template to MusicObjects::load at creation, with the menu music as the kind to keep
 * and the level music as the kind to stop.
 */
#include "settings/CargarMusicaPrincipal.h"

#include "settings/MusicObjects.h"

namespace qf {

const FieldList& CargarMusicaPrincipal::fieldList() {
    static const FieldList f = {field("musicaFondo", &CargarMusicaPrincipal::musicaFondo)};
    return f;
}

void CargarMusicaPrincipal::onCreate() {
    MusicObjects::load(engine(), musicaFondo, object().position(), MusicObjects::kMenu, MusicObjects::kLevel,
                       MusicaPrincipal, MusicaJugandoActual);
}

}  // namespace qf
