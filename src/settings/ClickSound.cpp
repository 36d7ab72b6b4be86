/*
 * Looks the click object up by name and hands its audio source to SoundSwitch, which plays it or
 * not.
 */
#include "settings/ClickSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "settings/SoundSwitch.h"

namespace qf {

SceneObject* ClickSound::find(Engine& engine) { return engine.find(kObjectName); }

void ClickSound::play(SceneObject* holder) {
    if (holder) SoundSwitch::play(holder->get<AudioSource>());
}

}  // namespace qf
