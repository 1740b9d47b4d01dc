/*
 * Plays clips through two separate SDL_mixer paths behind one kind of voice id. A streamed clip
 * takes the single music track and is noted in m_musicVoice; any other clip becomes a chunk on a
 * mixer channel and is noted in m_channelVoice at that channel's index. Stop, SetVolume and
 * IsPlaying turn an id back into its path by testing the music voice first and then searching the
 * channels. The device is opened by the function at the end before the backend is constructed, and
 * the destructor undoes that setup.
 */
#include "runtime/audio/MixerAudioBackend.h"

#include "runtime/audio/AudioClip.h"
#include "runtime/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <vector>

namespace rt {

namespace {

constexpr int kChannels = 64;

// Adding 0.5 before the cast rounds to the nearest step instead of down: with a maximum of 128,
// 0.7 gives 89.6 + 0.5 = 90.1, so 90 and not 89.
int MixVolume(float v) { return int(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }

class MixerAudioBackend : public AudioBackend {
public:
    MixerAudioBackend() : m_channelVoice(kChannels, 0) {}
    ~MixerAudioBackend() override {
        // Playback ends before any music or chunk is freed, and those are freed while the device
        // is still open; -1 means every channel.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (m_music) Mix_FreeMusic(m_music);
        for (auto& [file, chunk] : m_chunks)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* Name() const override { return "SDL_mixer"; }

    void SetPaused(bool paused) override {
        AudioBackend::SetPaused(paused);
        if (paused) {
            Mix_Pause(-1);
            Mix_PauseMusic();
        } else {
            Mix_Resume(-1);
            Mix_ResumeMusic();
        }
    }

    VoiceId Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, bool stream) override {
        // Both paths load from the clip's file, so a clip without one cannot be played here.
        if (!clip || clip->File().empty()) return 0;
        const VoiceId id = m_next++;
        if (stream) {
            Mix_HaltMusic();
            if (m_music) Mix_FreeMusic(m_music);
            m_music = Mix_LoadMUS(clip->File().c_str());
            if (!m_music) return Failed(*clip);
            Mix_VolumeMusic(MixVolume(volume));
            // The two loop counts differ: music takes the number of plays (1 is once),
            // Mix_PlayChannel below the number of extra repeats (0 is once). In both, -1 repeats
            // until halted.
            if (Mix_PlayMusic(m_music, loop ? -1 : 1) != 0) return Failed(*clip);
            m_musicVoice = id;
            return id;
        }
        Mix_Chunk* chunk = Chunk(*clip);
        if (!chunk) return 0;
        const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) return 0;  // every channel busy
        // Set on every play, because a channel keeps the volume its previous voice was given.
        Mix_Volume(channel, MixVolume(volume));
        // Overwrites the id of the finished voice that had this channel, so the old id no longer
        // finds it.
        m_channelVoice[std::size_t(channel)] = id;
        return id;
    }

    void Stop(VoiceId voice) override {
        // Needed because 0 is also the idle value of m_musicVoice and of unused channels: without
        // this test a zero id would match one of them.
        if (!voice) return;
        if (voice == m_musicVoice) {
            Mix_HaltMusic();
            m_musicVoice = 0;
        } else if (int c = Channel(voice); c >= 0) {
            Mix_HaltChannel(c);
            m_channelVoice[std::size_t(c)] = 0;
        }
    }

    void SetVolume(VoiceId voice, float volume) override {
        if (!voice) return;
        if (voice == m_musicVoice)
            Mix_VolumeMusic(MixVolume(volume));
        else if (int c = Channel(voice); c >= 0)
            Mix_Volume(c, MixVolume(volume));
    }

    bool IsPlaying(VoiceId voice) const override {
        if (!voice) return false;
        if (voice == m_musicVoice) return Mix_PlayingMusic() != 0;
        const int c = Channel(voice);
        // A voice that ran to its end stays in the table until its channel is reused, so finding
        // the id is not enough and the mixer is asked too.
        return c >= 0 && Mix_Playing(c) != 0;
    }

private:
    int Channel(VoiceId voice) const {
        for (int c = 0; c < kChannels; ++c)
            if (m_channelVoice[std::size_t(c)] == voice) return c;
        return -1;
    }
    VoiceId Failed(const AudioClip& clip) {
        Log::Errorf("Sound: cannot play {}: {}", clip.File().string(), Mix_GetError());
        return 0;
    }
    // Decoded on first use and kept for the run, so every play of a sound shares one copy.
    Mix_Chunk* Chunk(const AudioClip& clip) {
        // The null entry goes in before the load, so a file that fails to decode is logged once;
        // later plays find the null and give up without trying again.
        auto [it, added] = m_chunks.try_emplace(clip.File().string(), nullptr);
        if (added) {
            it->second = Mix_LoadWAV(clip.File().c_str());
            if (!it->second) Log::Errorf("Sound: cannot decode {}: {}", clip.File().string(), Mix_GetError());
        }
        return it->second;
    }

    std::vector<VoiceId> m_channelVoice;  // the voice each channel plays (0: none of ours)
    std::map<std::string, Mix_Chunk*> m_chunks;
    Mix_Music* m_music = nullptr;
    VoiceId m_musicVoice = 0;
    // Starts at 1 because 0 is what Play returns on failure.
    VoiceId m_next = 1;
};

}  // namespace

// Each failure path undoes the steps that came before it, and takes the error text before the
// shutdown calls.
std::unique_ptr<AudioBackend> OpenMixerAudioBackend(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Must match the size of m_channelVoice, which is indexed by the channel numbers the mixer
    // returns.
    Mix_AllocateChannels(kChannels);
    return std::make_unique<MixerAudioBackend>();
}

}  // namespace rt
