#pragma once

#include <string>
#include <string_view>

#include "engine/Preferences.h"
#include "levels/LevelFactory.h"

namespace Menu {

/// The player's rubies and level records as the one text kept in the cloud: "ruby:R;" and then
/// "levelN:RECORD;" for each level with a star, in level order, RECORD being the stored "level-N" as it is.
std::string WriteCloudText(const levels::LevelFactory& progress, const engine::Preferences& prefs);

/// Puts a loaded cloud text over this device's progress: a higher ruby count is taken, each level record
/// replaces the local one, and the frontier becomes the highest level read plus one. Items without ":", with
/// a level outside the game's or with a record that does not read as one are skipped. A text with no valid
/// item changes nothing and is refused (false). The progress is then reloaded and the store saved.
bool ApplyCloudText(std::string_view text, levels::LevelFactory& progress, engine::Preferences& prefs);

}  // namespace Menu
