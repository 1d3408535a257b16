#pragma once

#include "engine/Gui.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "levels/LevelResult.h"

namespace Menu {

/// Stars for a counted total against the level's target: one always, two above 1.35 times the target,
/// three above 1.88 times.
int StarsFor(int totalScore, int targetScore);
/// Points for each move left: (2 x target) / (max moves + 2), three times the target on an untimed level.
int PointsPerMoveLeft(int targetScore, int maxMoves, float maxTimeLimit);
/// Points for each second left: half a percent of the target, one percent without a move limit.
int PointsPerSecondLeft(int targetScore, int maxMoves);
/// Whether `candidate` replaces the stored best: none yet, more stars, or as many and a higher score.
bool IsBetterResult(const levels::LevelResult& stored, const levels::LevelResult& candidate);

/// Where the continue button leads after winning `levelNumber`: the chapters after the first and second
/// chapters' last levels, the level map otherwise.
const char* SceneAfterWin(int levelNumber);

/// The dialog of a won level: the board drops in, the score counts up with the bonuses for time and moves
/// left, one to three stars are stamped, a better result is saved, and the continue button leads back to
/// the level map (or to the chapters after a chapter's last level).
class GuiLevelComplete : public engine::Component {
public:
    /// The board picture's shape: a little taller than wide, so that 0.65 of the screen's height keeps it
    /// inside the screen's width.
    static constexpr float kBoardAspect = 0.92f;    // width / height
    static constexpr float kContinueAspect = 1.5f;  // only its middle two fifths take presses
    static constexpr const char* kBannerStartLevelKey = "banner-start-level";
    static constexpr const char* kInterstitialStartLevelKey = "interstitial-start-level";
    static constexpr const char* kLeaderboardKey = "leaderboard_key";

    int StarCount() const { return starCount; }
    /// The counted total, the moves-left and seconds-left bonuses included, that the stars were won with.
    int TotalScore() const { return static_cast<int>(displayScore); }
    bool CanContinue() const { return yPositionContinue == 0; }
    engine::Rect ContinueButton() const;
    void Continue();

protected:
    void OnCreate() override;
    void Update() override;
    void OnGui(engine::Gui& gui) override;

private:
    void ReachFrontier();
    engine::Routine Drop();
    engine::Routine CountUp();
    engine::Routine Stamp(int star);
    engine::Routine Leave();
    void SaveResults();

    int levelNumber = 1;
    float boardWidth = 0, boardHeight = 0, boardLeft = 0;
    float yPosition = -engine::kLogicalHeight;
    float dropSpeed = 0;
    float continueWidth = 0, continueHeight = 0;
    float yPositionContinue = 0;
    float displayScore = 0;
    bool displayClock = false;
    float displayClockSeconds = 0;
    bool displayMoves = false;
    int displayMovesCount = 0;
    bool displayStars = false;
    int starCount = 0;
    float stampSide[3] = {0, 0, 0};
    bool continueClicked = false;
};

}  // namespace Menu
