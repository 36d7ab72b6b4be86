#include "level/Ganar.h"

#include "ads/InterticialADS.h"
#include "level/LevelName.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Visual.h"
#include "platform/scene/Engine.h"
#include "progress/MundoPorId.h"
#include "progress/PartidaActual.h"
#include "progress/SaveLoad.h"
#include "settings/SoundSwitch.h"

namespace qf {

const FieldList& Ganar::fieldList() {
    static const FieldList f = {field("menuGanador", &Ganar::menuGanador),
                                    field("estrella1", &Ganar::estrella1),
                                    field("estrella2", &Ganar::estrella2),
                                    field("estrella3", &Ganar::estrella3),
                                    field("menuEvaluar", &Ganar::menuEvaluar)};
    return f;
}

namespace {
void dim(const ObjectRef& star) {
    if (auto* image = star ? star->get<Visual>() : nullptr) image->color = {1, 1, 1, 0.3f};
}

}  // namespace

void Ganar::onStart() {
    PartidaActual::gano = false;
    if (menuGanador) SoundSwitch::disableIfOff(menuGanador->get<AudioSource>());
}

// Once the body has entered, leaving and entering again is the same win: one menu, one save, one
// count toward the rate prompt and the full-screen ad.
void Ganar::onZoneEnter(Collider& other) {
    if (other.object().name() != "Player" || PartidaActual::gano) return;
    PartidaActual::gano = true;
    invoke("MenuGanador", 2.0f, [this] { MenuGanador(); });
}

void Ganar::MenuGanador() {
    const int k = PartidaActual::estrellasTomada;
    if (k <= 0) dim(estrella1);
    if (k <= 1) dim(estrella2);
    if (k <= 2) dim(estrella3);
    if (menuGanador) menuGanador->setActive(true);

    // A scene that is not a level of the worlds, or a stored world list too short for the level
    // (a file from another build is taken as stored), records nothing; the rest of the win runs.
    if (auto level = LevelName::parse(engine().sceneName())) {
        if (Niveles* e = nivelPorId(SaveLoad::partida, level->mundo(), level->numero)) {
            if (e->estrellas < k) {
                e->estrellas = k;
                e->desbloqueado = true;
            }
            if (level->numero < LevelName::kLevelsPerWorld)
                if (Niveles* next = nivelPorId(SaveLoad::partida, level->mundo(), level->numero + 1)) next->desbloqueado = true;
        }
    }
    // The progress and the rate-prompt count go to disk as one job, with one folder sync.
    SaveLoad::Together progressAndSettings;
    SaveLoad::Save();
    invoke("MostrarAnuncio", 1.0f, [this] { MostrarAnuncio(); });
    Evaluar();
}

void Ganar::MostrarAnuncio() { InterticialADS::MostrarAnuncio(); }

void Ganar::Evaluar() {
    ConfigGeneral& config = SaveLoad::configGeneral;
    if (config.calificoJuego) return;
    ++config.vecesGanados;
    if (config.vecesGanados >= PartidaActual::ganadosParaEvaluar) {
        if (menuEvaluar) menuEvaluar->setActive(true);
        config.vecesGanados = 0;
    }
    SaveLoad::SaveConfigGeneral();
}

}  // namespace qf
