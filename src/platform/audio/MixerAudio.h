// The audio backend of the window: SDL2_mixer, one mixer channel per voice. A clip is the file
// NAME.wav that the build baked from its description (sounds/NAME.json), loaded on first use and
// kept; the description says which clips exist and how long they last, so a clip whose file is
// missing plays nothing and is reported once.
//
// A tune (music/NAME.json) is the Ogg Vorbis file NAME.ogg beside them, played on the mixer's one
// music stream and decoded as it plays: a tune is a minute or two, some 17 MB as samples, which a
// chunk would decode whole on the frame that first plays it. The game plays one music at a time
// (the menu's or the level's, MusicObjects.h), so a tune started while another plays takes the
// stream over and the other's voice ends. A tune file that is missing or does not decode is
// reported once and plays nothing.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioSystem.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace qf {

class MixerAudio : public AudioSystem {
public:
    // Opens the sound device; the error when it cannot. A MixerAudio needs the device open and
    // closes it when it goes.
    static std::optional<std::string> openDevice();

    // `bakedFolder` holds the baked clips (build/baked/sounds).
    MixerAudio(std::unique_ptr<SoundBank> sounds, std::string bakedFolder);
    // Reads and decodes each named clip now (a tune: opens its stream), so that playing it later
    // reads no file; the window does this on the opening thread, before the game plays on it.
    void load(const std::vector<std::string>& clips);
    ~MixerAudio() override;

    VoiceId play(const std::string& clip, bool loop, float volume) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    int playingVoices() const override;
    void update(float unscaledDt) override;

private:
    Mix_Chunk* chunkOf(const std::string& clip);
    Mix_Music* tuneOf(const std::string& clip);
    VoiceId playTune(const std::string& clip, bool loop, float volume);
    bool isTuneVoice(VoiceId voice) const { return voice != kNoVoice && voice == tuneVoice_; }
    int freeChannel();
    // The voice's channel while the voice still owns it, else -1.
    int channelOf(VoiceId voice) const;

    std::string bakedFolder_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // nullptr: no file, reported
    std::unordered_map<std::string, Mix_Music*> tunes_;   // nullptr: no file, reported
    VoiceId tuneVoice_ = kNoVoice;                        // the voice on the music stream
    std::unordered_map<VoiceId, int> channels_;
    std::vector<VoiceId> owners_;  // by channel: the voice last started on it
    VoiceId next_ = 1;
};

}  // namespace qf
