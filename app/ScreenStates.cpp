/*
 * Builds the list of screen states once, on first use, and finds entries in it by name. Plain
 * scenes come first, with level -1 and no entry, so a stage leaves the level alone and just loads
 * them.
 */
#include "app/ScreenStates.h"

#include <algorithm>

#include "app/Scenes.h"
#include "app/ScreenStateRooms.h"
#include "levels/LevelFactory.h"

namespace app {

namespace {

std::vector<ScreenState> MakeStates() {
    std::vector<ScreenState> states;
    for (const std::string& scene : SceneNames()) states.push_back({scene, scene, -1, {}});
    // Each room's dialog states follow, named "scene/state".
    AddMapStates(states);
    AddPlayStates(states);
    AddAchievementStates(states);
    AddAccountStates(states);
    return states;
}

}  // namespace

const std::vector<ScreenState>& ScreenStates() {
    static const std::vector<ScreenState> states = MakeStates();
    return states;
}

const ScreenState* FindScreenState(std::string_view name) {
    const std::vector<ScreenState>& states = ScreenStates();
    auto found = std::find_if(states.begin(), states.end(), [name](const ScreenState& s) { return s.name == name; });
    // The pointer leads into the static list, which is not changed after it is built, so it stays
    // good; an unknown name gives null.
    return found == states.end() ? nullptr : &*found;
}

void ChooseLevel(int level) {
    using levels::LevelFactory;
    LevelFactory& factory = LevelFactory::Get();
    factory.CurrentLevel = level;
    // Both bounds are inclusive: were the first two chapters 20 and 15 levels long, 20 would fall
    // in chapter 1, 21 to 35 in chapter 2 and 36 in chapter 3.
    factory.CurrentChapter = level <= LevelFactory::Ch1Levels                             ? 1
                             : level <= LevelFactory::Ch1Levels + LevelFactory::Ch2Levels ? 2
                                                                                          : 3;
}

}  // namespace app
