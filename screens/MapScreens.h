#pragma once

#include <array>
#include <string>

#include "engine/Gui.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "screens/ControlKit.h"
#include "screens/Paint.h"

namespace Menu {

/// The chapter select: the three chapters with the stars won in each, the ones the player has reached open.
class Chapters : public engine::Component {
public:
    static constexpr int kChapterCount = 3;

    void OnChapterClicked(int chapter);
    void OnExitToMenuClicked();
    bool ChapterOpen(int chapter) const { return chapterOpen[static_cast<std::size_t>(chapter - 1)]; }
    const std::string& StarsText(int chapter) const { return starsText[static_cast<std::size_t>(chapter - 1)]; }
    bool IsLeaving() const { return isLevelLoading; }

    // Logical screen pixels, y down; the boards' panel drops in from above.
    static constexpr engine::Rect kBack{40, 60, 150, 150};
    static constexpr engine::Rect kTitle{210, 70, 660, 130};
    static constexpr std::array<engine::Rect, kChapterCount> kCards{
        engine::Rect{70, 300, 440, 591}, engine::Rect{570, 300, 440, 591}, engine::Rect{320, 960, 440, 591}};

    /// Off, the clouds are drawn whole, also where the header and the cards hide them.
    bool clipCloudsToWhatShows = true;

    /// Each cloud drifts right by its x scale times 100 logical pixels a second, its own width in 12 to 20 s and
    /// across the sky in one to one and a half minutes, and from past x 700 comes round again from x -700.
    static constexpr std::array<float, 3> kCloudScales{0.15f, 0.2f, 0.25f};
    float CloudX(std::size_t i) const { return cloudX[i]; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnGui(engine::Gui& gui) override;

private:
    engine::Routine Leave(std::string scene);

    std::array<bool, kChapterCount> chapterOpen{true, false, false};
    std::array<std::string, kChapterCount> starsText;
    std::array<float, 3> cloudX{-300, 120, 500};
    CloudPicture cloud;                       // the three clouds are alike
    float boardsY = -engine::kLogicalHeight;  // the panel's offset from its resting place
    bool isLevelLoading = false;
};

/// The paged level map of the current chapter: twenty levels a page, open or locked, with their stars.
class LevelMapGui : public engine::Component {
public:
    static constexpr int itemsPerPage = 20;
    static constexpr int kColumns = 4;

    int pageNumber = 1;
    int totalPages = 1;
    int LevelChapterOffset = 0;

    void LoadLevel(int levelNumber);
    void NextPage();
    void PreviousPage();
    void ExitToChapters();

    /// The level that the slot at `place` (1 to 20) shows on the current page.
    int LevelAt(int place) const { return LevelChapterOffset + (pageNumber - 1) * itemsPerPage + place; }
    bool SlotOpen(int place) const;
    bool IsLeaving() const { return isLevelLoading; }
    bool PreviousShown() const { return previousShown; }
    bool NextShown() const { return nextShown; }
    /// The page's offset from its resting place, in pixels: negative to the left.
    float PageOffset() const { return levelsX; }

    // Logical screen pixels, y down.
    static constexpr engine::Rect kBack{40, 60, 150, 150};
    static constexpr engine::Rect kTitle{210, 70, 660, 130};
    static constexpr engine::Rect kPrevious{60, 1560, 170, 170};
    static constexpr engine::Rect kNext{850, 1560, 170, 170};
    static constexpr engine::Rect kPageText{290, 1590, 500, 110};
    /// Slot `place` (1 to 20) on the resting page.
    static engine::Rect SlotRect(int place);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnGui(engine::Gui& gui) override;

private:
    void OnSwipe(Kelvora::Actions action);
    void UpdateButtons();
    engine::Routine SlideIn();
    engine::Routine ChangePage(int step);
    engine::Routine StartLevel(int levelNumber);
    engine::Routine Leave();

    float levelsX = 1000;  // the page's offset from its resting place
    bool isLevelLoading = false;
    bool isSliding = true;
    bool levelsShown = true;
    bool previousShown = false;
    bool nextShown = false;
    bool loadingShown = false;
};

void BuildChaptersScene(engine::World& world);
void BuildLevelMapScene(engine::World& world);

}  // namespace Menu
