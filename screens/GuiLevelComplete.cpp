/*
 * Runs the end of a won level as one chain of routines: OnCreate lays out the board and starts
 * Drop, which awaits CountUp, which awaits Stamp for each star, calls SaveResults and finally
 * slides the continue button out. The routines share no return values; they write the display
 * fields, and OnGui draws whatever those hold at that moment. The order matters, because
 * SaveResults reads the finished displayScore and starCount, and CanContinue turns true only when
 * the button's offset reaches exactly 0. Continue, reached by the button or the back key, then
 * hands over to Leave, which changes the scene. The free functions at the top hold the scoring
 * rules and need no dialog.
 */
#include "screens/GuiLevelComplete.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "board/GameManager.h"
#include "board/Level.h"
#include "engine/Engine.h"
#include "kit/ads/AdManager.h"
#include "kit/ads/FormatManagers.h"
#include "kit/analytics/EventManager.h"
#include "kit/analytics/RemoteConfig.h"
#include "kit/social/Authentication.h"
#include "levels/LevelFactory.h"
#include "meta/Achievements.h"
#include "meta/SessionManager.h"
#include "meta/SoundManager.h"
#include "screens/Paint.h"
#include "screens/RateUs.h"
#include "screens/Scenery.h"
#include "screens/Sounds.h"

namespace Menu {

using engine::Rect;
using Kelvora::Quillmere::Ads::AdManager;
using Kelvora::Quillmere::Analytics::RemoteConfig;
using levels::LevelFactory;

namespace {

constexpr double kTick = 0.01;
constexpr float kStarCentres[3] = {0.32f, 0.52f, 0.72f};

const board::Level* PlayedLevel() {
    board::GameManager* manager = board::GameManager::getInstance();
    return manager ? manager->getLevel() : nullptr;
}

void ScoreLoop(bool on) {
    if (meta::SoundManager* sound = meta::SoundManager::current()) sound->PlayScoreSound(on);
}

}  // namespace

// Both limits are strict. With a target of 1000, a total of 1300 earns one star, 1500 two and 1900
// three. A total below the target still earns one.
int StarsFor(int totalScore, int targetScore) {
    if (totalScore <= 1.35 * targetScore) return 1;
    return totalScore > 1.88 * targetScore ? 3 : 2;
}

// A limit of -1 stands for "none" in both arguments. Adding 2 keeps the divisor at 1 or more even
// then. With a target of 1000 and 30 moves, an untimed level pays 3000 / 32 = 93 a move and a
// timed one 2000 / 32 = 62, the remainder being dropped.
int PointsPerMoveLeft(int targetScore, int maxMoves, float maxTimeLimit) {
    const int pool = maxTimeLimit == -1 ? 3 * targetScore : 2 * targetScore;
    return pool / (maxMoves + 2);
}

// A target of 1000 pays 5 a second with a move limit and 10 without. Rounding down means that a
// very small target can pay nothing.
int PointsPerSecondLeft(int targetScore, int maxMoves) {
    return static_cast<int>(std::floor(targetScore * (maxMoves == -1 ? 0.01 : 0.005)));
}

// Zero stars marks a level with no stored result, so any win replaces it. An exact tie in stars
// and score returns false and leaves the stored result alone.
bool IsBetterResult(const levels::LevelResult& stored, const levels::LevelResult& candidate) {
    if (stored.stars == 0) return true;
    if (candidate.stars != stored.stars) return candidate.stars > stored.stars;
    return candidate.score > stored.score;
}

const char* SceneAfterWin(int levelNumber) {
    const bool chapterEnd =
        levelNumber == LevelFactory::Ch1Levels || levelNumber == LevelFactory::Ch1Levels + LevelFactory::Ch2Levels;
    return chapterEnd ? "Chapters" : "LevelMap";
}

void GuiLevelComplete::OnCreate() {
    MakeScreen();
    DrawGuiAtDepth(5);
    const float W = engine::kLogicalWidth;
    const float H = engine::kLogicalHeight;
    // The aspect scales the height and then the width, so a board a little taller than wide stays on screen.
    boardHeight = 0.65f * H * kBoardAspect;
    // The aspect has now been applied twice: the height is 0.598 of the screen's and the width
    // about 0.55 of the screen's height.
    boardWidth = boardHeight * kBoardAspect;
    boardLeft = (W - boardWidth) / 2;
    // Units per second of frame time. Falling one screen height at 3 x 0.598 of it a second takes
    // a little over half a second.
    dropSpeed = 3 * boardHeight;
    yPosition = -H;
    continueWidth = 0.6f * boardWidth;
    continueHeight = continueWidth / kContinueAspect;
    // Starting below zero is what holds CanContinue back; the field's default of 0 would let the
    // back key leave before anything was counted or saved.
    yPositionContinue = -continueHeight;
    // Has to come before ReachFrontier, which compares this number. With no level at hand it stays
    // 1.
    if (const board::Level* level = PlayedLevel()) levelNumber = level->getLevel();
    ReachFrontier();
    const RemoteConfig& config = RemoteConfig::Instance();
    if (LevelFactory::Get().getLastLockedLevel() >= config.GetInt(kBannerStartLevelKey, 0) &&
        !AdManager::Banner().IsShowing()) {
        AdManager::Banner().ShowBanner();
    }
    Drop();
}

// Counts a win at the furthest level only; replays of earlier levels leave the fail counter and
// the level-up event alone. The counter cleared here is the one GuiMissionFailed raises for that
// same level.
void GuiLevelComplete::ReachFrontier() {
    // Before the result is saved, so that the furthest level is still the one that was played.
    if (levelNumber != LevelFactory::Get().lastUnlockedLevel) return;
    if (meta::SessionManager* session = meta::SessionManager::current()) {
        session->LastLevelFails = 0;
        session->SaveData();
    }
    using Kelvora::Quillmere::Analytics::EventManager;
    EventManager::Instance().LogEvent(EventManager::Events::LevelUp, "level", levelNumber);
}

// The rectangle moves with both offsets. With a button 300 high and still hidden, it spans 240 to
// 120 above the board's lower edge, behind the board; once out, it spans 60 to 180 below that
// edge.
Rect GuiLevelComplete::ContinueButton() const {
    const float x = boardLeft + (boardWidth - continueWidth) / 2;
    const float y = yPosition + boardHeight + yPositionContinue;
    return {x, y + 0.2f * continueHeight, continueWidth, 0.4f * continueHeight};
}

engine::Routine GuiLevelComplete::Drop() {
    Kelvora::Quillmere::Ads::InterstitialManager& interstitial = AdManager::Interstitial();
    if (interstitial.IsLoaded() &&
        LevelFactory::Get().getLastLockedLevel() >= RemoteConfig::Instance().GetInt(kInterstitialStartLevelKey, 0)) {
        co_await engine::Seconds(0.5);
        // The board falls while the ad is up; nothing waits for it to close.
        interstitial.ShowAd();
    }
    // Read once and used for the whole fall, so a slow frame midway does not make the board jump.
    const float frameSeconds = engine::Engine::Current().Time().FrameSeconds();
    while (yPosition < 0) {
        co_await engine::Seconds(kTick);
        // The cap stops the board at exactly 0 instead of overshooting by part of a step.
        yPosition = std::min(0.0f, yPosition + dropSpeed * frameSeconds);
    }
    co_await CountUp();
}

engine::Routine GuiLevelComplete::CountUp() {
    const board::Level* level = PlayedLevel();
    if (level == nullptr) co_return;
    // Asked before SaveResults changes the stored progress, though the answer is used after the
    // stars.
    const bool rateDue = RateUs::IsDue(levelNumber);
    const int totalScoreAtStart = level->getScore();
    // Time and moves are counted down in local copies. The level keeps its own values, which
    // SaveResults reads again later.
    float secondsLeft = level->getTimeLimit();
    int movesLeft = level->getMoves();
    const int targetScore = level->getScoreGoal();
    const float secondScore = static_cast<float>(PointsPerSecondLeft(targetScore, level->getMaxMoves()));
    const float moveScore =
        static_cast<float>(PointsPerMoveLeft(targetScore, level->getMaxMoves(), level->getMaxTimeLimit()));
    const float maxTimeLimit = level->getMaxTimeLimit();
    ScoreLoop(true);
    const auto total = static_cast<float>(totalScoreAtStart);
    while (displayScore < total) {
        // A fifth of the gap plus one: for a total of 1000 the display goes 0, 201, 361.8 and so
        // on, slowing towards the end. Without the added one the steps would keep shrinking and
        // the loop would crawl instead of reaching the total.
        displayScore = std::min(total, displayScore + (total - displayScore) / 5 + 1);
        co_await engine::Seconds(kTick);
    }
    if (secondsLeft > 0 && maxTimeLimit > 0) {
        displayClock = true;
        while (secondsLeft > 0) {
            // A started second counts as a whole one: 12.4 seconds left give 13 passes, the last
            // taking 0.4 down to 0 and still paying in full.
            secondsLeft = std::max(0.0f, secondsLeft - 1);
            displayClockSeconds = secondsLeft;
            // There is no wait between the eight parts, so the screen shows the whole second's
            // points at once.
            for (int i = 0; i < 8; ++i) displayScore += secondScore / 8;
            co_await engine::Seconds(kTick);
        }
        // Cleared before the moves are shown, because OnGui gives the clock precedence in the
        // place they share.
        displayClock = false;
    }
    if (movesLeft >= 0) {
        displayMoves = true;
        displayMovesCount = movesLeft;
        while (movesLeft > 0) {
            --movesLeft;
            displayMovesCount = movesLeft;
            // Half now and half a frame later: a move worth 93 adds 46.5 twice, which makes the
            // number roll.
            displayScore += moveScore / 2;
            co_await engine::NextFrame();
            displayScore += moveScore / 2;
            co_await engine::Seconds(kTick);
        }
    }
    ScoreLoop(false);
    displayMoves = false;
    // Rounded down just as OnGui and SaveResults do, so the stars match the score that is shown
    // and stored.
    const auto totalScore = static_cast<int>(std::floor(displayScore));
    co_await engine::Seconds(0.4);

    const int stars = StarsFor(totalScore, targetScore);
    for (int s = 1; s <= stars; ++s) {
        // Raised before the stamp, since OnGui draws a star full, at its stampSide, only when its
        // index is below starCount. After the last pass it holds the final count that SaveResults
        // stores.
        starCount = s;
        displayStars = true;
        if (meta::SoundManager* sound = meta::SoundManager::current()) sound->PlaySound(sound->StarSound);
        co_await Stamp(s - 1);
    }
    SaveResults();

    if (rateDue) {
        if (engine::Object* prompt = engine::Engine::Current().Objects().Instantiate(RateUs::kTemplate, {})) {
            engine::Ref<engine::Object> watched = *prompt;
            // The button stays hidden until the prompt is gone and its reference tests false.
            co_await engine::While([watched] { return static_cast<bool>(watched); }, 0.5);
        }
    }

    if (meta::SoundManager* sound = meta::SoundManager::current()) sound->PlaySignDropSound();
    const float frameSeconds = engine::Engine::Current().Time().FrameSeconds();
    while (yPositionContinue < 0) {
        co_await engine::Seconds(kTick);
        // The cap matters here: CanContinue compares with exactly 0.
        yPositionContinue = std::min(0.0f, yPositionContinue + dropSpeed / 3 * frameSeconds);
    }
}

// Takes an index from 0 to 2. The star shrinks from 3 board widths to 0.2 of one, the same size as
// the empty stars, over fifteen steps of 0.03 seconds.
engine::Routine GuiLevelComplete::Stamp(int star) {
    for (int k = 15; k >= 1; --k) {
        stampSide[star] = boardWidth * static_cast<float>(k) * 0.2f;
        co_await engine::Seconds(0.03);
    }
}

void GuiLevelComplete::SaveResults() {
    const board::Level* level = PlayedLevel();
    LevelFactory& progress = LevelFactory::Get();
    const float timeLimit = level ? level->getTimeLimit() : -1;
    // Seconds are stored as whole ones, 12.7 as 12, and as -1 for an untimed level or when there
    // is no level.
    const levels::LevelResult result{
        levelNumber, static_cast<int>(std::floor(displayScore)), starCount,
        level && level->getMaxTimeLimit() == -1 ? -1 : static_cast<int>(std::floor(timeLimit))};
    // Tested before the save, which can move the frontier. Winning level 7 while it is the
    // furthest marks 8 for the unlock effect.
    if (levelNumber == progress.getLastLockedLevel()) progress.UnlockEffectLevel = levelNumber + 1;
    if (IsBetterResult(progress.GetLevelResult(levelNumber), result)) {
        progress.SaveLevelResult(result, true);
    }
    // After every win, better or not; a failed submission is not retried.
    Kelvora::Quillmere::Social::ISocialProvider& player = Kelvora::Quillmere::Social::Authentication::Active();
    if (player.IsLoggedIn()) {
        player.SubmitScore(progress.getTotalStars(), RemoteConfig::Instance().GetString(kLeaderboardKey, ""),
                           [](bool) {});
    }
    // The achievements hear of the win once the total of stars has gone out.
    if (meta::Achievements* achievements = meta::Achievements::getInstance()) {
        achievements->OnLevelCompleted(levelNumber, result.score, starCount, level ? level->getMoves() : -1,
                                       result.seconds);
    }
    spdlog::info("Level {} won with {} stars and {} points", levelNumber, starCount, result.score);
}

// The button and the back key both end here. The flag lets one Leave start, however many presses
// arrive during its half-second wait.
void GuiLevelComplete::Continue() {
    if (!CanContinue() || continueClicked) return;
    continueClicked = true;
    PlayClick();
    Leave();
}

engine::Routine GuiLevelComplete::Leave() {
    co_await engine::Seconds(0.5);
    if (board::GameManager* manager = board::GameManager::getInstance()) manager->Kill();
    // The scene is chosen from the number kept in this dialog, so it does not depend on the
    // manager after Kill.
    engine::Engine::Current().LoadScene(SceneAfterWin(levelNumber));
}

void GuiLevelComplete::Update() {
    if (EscapeIsBack() && BackPressed()) Continue();
}

// The veil's strength follows the fall: 0 with the board a full screen up, 0.5 halfway, 1 once
// landed.
void GuiLevelComplete::OnGui(engine::Gui& gui) {
    // The board falls from a screen's height above.
    DrawVeil(gui, 1 + yPosition / engine::kLogicalHeight);

    // The continue button first, so that it slides out from under the board; its face is the part that
    // takes presses.
    const bool clicked = PictureButton(gui, ContinueButton(), "Continue", "green", 72);

    const Rect board{boardLeft, yPosition, boardWidth, boardHeight};
    DrawPanel(gui, board, 0.2f * boardHeight);
    Title(gui, {board.x + 40, board.y + 0.03f * boardHeight, board.width - 80, 0.14f * boardHeight},
          "Level " + std::to_string(levelNumber), 100);
    Title(gui, {board.x + 40, board.y + 0.24f * boardHeight, board.width - 80, 0.12f * boardHeight}, "Well done!", 80,
          {1.0f, 0.80f, 0.25f, 1});

    const auto fontPixels = std::floor(boardHeight / 20);
    engine::TextStyle text = engine::TextStyle::Display(fontPixels, kInk);
    text.outlinePixels = 0;
    text.vertical = engine::VerticalAlign::Middle;
    text.shrinkToFit = true;
    gui.Label({board.x + 0.15f * board.width, board.y + 0.72f * boardHeight, 0.75f * board.width, 0.16f * boardHeight},
              "Score: " + std::to_string(static_cast<int>(std::floor(displayScore))), text);
    const Rect icon{board.x + 0.3f * board.width, board.y + 0.5f * boardHeight, 0.2f * board.width, 0.2f * boardHeight};
    const Rect beside = Moved(icon, 0.3f * board.width, 0);
    if (displayClock) {
        Picture(gui, icon, "ui/clock", engine::ScaleMode::ScaleToFit);
        gui.Label(beside, LevelFactory::FormatTime(displayClockSeconds), text);
    } else if (displayMoves) {
        Picture(gui, icon, "ui/moves", engine::ScaleMode::ScaleToFit);
        gui.Label(beside, "x " + std::to_string(displayMovesCount), text);
    }
    if (displayStars) {
        for (int s = 0; s < 3; ++s) {
            // Stars not earned use the resting size, and earned ones their animated side. The
            // rectangle is built around the centre, so a shrinking star stays in place.
            const float side = s < starCount ? stampSide[s] : 0.2f * boardWidth;
            const Rect star{board.x + kStarCentres[s] * board.width - side / 2, board.y + 0.6f * boardHeight - side / 2,
                            side, side};
            Picture(gui, star, s < starCount ? "ui/star-full" : "ui/star-empty", engine::ScaleMode::ScaleToFit);
        }
    }
    // Acted on after all drawing, so the state does not change partway through a pass.
    if (clicked) Continue();
}

}  // namespace Menu
