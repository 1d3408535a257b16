#pragma once

#include <array>
#include <string_view>

#include "engine/Gui.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "meta/Achievements.h"

namespace Menu {

class MenuGui;

/// The twenty achievements over the main menu: a dimmed screen, a wooden board, and on it a scrolling list of
/// one row an achievement (medallion, name, a description that reads as a goal while locked and as a record
/// once unlocked, and the percentage of those with measurable progress). The main menu takes no clicks while
/// it is open; closing it hands them back.
class GuiAchievements : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "GuiAchievements";
    /// The board's height over its width; the close mark sits at its top right.
    static constexpr float kBoardAspect = 1.52f;

    static constexpr std::array<std::string_view, meta::Achievements::kCount> LockedLabels = {
        "Create 5 rubies in a level",
        "Collect 500 stars",
        "Collect 1000 stars",
        "Collect 1500 stars",
        "Crash 100 ice cubes in a level",
        "Smash 500 angry ice cubes",
        "Create 100 juices in a level",
        "Create 100 jugs in a level",
        "Fail level 1",
        "Bust 200 ghosts",
        "Make 35 combo matches with a move",
        "Finish a level with less than 2 seconds left",
        "Finish a level with no moves left",
        "Use 5 ruby boosters in a level",
        "Make no specials in a level",
        "Score 50,000 points in a level",
        "Score 75,000 points in a level",
        "Score 150,000 points in a level",
        "Score 250,000 points in a level",
        "Score 500,000 points in a level"};
    static constexpr std::array<std::string_view, meta::Achievements::kCount> UnLockedLabels = {
        "Created 5 rubies in a level",
        "500 stars collected",
        "1000 stars collected",
        "1500 stars collected",
        "100 ice cubes crashed",
        "500 angry ice cubes smashed",
        "100 juices created",
        "100 jugs created",
        "Level 1 failed",
        "200 ghosts busted",
        "made 35 combo matches",
        "Cleared a level with 2 seconds left",
        "Cleared a level with no moves left",
        "5 ruby boosters used in a level",
        "Cleared a level without specials",
        "Scored 50,000 points in a level",
        "Scored 75,000 points in a level",
        "Scored 150,000 points in a level",
        "Scored 250,000 points in a level",
        "Scored 500,000 points in a level"};
    /// The medallions' picture names in table order; locked ones add "-locked".
    static constexpr std::array<std::string_view, meta::Achievements::kCount> IconNames = {
        "achievements/ruby-master",   "achievements/star-newbie",    "achievements/star-hunter",
        "achievements/star-champion", "achievements/ice-crasher",    "achievements/ice-smasher",
        "achievements/juice-maniac",  "achievements/fruit-squeezer", "achievements/master-of-disaster",
        "achievements/ghost-buster",  "achievements/combo-idol",     "achievements/late-runner",
        "achievements/match-hero",    "achievements/boost-roller",   "achievements/easy-runner",
        "achievements/early-bird",    "achievements/smart-matcher",  "achievements/top-ranker",
        "achievements/rock-star",     "achievements/score-legend"};

    /// The main menu to hand control back to; set by the maker.
    engine::Ref<MenuGui> parentMenu;
    /// Draws nothing while set.
    bool Paused = false;

    void CloseThis();

    // Read by tests and the wiring of the snapshot states.
    engine::Rect BoardRect() const { return backgroundRect; }
    engine::Rect CloseButton() const;
    float ScrollOffset() const { return yPosition; }
    float LowestOffset() const { return -itemHeight * (meta::Achievements::kCount + 1); }
    float Fling() const { return LastPush; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnGui(engine::Gui& gui) override;

private:
    void DrawRow(engine::Gui& gui, int row, float percent) const;
    void ScrollBy(float pixels);

    engine::Ref<meta::Achievements> achivementsInstance;
    float boardWidth = 0;
    float boardHeight = 0;
    engine::Rect backgroundRect;
    float itemHeight = 0;
    float yPosition = 0;
    float ScrollSpeed = 50;
    float LastPush = 0;
};

/// Opens the achievements for the main menu: the list over it, or the platform's own view.
void ShowAchievements(MenuGui& menu);

/// Registers the list screen's template with the world.
void RegisterAchievementsList(engine::World& world);

}  // namespace Menu
