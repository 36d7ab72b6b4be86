/*
 * Drives at most one voice of the engine's audio system for a scene object. voice_ and paused_ are
 * the whole state, and stop resets both, also when the source is detached or no longer live. A
 * voice that ends by itself leaves its id in voice_, so isPlaying has to ask the audio system as
 * well.
 */
#include "platform/audio/AudioSource.h"

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Trace.h"

namespace qf {

const FieldList& AudioSource::fieldList() {
    static const FieldList f = {
        field("clip", &AudioSource::clip),
        field("loop", &AudioSource::loop),
        field("playOnEnable", &AudioSource::playOnEnable),
        field("volume", &AudioSource::volume),
    };
    return f;
}

void AudioSource::play() {
    if (!isLive()) return;
    AudioSystem& audio = engine().audio();
    if (paused_) {
        audio.resume(voice_);
        paused_ = false;
    } else {
        // Stopping first keeps a replayed source from sounding twice; before the first play voice_
        // is kNoVoice, which stop accepts.
        audio.stop(voice_);
        voice_ = audio.play(clip, loop, volume);
    }
    if (voice_ != kNoVoice) engine().trace().emit("sound_played", {{"clip", clip}, {"object", object().path()}});
}

void AudioSource::pause() {
    if (!isPlaying()) return;
    engine().audio().pause(voice_);
    paused_ = true;
}

void AudioSource::unpause() {
    if (!paused_) return;
    engine().audio().resume(voice_);
    paused_ = false;
}

void AudioSource::stop() {
    if (voice_ != kNoVoice) engine().audio().stop(voice_);
    voice_ = kNoVoice;
    paused_ = false;
}

bool AudioSource::isPlaying() const { return voice_ != kNoVoice && !paused_ && engine().audio().isPlaying(voice_); }

void AudioSource::onDetach() { stop(); }

void AudioSource::onLiveChanged(bool live) {
    if (!live)
        stop();
    else if (playOnEnable)
        play();
}

}  // namespace qf
