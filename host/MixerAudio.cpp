/*
 * Plays clips through SDL_mixer and ties each voice id to a mixer channel or to the single music
 * stream. Open must succeed before anything sounds; until then Play still hands out ids. Play
 * chooses the route by clip length, and SetVolume and Stop later find the voice through
 * streamVoice or channelVoices. A voice that failed to start or has ended matches neither, so
 * those calls do nothing.
 */
#include "host/MixerAudio.h"

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace host {

namespace {
constexpr int kChannels = 32;
constexpr int kSampleRate = 44100;
// Clips longer than this are streamed: decoded whole, half a minute of music would hold 5 MB.
constexpr double kStreamedSeconds = 20;

// Success leaves the audio subsystem and the mixer open. Failure gives the subsystem back, so that
// a second attempt initialises it afresh and picks up a changed driver hint.
bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

void LimitMix(void* limiter, Uint8* stream, int bytes) {
    // Two bytes make one sample: 1024 stereo frames are 4096 bytes and pass as 2048 samples.
    static_cast<BusLimiter*>(limiter)->Process(reinterpret_cast<std::int16_t*>(stream),
                                               static_cast<std::size_t>(bytes) / 2, 2);
}
}  // namespace

int MixerAudio::MixerVolume(float volume) const {
    // With a headroom of 1, a volume of 0.5 gives 64 of SDL_mixer's 128 steps. A lower headroom
    // scales each voice down before the sum reaches the limiter.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * headroom * MIX_MAX_VOLUME));
}

MixerAudio::~MixerAudio() {
    if (!open) return;
    // The hook goes first, while the limiter it points to still exists. Playback then stops before
    // the samples are freed, and the mixer closes last.
    Mix_SetPostMix(nullptr, nullptr);
    StopStream();
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : chunks) {
        if (chunk != nullptr) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::Open(const engine::Assets& assetsIn, const std::filesystem::path& assetsFolder, std::string& error) {
    assets = &assetsIn;
    folder = assetsFolder;
    Mix_Init(MIX_INIT_OGG);
    if (!OpenDevice()) {
        spdlog::warn("No sound device ({}); the game runs silent", SDL_GetError());
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!OpenDevice()) {
            error = std::string("not even the silent sound driver opens: ") + Mix_GetError();
            return false;
        }
    }
    open = true;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // LimitMix reads the buffer as native 16-bit stereo, so in another format no limiter is
    // installed and headroom stays 1.
    if (Mix_QuerySpec(&rate, &format, &channels) != 0 && format == AUDIO_S16SYS && channels == 2) {
        limiter = std::make_unique<BusLimiter>(rate);
        headroom = BusLimiter::kHeadroom;
        Mix_SetPostMix(LimitMix, limiter.get());
    }
    Mix_AllocateChannels(kChannels);
    // Voice ids start at 1, so 0 marks a channel without a voice.
    channelVoices.assign(kChannels, 0);
    chunks.assign(assets->Clips().size(), nullptr);
    failedClips.assign(assets->Clips().size(), false);
    return true;
}

std::string MixerAudio::DriverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name != nullptr ? name : "";
}

// Null for id 0, an id past the table or a clip that failed before. The chunk stays owned by
// `chunks`; callers must not free it.
Mix_Chunk* MixerAudio::Chunk(engine::ClipId clip) {
    if (clip == 0 || clip > chunks.size()) return nullptr;
    size_t index = clip - 1;
    if (chunks[index] == nullptr && !failedClips[index]) {
        const engine::Clip* info = assets->FindClip(clip);
        std::filesystem::path path = folder / info->file;
        chunks[index] = Mix_LoadWAV(path.c_str());
        if (chunks[index] == nullptr) {
            // Said once; the engine still times the clip, so the game carries on.
            spdlog::error("The sound {} cannot be played: {}", path.string(), Mix_GetError());
            failedClips[index] = true;
        }
    }
    return chunks[index];
}

// Clearing streamVoice as well makes later calls with the old voice miss the next stream.
void MixerAudio::StopStream() {
    if (stream == nullptr) return;
    Mix_HaltMusic();
    Mix_FreeMusic(stream);
    stream = nullptr;
    streamVoice = 0;
}

void MixerAudio::PlayStreamed(const engine::Clip& clip, engine::VoiceId voice, float volume, bool loop) {
    StopStream();
    const std::filesystem::path path = folder / clip.file;
    stream = Mix_LoadMUS(path.c_str());
    // Mix_PlayMusic counts plays, so 1 is once, while Mix_PlayChannel in Play counts repeats, so 0
    // is once. For both, -1 loops endlessly.
    if (stream == nullptr || Mix_PlayMusic(stream, loop ? -1 : 1) != 0) {
        spdlog::error("The sound {} cannot be played: {}", path.string(), Mix_GetError());
        if (stream != nullptr) Mix_FreeMusic(stream);
        stream = nullptr;
        return;
    }
    Mix_VolumeMusic(MixerVolume(volume));
    streamVoice = voice;
}

engine::VoiceId MixerAudio::Play(engine::ClipId clip, float volume, bool loop) {
    engine::VoiceId voice = nextVoice++;
    if (!open) return voice;
    const engine::Clip* info = clip != 0 && clip <= chunks.size() ? assets->FindClip(clip) : nullptr;
    if (info != nullptr && info->seconds > kStreamedSeconds) {
        if (!failedClips[clip - 1]) PlayStreamed(*info, voice, volume, loop);
        // A null stream here means that the clip could not start, now or earlier. A clip already
        // marked as failed leaves the running stream alone.
        if (stream == nullptr) failedClips[clip - 1] = true;
        return voice;
    }
    Mix_Chunk* chunk = Chunk(clip);
    if (chunk == nullptr) return voice;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return voice;  // every channel busy: this one goes unheard
    Mix_Volume(channel, MixerVolume(volume));
    channelVoices[static_cast<size_t>(channel)] = voice;
    return voice;
}

int MixerAudio::ChannelOf(engine::VoiceId voice) const {
    for (size_t channel = 0; channel < channelVoices.size(); ++channel) {
        if (channelVoices[channel] == voice) {
            // A clip that ends by itself leaves its voice id in channelVoices, so the mixer has to
            // confirm that the channel is still in use. A paused channel counts as playing.
            return Mix_Playing(static_cast<int>(channel)) != 0 ? static_cast<int>(channel) : -1;
        }
    }
    return -1;
}

void MixerAudio::SetVolume(engine::VoiceId voice, float volume) {
    // streamVoice is 0 while nothing streams, so voice 0 must not count as a match.
    if (voice != 0 && voice == streamVoice) Mix_VolumeMusic(MixerVolume(volume));
    if (int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

void MixerAudio::Stop(engine::VoiceId voice) {
    if (voice != 0 && voice == streamVoice) StopStream();
    if (int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        channelVoices[static_cast<size_t>(channel)] = 0;
    }
}

void MixerAudio::PauseAll(bool paused) {
    if (!open) return;
    if (paused) {
        // Channel -1 means all channels; music is not among them and needs its own call.
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

}  // namespace host
