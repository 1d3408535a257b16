/*
 * Connects the board to the services around it through free functions that keep no changing state
 * of their own. Level numbers, lives, rubies and volumes are read and written directly in the
 * LevelFactory, and SaveData is a separate call after a change. The session, loading overlay and
 * sound manager may be absent: calls that need them then do nothing, except that clips played by
 * name fall back to a one-shot.
 */
#include "board/Services.h"

#include <spdlog/spdlog.h>

#include <string>

#include "board/BoardHooks.h"
#include "board/GameManager.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "levels/LevelFactory.h"
#include "levels/Loading.h"
#include "meta/SessionManager.h"
#include "meta/SoundManager.h"

namespace board::services {

namespace {

levels::LevelFactory& Factory() {
    return levels::LevelFactory::Get();
}

/// The clip of a name, or 0 when the assets have none: such a sound is not played.
engine::ClipId ClipNamed(const std::string& name) {
    if (name.empty()) return 0;
    const engine::Clip* clip = engine::Engine::Current().GetAssets().FindClip(name);
    return clip ? clip->id : 0;
}

/// Without the sound service (a board on its own) a clip plays as a one-shot.
void OneShot(engine::ClipId clip, int volumePercent) {
    engine::Vec3 at;
    if (GameManager* m = GameManager::getInstance()) at = m->GetObject().Position();
    // The percentage becomes a fraction, so 80 plays at 0.8. Without a manager the position stays
    // as Vec3 constructs it.
    engine::PlayClipAtPoint(clip, at, static_cast<float>(volumePercent) / 100);
}

}  // namespace

int CurrentLevel() {
    return Factory().CurrentLevel;
}

int CurrentChapter() {
    return Factory().CurrentChapter;
}

int MaxLevels() {
    return levels::LevelFactory::MaxLevels;
}

int LastLockedLevel() {
    return Factory().getLastLockedLevel();
}

void TakeLife() {
    Factory().lives -= 1;
}

void GiveLife() {
    Factory().lives += 1;
}

int RubyCount() {
    return Factory().RubyCount;
}

// Changes the count in the factory without saving; a caller that wants it kept follows with
// SaveData, as Refill::OnRubyClick does.
void SetRubyCount(int rubies) {
    Factory().RubyCount = rubies;
}

void SaveData() {
    Factory().SaveData();
}

int MusicVolume() {
    return Factory().MusicVolume;
}

std::unique_ptr<Level> LoadLevel(int levelNumber) {
    const BoardHooks& hooks = Hooks();
    const DifficultyPercents percents{hooks.RemoteInt("level_difficulty_moves", 0),
                                      hooks.RemoteInt("level_difficulty_time", 0)};
    std::string error;
    std::unique_ptr<Level> level = board::LoadLevel(levelNumber, percents, error);
    // A failed load is logged with its reason and still returned as null, so the caller must test
    // the result.
    if (!level) spdlog::error("Level {} cannot be played: {}", levelNumber, error);
    return level;
}

std::string FormatTime(float seconds) {
    return levels::LevelFactory::FormatTime(seconds);
}

void CountGamePlay() {
    if (meta::SessionManager* session = meta::SessionManager::current()) session->GamePlays += 1;
}

void HideLoadingOverlay() {
    if (levels::Loading* overlay = levels::Loading::getInstance()) overlay->Hide();
}

void PlayEffect(const std::string& clipName) {
    const engine::ClipId clip = ClipNamed(clipName);
    // This test precedes the choice of player, so a name without a clip stays silent on both
    // paths.
    if (clip == 0) return;
    if (meta::SoundManager* sound = meta::SoundManager::current()) {
        sound->PlaySound(clip);
    } else {
        OneShot(clip, Factory().SoundVolume);
    }
}

void PlayMusic(const std::string& clipName) {
    const engine::ClipId clip = ClipNamed(clipName);
    if (clip == 0) return;
    if (meta::SoundManager* sound = meta::SoundManager::current()) {
        sound->PlayMusic(clip);
    } else {
        // Without the sound manager, music goes through the same one-shot as an effect, but at
        // MusicVolume.
        OneShot(clip, Factory().MusicVolume);
    }
}

void PlayNamed(int serviceSound) {
    meta::SoundManager* sound = meta::SoundManager::current();
    if (sound == nullptr) return;
    using Wrapper = void (meta::SoundManager::*)();
    // The sound number is a position in this table: 0 is pop and 3 is ruby creation. Inserting or
    // reordering entries changes what existing numbers play.
    static constexpr Wrapper kWrappers[] = {
        &meta::SoundManager::PlayPopSound,          &meta::SoundManager::PlayJuiceCreateSound,
        &meta::SoundManager::PlayJugCreateSound,    &meta::SoundManager::PlayRubyCreateSound,
        &meta::SoundManager::PlayJuiceExplodeSound, &meta::SoundManager::PlayJugExplodeSound,
        &meta::SoundManager::PlayRubyExplodeSound,  &meta::SoundManager::PlayNoMatchSound,
        &meta::SoundManager::PlayFruitLandSound,    &meta::SoundManager::PlayClickSound};
    // The ten entries accept 0 to 9; -1 or 10 plays nothing instead of reading outside the table.
    if (serviceSound < 0 || serviceSound >= static_cast<int>(std::size(kWrappers))) return;
    (sound->*kWrappers[serviceSound])();
}

}  // namespace board::services
