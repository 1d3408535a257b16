/*
 * Plays three effects through the current sound service; with none running a call does nothing, so
 * callers need no check of their own.
 */
#include "screens/Sounds.h"

#include "meta/SoundManager.h"

namespace Menu {

void PlayClick() {
    if (meta::SoundManager* sound = meta::SoundManager::current()) sound->PlayClickSound();
}

void PlayBoardDrop() {
    if (meta::SoundManager* sound = meta::SoundManager::current()) sound->PlayBoardDropSound();
}

void PlaySwish() {
    if (meta::SoundManager* sound = meta::SoundManager::current()) sound->PlaySound(sound->SwishSound);
}

}  // namespace Menu
