/*
 * Finds the scene's click object by name and plays its audio source through the sound switch; a
 * null holder plays nothing.
 */
#include "level/ClickSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "settings/SoundSwitch.h"

namespace qf {

qf::SceneObject* ClickSound::find(qf::Engine& engine) { return engine.find(kObjectName); }

void ClickSound::play(qf::SceneObject* holder) {
    if (holder) SoundSwitch::play(holder->get<qf::AudioSource>());
}

}  // namespace qf
