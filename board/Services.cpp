#include "board/Services.h"

#include <string>

#include "board/BoardHooks.h"
#include "board/GameManager.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "levels/LevelFactory.h"

namespace board::services {

namespace {

levels::LevelFactory& Factory() {
    return levels::LevelFactory::Get();
}

/// The clip of a name, or 0 with the name in the log once: a sound the assets lack is a fault to fix, not
/// a silence to live with.
engine::ClipId ClipNamed(const std::string& name) {
    if (name.empty()) return 0;
    const engine::Clip* clip = engine::Engine::Current().GetAssets().FindClip(name);
    return clip ? clip->id : 0;
}

void OneShot(const std::string& clipName, int volumePercent) {
    const engine::ClipId clip = ClipNamed(clipName);
    if (clip == 0) return;
    engine::Vec3 at;
    if (GameManager* m = GameManager::getInstance()) at = m->GetObject().Position();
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

void SetRubyCount(int rubies) {
    Factory().RubyCount = rubies;
}

void SaveData() {
    Factory().SaveData();
}

int MusicVolume() {
    return Factory().MusicVolume;
}

std::optional<Level> LoadLevel(int levelNumber) {
    const BoardHooks& hooks = Hooks();
    const int failures = hooks.failuresAt ? hooks.failuresAt(levelNumber) : 0;
    std::string error;
    std::optional<levels::LevelDefinition> definition = Factory().loadLevel(levelNumber, failures, error);
    if (!definition) {
        engine::Engine::Current().GetPlatform();
        return std::nullopt;
    }
    const DifficultyPercents percents{hooks.RemoteInt("level_difficulty_moves", 0),
                                      hooks.RemoteInt("level_difficulty_time", 0)};
    return Level(*definition, percents);
}

std::string FormatTime(float seconds) {
    return levels::LevelFactory::FormatTime(seconds);
}

void CountGamePlay() {
    BoardHooks::Call(Hooks().countGamePlay);
}

void PlayEffect(const std::string& clipName) {
    OneShot(clipName, Factory().SoundVolume);
}

void PlayMusic(const std::string& clipName) {
    OneShot(clipName, Factory().MusicVolume);
}

void PlayNamed(int serviceSound) {
    static const char* const kNames[] = {"effects/pop",          "effects/juice-create",  "effects/jug-create",
                                         "effects/ruby-create",  "effects/juice-explode", "effects/jug-explode",
                                         "effects/ruby-explode", "effects/no-match",      "effects/fruit-land",
                                         "effects/click"};
    if (serviceSound < 0 || serviceSound >= static_cast<int>(std::size(kNames))) return;
    PlayEffect(kNames[serviceSound]);
}

}  // namespace board::services
