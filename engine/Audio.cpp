/*
 * Plays clips through the host's audio out while judging by logic time whether they still sound.
 * Play stops the previous voice, notes when the clip will end and starts a new voice; Stop and
 * SetVolume touch a voice only while IsPlaying holds.
 */
#include "engine/Audio.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/Assets.h"
#include "engine/Engine.h"

namespace engine {

void AudioSource::SetClip(std::string_view name) {
    const Clip* found = Engine::Current().GetAssets().FindClip(name);
    if (!found) spdlog::error("No sound clip named \"{}\" in the assets", name);
    clip = found ? found->id : 0;
}

void AudioSource::Play() {
    Engine& engine = Engine::Current();
    Stop();
    if (clip == 0) return;
    const Clip* found = engine.GetAssets().FindClip(clip);
    playing = true;
    // Kept apart from loop, so changing loop midway does not alter when this voice counts as
    // finished.
    playingLooped = loop;
    // A clip that is not in the table gets length 0 and, unless looped, counts as finished at
    // once.
    endsAtSeconds = engine.Time().FixedSeconds() + (found ? found->seconds : 0);
    if (IAudioOut* out = engine.GetPlatform().audio) voice = out->Play(clip, std::clamp(volume, 0.0f, 1.0f), loop);
}

void AudioSource::Stop() {
    if (!playing) return;
    // A clip that has played out needs no stop; its voice may already belong to another sound.
    const bool sounding = IsPlaying();
    // Cleared only after IsPlaying was asked, since that answers false without this flag.
    playing = false;
    if (sounding && voice != 0) {
        if (IAudioOut* out = Engine::Current().GetPlatform().audio) out->Stop(voice);
    }
    voice = 0;
}

bool AudioSource::IsPlaying() const {
    if (!playing || !Engine::Exists()) return false;
    return playingLooped || Engine::Current().Time().FixedSeconds() < endsAtSeconds;
}

void AudioSource::SetVolume(float value) {
    volume = value;
    if (voice != 0 && IsPlaying()) {
        if (IAudioOut* out = Engine::Current().GetPlatform().audio)
            out->SetVolume(voice, std::clamp(value, 0.0f, 1.0f));
    }
}

void PlayClipAtPoint(ClipId clip, Vec3 position, float volume) {
    if (clip == 0) return;
    if (IAudioOut* out = Engine::Current().GetPlatform().audio) out->Play(clip, std::clamp(volume, 0.0f, 1.0f), false);
}

}  // namespace engine
