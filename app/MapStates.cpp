#include "app/ScreenStateRooms.h"
#include "levels/LevelFactory.h"

namespace app {

namespace {

/// Progress up to `frontier` (every level before it won with `stars`), then `scene` opened over it afresh.
std::function<void(engine::Engine&)> ReopenAt(std::string scene, int chapter, int frontier, int stars) {
    return [scene = std::move(scene), chapter, frontier, stars](engine::Engine& engine) {
        levels::LevelFactory& progress = levels::LevelFactory::Get();
        progress.LoadGameData();
        for (int level = 1; level < frontier; ++level) progress.SaveLevelResult({level, 5000, stars, -1}, false);
        progress.lastUnlockedLevel = frontier;
        progress.CurrentChapter = chapter;
        engine.LoadScene(scene);
    };
}

}  // namespace

void AddMapStates(std::vector<ScreenState>& states) {
    states.push_back({"Chapters/chapter-two-open", "Chapters", -1,
                      ReopenAt("Chapters", 1, levels::LevelFactory::Ch1Levels + 12, 3)});
    // The third page of the first chapter: the map opens on the page of the furthest level.
    states.push_back({"LevelMap/later-page", "LevelMap", -1, ReopenAt("LevelMap", 1, 47, 2)});
}

}  // namespace app
