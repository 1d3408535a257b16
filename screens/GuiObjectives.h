#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Gui.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/World.h"

namespace board {
class Level;
}

namespace Menu {

/// Up to three goals of a level in the order the objectives board lists them.
std::vector<std::string> ObjectiveTexts(const board::Level& level);

/// The board that drops in over the play scene before a level starts: the level's goals, play, back to the
/// map, and the boost offer. The board controller waits while it exists.
class GuiObjectives : public engine::Component {
public:
    enum class AdIconStatus { Default = 0, Loading = 1, Loaded = 2, Failed = 3, Skipped = 4, Success = 5 };
    static constexpr const char* kTag = "Objectives";
    static constexpr const char* kNeedBoostLevelKey = "need-boost-level";

    void PlayClicked();
    void ViewAdClicked();
    void LoadLevelMap();
    /// Shows the boost button in `status`: its label, its spinner, or gone.
    void SetStatus(AdIconStatus status);

    /// Seconds of real time the boost waits for its rewarded ad to load.
    static constexpr double kAdLoadSeconds = 10;

    /// The board shows at least one goal line, empty when the level sets no goal.
    int TaskCount() const { return std::max(1, static_cast<int>(tasks.size())); }
    const std::vector<std::string>& Tasks() const { return tasks; }
    bool BoostShown() const { return boostShown; }
    AdIconStatus BoostStatus() const { return boostStatus; }
    const std::string& BoostLabel() const { return boostLabel; }

    /// The board of `taskCount` goals, resting.
    static engine::Rect BoardRect(int taskCount);
    static engine::Rect PlayButton(int taskCount);
    static engine::Rect BackButton(int taskCount);
    static engine::Rect BoostButton(int taskCount);

protected:
    void OnCreate() override;
    void Update() override;
    void OnGui(engine::Gui& gui) override;

private:
    engine::Routine SlideUp(double delaySeconds);
    engine::Routine ShowBoostAd();
    void OnBoostAdCompleted(bool adShown, bool rewardUser);
    void DrawBoost(engine::Gui& gui, engine::Rect button, bool& clicked);

    std::vector<std::string> tasks;
    int levelNumber = 1;
    float boardY = -engine::kLogicalHeight;  // offset from the resting place
    engine::TweenId dropTween = 0;
    bool allowClick = true;
    // The offer starts shown; a status change can only take it away.
    bool boostShown = true;
    AdIconStatus boostStatus = AdIconStatus::Default;
    std::string boostLabel = "Need A Boost?";
    // The button breathes between its own size and a tenth more, except while its ad loads.
    float pulseScale = 1;
    float pulseDirection = 1;
    float spinnerDegrees = 0;
};

}  // namespace Menu
