/*
 * Switches the menu music and its saved setting together. The start only shows the stored state; a
 * tap shows and saves the new state first, then creates or destroys the music object through the
 * name MusicObjects gives it.
 */
#include "settings/BotonMusica.h"

#include "platform/scene/Engine.h"
#include "progress/SaveLoad.h"
#include "settings/MusicObjects.h"
#include "settings/SwitchButtons.h"

namespace qf {

const FieldList& BotonMusica::fieldList() {
    static const FieldList f = {field("botonMusicaOff", &BotonMusica::botonMusicaOff),
                                field("botonActivaMusica", &BotonMusica::botonActivaMusica),
                                field("botonOffMusica", &BotonMusica::botonOffMusica),
                                field("musicaFondo", &BotonMusica::musicaFondo)};
    return f;
}

void BotonMusica::onStart() { SwitchButtons::show(botonActivaMusica, botonOffMusica, SaveLoad::configGeneral.musica); }

void BotonMusica::onTap() {
    if (botonMusicaOff) {
        SwitchButtons::show(botonActivaMusica, botonOffMusica, true);
        SaveLoad::configGeneral.musica = true;
        SaveLoad::SaveConfigGeneral();
        MusicaPrincipal = MusicObjects::create(engine(), musicaFondo, object().position(), MusicObjects::kMenu);
        return;
    }
    // Looked up at each tap, because the running music may come from a scene's loader or from the
    // other button, which this object's reference does not know.
    MusicaPrincipal = find(MusicObjects::kMenu);
    SwitchButtons::show(botonActivaMusica, botonOffMusica, false);
    SaveLoad::configGeneral.musica = false;
    SaveLoad::SaveConfigGeneral();
    // With no menu music running the lookup gives nothing, and the tap changes just the setting.
    if (MusicaPrincipal) destroy(*MusicaPrincipal.get());
}

}  // namespace qf
