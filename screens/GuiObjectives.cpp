#include "screens/GuiObjectives.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <initializer_list>

#include "board/GameManager.h"
#include "board/Level.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "kit/ads/AdManager.h"
#include "kit/ads/FormatManagers.h"
#include "kit/analytics/RemoteConfig.h"
#include "levels/LevelFactory.h"
#include "levels/MapCodes.h"
#include "screens/Paint.h"
#include "screens/Scenery.h"
#include "screens/Sounds.h"

namespace Menu {

using engine::Rect;
using Kelvora::Quillmere::Ads::AdManager;
namespace code = levels::code;

namespace {

constexpr std::size_t kMaxTasks = 3;
constexpr float kBoardWidth = 900;

int CountCodes(const board::Level& level, std::initializer_list<int> codes) {
    int count = 0;
    for (int c : codes) count += level.getItemCountInMap(c);
    return count;
}

}  // namespace

std::vector<std::string> ObjectiveTexts(const board::Level& level) {
    std::vector<std::string> texts;
    const auto add = [&](std::string text) {
        if (texts.size() < kMaxTasks) texts.push_back(std::move(text));
    };
    const auto oneOrMany = [&](int count, const char* one, const char* many) {
        if (count > 0) add(count == 1 ? one : many);
    };
    if (level.IsScoreObjective()) add("Target Score: " + std::to_string(level.getScoreGoal()));
    if (level.GetCherriesCount() > 0) add("Save cherries");
    if (level.GetPuzzleIndex() >= 0) add("Solve The Puzzle");
    if (level.getTotalBlocks() > 0 || level.GetFanCount() > 0) add("Clear All Blocks");
    if (const int n = level.GetMaxVegetables(); n > 0) {
        add(n == 1 ? "Collect 1 Vegetable" : "Collect " + std::to_string(n) + " Vegetables");
    }
    oneOrMany(CountCodes(level, {code::Spider, code::RedBackSpider, code::Tarantula, code::RunningTarantula}),
              "Zap The Spider", "Zap Spiders");
    oneOrMany(CountCodes(level, {code::Witch, code::AngryWitch}), "Defeat The Witch", "Defeat Witches");
    oneOrMany(CountCodes(level, {code::Ghost, code::BlackGhost, code::AngryBlackGhost}), "Banish The Ghost",
              "Banish Ghosts");
    if (const int fish = level.GetLevelTargetFish(); fish > 0) add("Catch " + std::to_string(fish) + " Fish");
    oneOrMany(CountCodes(level, {code::SeaHorse}), "Stop the Seahorse", "Stop Seahorses");
    oneOrMany(CountCodes(level, {code::Crab}), "Hunt the Crab", "Hunt Crabs");
    oneOrMany(CountCodes(level, {code::PufferFish, code::BigPufferFish}), "Hunt the Pufferfish", "Hunt Pufferfish");
    return texts;
}

Rect GuiObjectives::BoardRect(int taskCount) {
    const float height = 800 + 110 * static_cast<float>(taskCount);
    // Centred in the screen above the banner's strip.
    constexpr float kBannerPixels = 170;
    return {(engine::kLogicalWidth - kBoardWidth) / 2, (engine::kLogicalHeight - kBannerPixels - height) / 2,
            kBoardWidth, height};
}

Rect GuiObjectives::PlayButton(int taskCount) {
    const Rect board = BoardRect(taskCount);
    return {board.x + 470, board.y + board.height - 250, 360, 170};
}

Rect GuiObjectives::BackButton(int taskCount) {
    const Rect board = BoardRect(taskCount);
    return {board.x + 70, board.y + board.height - 250, 360, 170};
}

Rect GuiObjectives::BoostButton(int taskCount) {
    const Rect board = BoardRect(taskCount);
    return {board.x + 150, board.y + board.height - 470, 600, 160};
}

void GuiObjectives::OnCreate() {
    MakeScreen();
    DrawGuiAtDepth(5);
    GetObject().SetTag(kTag);
    levelNumber = levels::LevelFactory::Get().CurrentLevel;
    if (board::GameManager* manager = board::GameManager::getInstance()) {
        manager->AddVideoAdRuby = false;
        if (const board::Level* level = manager->getLevel()) tasks = ObjectiveTexts(*level);
    }
    SetStatus(AdIconStatus::Default);
    PlayBoardDrop();
    engine::TweenOptions drop;
    drop.seconds = 1;
    drop.ease = engine::Ease::OutCubic;
    dropTween = engine::Engine::Current().Tweens().Value(
        engine::Ref<engine::Object>(GetObject()), [this] { return boardY; }, [this](float y) { boardY = y; }, 0.0f,
        drop);
}

void GuiObjectives::SetStatus(AdIconStatus status) {
    boostStatus = status;
    switch (status) {
        case AdIconStatus::Failed:
            boostLabel = "Try Again!";
            break;
        case AdIconStatus::Skipped:
            boostLabel = "Skipped!";
            break;
        case AdIconStatus::Success:
            boostLabel.clear();
            break;
        default:
            boostLabel = "Need A Boost?";
            break;
    }
    if (status == AdIconStatus::Loading) pulseDirection = 1;
    const int needBoostLevel = Kelvora::Quillmere::Analytics::RemoteConfig::Instance().GetInt(kNeedBoostLevelKey, 0);
    const bool offered =
        levels::LevelFactory::Get().getLastLockedLevel() >= needBoostLevel && AdManager::Instance().IsReady();
    if (status == AdIconStatus::Success || !offered) boostShown = false;
}

void GuiObjectives::PlayClicked() {
    if (!allowClick) return;
    allowClick = false;
    SlideUp(0);
}

void GuiObjectives::ViewAdClicked() {
    if (!allowClick || !boostShown) return;
    allowClick = false;
    ShowBoostAd();
}

engine::Routine GuiObjectives::ShowBoostAd() {
    Kelvora::Quillmere::Ads::RewardedManager& rewarded = AdManager::RewardedAd();
    rewarded.LoadAd();
    PlayClick();
    SetStatus(AdIconStatus::Loading);
    const engine::Engine& game = engine::Engine::Current();
    const double since = game.Time().RealSeconds();
    co_await engine::While([&rewarded, since] {
        return rewarded.IsLoading() && engine::Engine::Current().Time().RealSeconds() - since <= kAdLoadSeconds;
    });
    if (!rewarded.IsLoaded()) {
        SetStatus(AdIconStatus::Failed);
        allowClick = true;
        co_return;
    }
    // The ad outlives this dialog when the player leaves the scene under it, so its answer finds the dialog
    // by handle.
    engine::Ref<GuiObjectives> self = *this;
    rewarded.ShowAd([self](bool adShown, bool rewardUser) {
        if (GuiObjectives* dialog = self.Get()) dialog->OnBoostAdCompleted(adShown, rewardUser);
    });
}

void GuiObjectives::OnBoostAdCompleted(bool adShown, bool rewardUser) {
    if (engine::Engine::Current().Objects().FindWithTag("GameController") == nullptr) return;
    if (rewardUser) {
        if (board::GameManager* manager = board::GameManager::getInstance()) manager->AddVideoAdRuby = true;
        SlideUp(0.2);
        SetStatus(AdIconStatus::Success);
        return;
    }
    // A show that failed, even after it began, is no show: the player is asked to try again, not told they
    // skipped.
    SetStatus(adShown ? AdIconStatus::Skipped : AdIconStatus::Failed);
    allowClick = true;
}

void GuiObjectives::LoadLevelMap() {
    if (!allowClick) return;
    allowClick = false;
    PlayClick();
    if (board::GameManager* manager = board::GameManager::getInstance()) manager->Kill();
    engine::Engine::Current().LoadScene("LevelMap");
}

engine::Routine GuiObjectives::SlideUp(double delaySeconds) {
    PlayClick();
    // A press while the board still drops sends it up from where it is.
    engine::Engine::Current().Tweens().Cancel(dropTween);
    engine::TweenOptions up;
    up.seconds = 1;
    up.ease = engine::Ease::InCubic;
    up.delaySeconds = delaySeconds;
    engine::Engine::Current().Tweens().Value(
        engine::Ref<engine::Object>(GetObject()), [this] { return boardY; }, [this](float y) { boardY = y; },
        -static_cast<float>(engine::kLogicalHeight), up);
    co_await engine::Seconds(delaySeconds + 1);
    GetObject().Destroy();
}

void GuiObjectives::Update() {
    const float frameSeconds = engine::Engine::Current().Time().FrameSeconds();
    spinnerDegrees -= 200 * frameSeconds;
    if (boostStatus != AdIconStatus::Loading) {
        constexpr float kPulseSpeed = 0.3f;
        pulseScale += frameSeconds * pulseDirection * kPulseSpeed;
        if (pulseScale > 1.1f) pulseDirection = -1;
        if (pulseScale < 1.0f) pulseDirection = 1;
    }
    if (EscapeIsBack() && BackPressed()) LoadLevelMap();
}

void GuiObjectives::DrawBoost(engine::Gui& gui, Rect button, bool& clicked) {
    const engine::Vec2 centre = button.Center();
    const Rect face{centre.x - button.width * pulseScale / 2, centre.y - button.height * pulseScale / 2,
                    button.width * pulseScale, button.height * pulseScale};
    if (boostStatus == AdIconStatus::Loading) {
        // The face without its label, and a ring of dots turning on it while the ad loads.
        Picture(gui, face, "ui/button-blue");
        constexpr int kDots = 10;
        constexpr float kRadius = 42;
        for (int i = 0; i < kDots; ++i) {
            const float degrees = spinnerDegrees + 360.0f * static_cast<float>(i) / kDots;
            const float radians = degrees * 3.14159265f / 180;
            const float fade = static_cast<float>(i + 1) / kDots;
            const engine::Vec2 at{centre.x + kRadius * std::cos(radians), centre.y + kRadius * std::sin(radians)};
            const float side = 10 + 10 * fade;
            RoundedRect(gui, {at.x - side / 2, at.y - side / 2, side, side}, side / 2, {1, 1, 1, 0.25f + 0.75f * fade});
        }
        return;
    }
    clicked = PictureButton(gui, face, "", "blue", 60);
    // The ruby it promises, and the label beside it.
    Picture(gui, {face.x + 0.05f * face.width, face.y + 0.14f * face.height, 0.2f * face.width, 0.62f * face.height},
            "ui/ruby", engine::ScaleMode::ScaleToFit);
    Title(gui, {face.x + 0.25f * face.width, face.y + 0.1f * face.height, 0.7f * face.width, 0.66f * face.height},
          boostLabel, 56 * pulseScale);
}

void GuiObjectives::OnGui(engine::Gui& gui) {
    const int count = TaskCount();
    // A veil over the board behind, which also keeps presses off it.
    DrawVeil(gui, 1 + boardY / engine::kLogicalHeight);

    gui.BeginGroup({0, boardY, engine::kLogicalWidth, engine::kLogicalHeight});
    const Rect board = BoardRect(count);
    constexpr float kHeader = 190;
    DrawPanel(gui, board, kHeader);
    Title(gui, {board.x + 40, board.y + 25, board.width - 80, kHeader - 50}, "Level " + std::to_string(levelNumber),
          100);
    Title(gui, {board.x + 60, board.y + kHeader + 20, board.width - 120, 100}, "Goals", 76, {1.0f, 0.80f, 0.25f, 1});
    for (int i = 0; i < count; ++i) {
        const auto place = static_cast<std::size_t>(i);
        const Rect line{board.x + 90, board.y + kHeader + 130 + 110 * static_cast<float>(i), board.width - 180, 96};
        if (place < tasks.size()) {
            Picture(gui, {line.x, line.y + 14, 68, 68}, "ui/star-full", engine::ScaleMode::ScaleToFit);
        }
        engine::TextStyle style = engine::TextStyle::Display(58, kInk);
        style.outlinePixels = 0;
        style.vertical = engine::VerticalAlign::Middle;
        style.shrinkToFit = true;
        gui.Label(Inset(line, 90, 0, 0, 0), place < tasks.size() ? tasks[place] : std::string(), style);
    }
    const bool back = PictureButton(gui, BackButton(count), "Map", "orange", 72);
    const bool play = PictureButton(gui, PlayButton(count), "Play", "green", 84);
    bool boost = false;
    if (boostShown) DrawBoost(gui, BoostButton(count), boost);
    gui.EndGroup();
    if (boostStatus == AdIconStatus::Loading) {
        // The cover: nothing on the board takes a press while the ad loads.
        engine::PanelLook cover;
        cover.tint = {0, 0, 0, 0.25f};
        gui.Box({0, 0, engine::kLogicalWidth, engine::kLogicalHeight}, cover);
    }
    if (play) PlayClicked();
    if (back) LoadLevelMap();
    if (boost) ViewAdClicked();
}

}  // namespace Menu
