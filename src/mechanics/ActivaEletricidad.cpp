#include "mechanics/ActivaEletricidad.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "progress/PartidaActual.h"
#include "settings/SoundSwitch.h"

namespace qf {


const FieldList& ActivaEletricidad::fieldList() {
    static const FieldList f = {field("timeActivo", &ActivaEletricidad::timeActivo),
                                    field("timeInactivo", &ActivaEletricidad::timeInactivo)};
    return f;
}

void ActivaEletricidad::onCreate() { Activar(); }

// The delayed calls keep running while the object is off, which is what brings it back.
void ActivaEletricidad::Activar() {
    object().setActive(true);
    invoke("Desativar", timeActivo, [this] { Desativar(); });
}

void ActivaEletricidad::Desativar() {
    object().setActive(false);
    invoke("Activar", timeInactivo, [this] { Activar(); });
}

void ActivaEletricidad::onStart() {
    // Sound off at the start silences the field for the whole scene.
    SoundSwitch::disableIfOff(object().get<AudioSource>());
}

void ActivaEletricidad::onFrame() {
    auto* hum = object().get<AudioSource>();
    if (!hum) return;
    const bool paused = engine().time().timeScale() == 0;
    if ((paused || PartidaActual::gano) && hum->isPlaying()) {
        hum->pause();
        return;
    }
    if (!paused && !PartidaActual::gano) SoundSwitch::playIfIdle(hum);
}

}  // namespace qf
