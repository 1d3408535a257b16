#pragma once

#include <memory>
#include <string>

#include "board/Level.h"

namespace board::services {

// The board's calls into the saved progress, the catalogue, the session counters and the sound service,
// gathered here so that the rest of the board reads as play rules.

int CurrentLevel();
int CurrentChapter();
int MaxLevels();
int LastLockedLevel();
void TakeLife();
void GiveLife();
int RubyCount();
void SetRubyCount(int rubies);
/// Writes the global state with a save.
void SaveData();
int MusicVolume();
std::unique_ptr<Level> LoadLevel(int levelNumber);
/// Minutes and seconds, two digits each.
std::string FormatTime(float seconds);
void CountGamePlay();
/// The persistent loading overlay, if there is one, is told to hide.
void HideLoadingOverlay();
/// Plays an effect clip through the sound service.
void PlayEffect(const std::string& clipName);
/// Plays a music clip once.
void PlayMusic(const std::string& clipName);
/// Plays one of the sound service's own effects, named by the service's wrapper.
void PlayNamed(int serviceSound);

}  // namespace board::services
