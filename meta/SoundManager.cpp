/*
 * Starts the game's sounds at the volumes held by the level store. Effects go through a small pool
 * of audio sources and fall back to a one-shot clip when none is free, while music cues take the
 * one-shot path directly. The count-up sound has a source of its own, so it never uses up a pool
 * slot. OnCreate fills all these sources from the component's own object; until then they are
 * empty.
 */
#include "meta/SoundManager.h"

#include <spdlog/spdlog.h>

#include <vector>

#include "engine/Engine.h"
#include "levels/LevelFactory.h"

namespace meta {

namespace {

struct CurrentSound {
    engine::Ref<SoundManager> instance;
};

}  // namespace

SoundManager* SoundManager::current() {
    return engine::Engine::Current().Service<CurrentSound>().instance.Get();
}

// The stored volume is out of 100, so 70 gives 0.7.
float SoundManager::SoundVolume() {
    return static_cast<float>(levels::LevelFactory::Get().SoundVolume) / 100.0f;
}

float SoundManager::MusicVolume() {
    return static_cast<float>(levels::LevelFactory::Get().MusicVolume) / 100.0f;
}

void SoundManager::OnCreate() {
    CurrentSound& slot = engine::Engine::Current().Service<CurrentSound>();
    if (slot.instance) {
        GetObject().Destroy();
        return;
    }
    slot.instance = engine::Ref<SoundManager>(this);
    const std::vector<engine::AudioSource*> sources = GetObject().GetAll<engine::AudioSource>();
    if (sources.size() < 1 + _2dAudioSounds.size())
        spdlog::error("The sound service has {} audio sources where it needs five; the missing ones stay silent",
                      sources.size());
    if (!sources.empty()) _scoreSound = engine::Ref<engine::AudioSource>(sources[0]);
    // Shifted by one because sources[0] belongs to the count-up. With three sources, slots 0 and 1
    // take sources 1 and 2, and slots 2 and 3 stay empty.
    for (std::size_t i = 0; i < _2dAudioSounds.size() && i + 1 < sources.size(); ++i)
        _2dAudioSounds[i] = engine::Ref<engine::AudioSource>(sources[i + 1]);
    GetObject().KeepAcrossLoads();
}

void SoundManager::PlaySound(engine::ClipId clip) {
    for (const engine::Ref<engine::AudioSource>& slot : _2dAudioSounds) {
        engine::AudioSource* source = slot.Get();
        // An empty slot is passed over just like a busy one, so a short pool still works.
        if (source == nullptr || source->IsPlaying()) continue;
        PlayOnAudioSource(clip, *source);
        return;
    }
    // With no free source the effect plays at this object's position, so it overlaps the running
    // ones instead of cutting one off.
    PlaySound(clip, GetObject().Position());
}

void SoundManager::PlaySound(engine::ClipId clip, engine::Vec3 position) {
    if (clip != 0) engine::PlayClipAtPoint(clip, position, SoundVolume());
}

void SoundManager::PlayMusic(engine::ClipId clip) {
    PlayMusic(clip, GetObject().Position());
}

void SoundManager::PlayMusic(engine::ClipId clip, engine::Vec3 position) {
    if (clip != 0) engine::PlayClipAtPoint(clip, position, MusicVolume());
}

void SoundManager::PlayScoreSound(bool play) {
    engine::AudioSource* source = _scoreSound.Get();
    if (source == nullptr) return;
    if (play) {
        // Set even while the sound is playing, so a repeated call updates the loudness without
        // restarting the clip.
        source->SetVolume(SoundVolume());
        if (!source->IsPlaying()) source->Play();
    } else if (source->IsPlaying()) {
        source->Stop();
    }
}

void SoundManager::PlayOnAudioSource(engine::ClipId clip, engine::AudioSource& source) {
    // Returns before the source is touched, so it keeps its previous clip.
    if (clip == 0) return;
    source.clip = clip;
    source.SetVolume(SoundVolume());
    source.Play();
}

}  // namespace meta
