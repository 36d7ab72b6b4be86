#include "level/ClickSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "progress/SaveLoad.h"

namespace qf {

qf::SceneObject* ClickSound::find(qf::Engine& engine) { return engine.find(kObjectName); }

void ClickSound::play(qf::SceneObject* holder) {
    if (!holder || !SaveLoad::configGeneral.sonido) return;
    if (auto* source = holder->get<qf::AudioSource>()) source->play();
}

}  // namespace qf
