#pragma once

#include <SDL2/SDL_mixer.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Platform.h"
#include "host/BusLimiter.h"

namespace host {

/// The sound device through SDL_mixer. With no sound card it reopens on SDL's silent driver, so the game
/// runs the same, only quiet; SDL_AUDIODRIVER=disk records the mix instead. Short clips are decoded on first
/// use and kept; a long one (music) is streamed from its file, one at a time, a new one taking over.
/// The voices are summed with headroom and the sum goes through a limiter, so that clips that coincide never
/// clip.
class MixerAudio : public engine::IAudioOut {
public:
    MixerAudio() = default;
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    /// Opens the device (or the silent one); false only when not even that works.
    bool Open(const engine::Assets& assets, const std::filesystem::path& assetsFolder, std::string& error);
    /// The driver in use: "pulseaudio", "alsa", "dummy", "disk"...
    std::string DriverName() const;

    engine::VoiceId Play(engine::ClipId clip, float volume, bool loop) override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    void Stop(engine::VoiceId voice) override;
    void PauseAll(bool paused) override;

private:
    /// The channel `voice` still holds, or -1 once the channel went to a later voice or stopped.
    int ChannelOf(engine::VoiceId voice) const;
    Mix_Chunk* Chunk(engine::ClipId clip);
    void PlayStreamed(const engine::Clip& clip, engine::VoiceId voice, float volume, bool loop);
    void StopStream();
    int MixerVolume(float volume) const;

    const engine::Assets* assets = nullptr;
    std::filesystem::path folder;
    std::vector<Mix_Chunk*> chunks;  // by ClipId - 1, loaded lazily
    std::vector<bool> failedClips;
    std::vector<engine::VoiceId> channelVoices;
    Mix_Music* stream = nullptr;
    engine::VoiceId streamVoice = 0;
    engine::VoiceId nextVoice = 1;
    bool open = false;
    std::unique_ptr<BusLimiter> limiter;  // touched only by the audio thread once installed
    float headroom = 1;                   // the limiter's, while it runs
};

/// Plays nothing and remembers nothing: the engine keeps its own idea of what is playing.
class SilentAudio : public engine::IAudioOut {
public:
    engine::VoiceId Play(engine::ClipId, float, bool) override { return nextVoice++; }
    void SetVolume(engine::VoiceId, float) override {}
    void Stop(engine::VoiceId) override {}
    void PauseAll(bool) override {}

private:
    engine::VoiceId nextVoice = 1;
};

}  // namespace host
