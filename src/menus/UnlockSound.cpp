/*
 * Starts the audio source on an object the caller has already looked up.
 */
#include "menus/UnlockSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"

namespace qf {

void UnlockSound::play(SceneObject* holder) {
    if (!holder) return;
    if (auto* source = holder->get<AudioSource>()) source->play();
}

}  // namespace qf
