#pragma once

#include "engine/World.h"
#include "meta/Achievements.h"

namespace app {

/// Places the achievements tracker (with its banner and medallions) in the start-up scene and points the
/// board's and the creatures' play events, the progress store's cloud hook and the main menu's list at it.
/// An iPhone build reports to the platform's game services in place of the banner and the list.
meta::Achievements& AddAchievements(engine::World& world);

/// The start-up step after the progress is loaded: the tracker reads its stored progress.
void InitializeAchievements();

}  // namespace app
