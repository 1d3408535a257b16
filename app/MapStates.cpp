#include "app/ScreenStateRooms.h"
#include "levels/LevelFactory.h"
#include "screens/MapScreens.h"

namespace app {

namespace {

/// Steps from a map's opening until its first slide-in has ended and its arrows show (1.8 s).
constexpr int kArrowsUpSteps = 120;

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

/// The map's first slide-in run out and its arrows up, then a page change pressed: the picture is taken as
/// the pages slide, and a strip from here shows the slide.
std::function<void(engine::Engine&)> TurnPage(int step) {
    return [step](engine::Engine& engine) {
        if (step < 0) ReopenAt("LevelMap", 1, 47, 2)(engine);
        for (int i = 0; i < kArrowsUpSteps; ++i) engine.Step({});
        auto* map = FindOn<Menu::LevelMapGui>(engine, "LevelMap");
        if (map == nullptr) return;
        if (step > 0) {
            map->NextPage();
        } else {
            map->PreviousPage();
        }
    };
}

}  // namespace

void AddMapStates(std::vector<ScreenState>& states) {
    states.push_back({"Chapters/chapter-two-open", "Chapters", -1,
                      ReopenAt("Chapters", 1, levels::LevelFactory::Ch1Levels + 12, 3)});
    // The third page of the first chapter: the map opens on the page of the furthest level.
    states.push_back({"LevelMap/later-page", "LevelMap", -1, ReopenAt("LevelMap", 1, 47, 2)});
    states.push_back({"LevelMap/next-page", "LevelMap", -1, TurnPage(+1)});
    states.push_back({"LevelMap/previous-page", "LevelMap", -1, TurnPage(-1)});
}

}  // namespace app
