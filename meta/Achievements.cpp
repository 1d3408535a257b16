/*
 * Turns reports from play into unlocks and stored progress. Initialize fills `results`, the
 * percentage per key that UnlockOnce consults, and the event methods raise counters that either
 * unlock on the spot or wait for OnLevelCompleted. An unlock goes through UnlockOnce to Unlock,
 * which records and saves it, then either reports it to the game services or starts Banner, which
 * moves the rectangle that OnGui draws. The current tracker is kept in a service of the engine,
 * and platform answers come back to the main thread through OnMain.
 */
#include "meta/Achievements.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

#include "engine/Engine.h"
#include "engine/GameServices.h"
#include "engine/Gui.h"
#include "engine/Preferences.h"
#include "engine/Util.h"
#include "levels/LevelFactory.h"
#include "meta/SoundManager.h"

namespace meta {

namespace {

struct CurrentTracker {
    engine::Ref<Achievements> instance;
    /// Taken by the first tracker of a run, and kept even once it is gone.
    bool isInit = false;
};

// The float goals meet float counters or totals. Whole numbers of this size are exact in a float,
// so a counter stepping by one does land on its goal under ==.
constexpr float StarNewBieCount = 500;
constexpr float StarHunterCount = 1000;
constexpr float StarChampionCount = 1500;
constexpr float IceCrasherGoal = 100;
constexpr float IceSmasherGoal = 500;
constexpr int RubyCreateGoal = 5;
constexpr float JuiceManiacGoal = 100;
constexpr float JuiceSqueezerGoal = 100;
constexpr int ComboIdolGoal = 35;
constexpr float GhostBustGoal = 200;
constexpr float EarlyBirdGoal = 50000;
constexpr float SmartMatcherGoal = 75000;
constexpr float TopRankerGoal = 150000;
constexpr float RockStarGoal = 250000;
constexpr float ScoreLegend = 500000;

// The top is a share of the screen height, the width and resting place are shares of its width: on
// a screen 1000 wide the banner is 900 wide and rests at x = 50.
constexpr float kBannerTopShare = 0.05f;
constexpr float kBannerWidthShare = 0.9f;
constexpr float kBannerRestShare = 0.05f;
constexpr double kBannerHoldSeconds = 2;

/// The achievements whose progress is all or nothing, and so is stored as 0 or 100.
bool AllOrNothing(std::string_view key) {
    // The five keys named here get their percentage from a count instead: the star total for three
    // of them, a stored running count for the other two.
    return key != "StarNewbie" && key != "StarHunter" && key != "StarChampion" && key != "IceSmasher" &&
           key != "GhostBuster";
}

// 250 of a goal of 500 gives 50; 620 of 500 is held at 100. The goal must not be zero.
float Percent(float count, float goal) {
    return std::clamp(count * 100 / goal, 0.0f, 100.0f);
}

float TotalStars() {
    return static_cast<float>(levels::LevelFactory::Get().getTotalStars());
}

/// A platform answer, run on the main thread for the tracker while it lives. The queue goes with the engine,
/// so an answer that comes later is dropped.
std::function<void(bool)> OnMain(engine::Ref<Achievements> tracker, std::function<void(bool)> then) {
    // The callback shares ownership of the queue, so a late answer still has a queue to post to
    // and need not look up the engine.
    std::shared_ptr<engine::MainThreadQueue> queue = engine::Engine::Current().MainThread();
    return [queue, tracker, then = std::move(then)](bool success) {
        queue->Post(tracker, [then, success] { then(success); });
    };
}

// For reports whose outcome changes nothing here.
void Ignore(bool /*success*/) {}

}  // namespace

Achievements* Achievements::getInstance() {
    return engine::Engine::Current().Service<CurrentTracker>().instance.Get();
}

void Achievements::OnCreate() {
    engine::Engine& game = engine::Engine::Current();
    CurrentTracker& slot = game.Service<CurrentTracker>();
    // `isInit` turns a copy away even when the reference is empty, so a run has one tracker at
    // most. The return keeps the rejected copy from taking the slot.
    if (slot.instance || slot.isInit) {
        GetObject().Destroy();
        return;
    }
    slot.isInit = true;
    slot.instance = engine::Ref<Achievements>(this);
    GetObject().KeepAcrossLoads();
    DrawGuiAtDepth(-100);  // over every screen and dialog

    const float w = engine::Gui::ScreenWidth();
    const float h = engine::Gui::ScreenHeight();
    const engine::Picture* banner = game.GetAssets().FindPicture(NotificationTexture);
    // The fallback covers a missing picture and avoids dividing by a zero width. On a screen 1000
    // wide it gives a banner of 900 by 225.
    const float aspect = banner && banner->sizePixels.x > 0 ? banner->sizePixels.y / banner->sizePixels.x : 0.25f;
    notificationRect = {-w, kBannerTopShare * h, kBannerWidthShare * w, kBannerWidthShare * w * aspect};

    // Signs in at start-up only if an earlier sign-in stored "yes". A failure stores "no", so
    // later starts stay quiet until SignInAndThen succeeds again.
    if (OnIPhone() && game.Prefs().GetString(kSignedInKey, "no") == "yes") {
        if (engine::IGameServices* services = engine::CurrentGameServices()) {
            services->Authenticate(OnMain(*this, [](bool success) {
                if (success) return;
                engine::Preferences& prefs = engine::Engine::Current().Prefs();
                prefs.SetString(kSignedInKey, "no");
                prefs.Save();
            }));
        }
    }
}

bool Achievements::OnIPhone() const {
    return engine::Engine::Current().GetPlatform().facts.platform == engine::PlatformKind::IPhone;
}

void Achievements::Initialize() {
    // A second pass would replace the running counts with the stored ones and lose what was
    // counted since they were last written.
    if (IsInitCalled) return;
    IsInitCalled = true;
    const engine::Preferences& prefs = engine::Engine::Current().Prefs();
    results.clear();
    for (std::string_view key : AchivementKeys) {
        if (AllOrNothing(key)) results[std::string(key)] = prefs.GetFloat(StoredKey(key), 0);
    }
    // Star progress is worked out afresh from the total: 600 stars give 100, 60 and 40 percent.
    const float stars = TotalStars();
    SetPercent("StarNewbie", stars, StarNewBieCount);
    SetPercent("StarHunter", stars, StarHunterCount);
    SetPercent("StarChampion", stars, StarChampionCount);
    // The preference holds the raw count, not a percentage: 125 stored loads as 25 percent of 500.
    LevelAngryIceCrashCount = prefs.GetFloat(StoredKey("IceSmasher"), 0);
    SetPercent("IceSmasher", LevelAngryIceCrashCount, IceSmasherGoal);
    LevelGhostBustCount = prefs.GetFloat(StoredKey("GhostBuster"), 0);
    SetPercent("GhostBuster", LevelGhostBustCount, GhostBustGoal);
}

void Achievements::SetPercent(std::string_view key, float count, float goal) {
    results.insert_or_assign(std::string(key), Percent(count, goal));
}

float Achievements::GetAchivementStatus(std::string_view key) const {
    // The map's transparent comparison lets the view be looked up without building a string.
    auto found = results.find(key);
    return found == results.end() ? 0 : found->second;
}

void Achievements::OnLevelLoad() {
    LevelRubyCreate = 0;
    LevelBoostUseCount = 0;
    LevelIceCrashCount = 0;
    LevelJuiceCreatedCount = 0;
    LevelJugsCreatedCount = 0;
}

void Achievements::OnRubyCreate() {
    // Equality asks for the unlock once per level, at the fifth ruby; later rubies only raise the
    // count.
    if (++LevelRubyCreate == RubyCreateGoal) UnlockOnce("RubyMaster");
}

void Achievements::OnJuiceCreate() {
    if (++LevelJuiceCreatedCount == JuiceManiacGoal) UnlockOnce("JuiceManiac");
}

void Achievements::OnJugCreate() {
    if (++LevelJugsCreatedCount == JuiceSqueezerGoal) UnlockOnce("FruitSqueezer");
}

void Achievements::OnComboCreate(int comboCount) {
    // Only a report of exactly 35 unlocks; 34 or 36 does nothing.
    if (comboCount == ComboIdolGoal) UnlockOnce("ComboIdol");
}

void Achievements::OnIceCrash(bool angry) {
    if (angry) {
        // Angry ice is only counted here; its goal is checked in OnLevelCompleted, as is that of
        // the ghosts.
        ++LevelAngryIceCrashCount;
    } else if (++LevelIceCrashCount == IceCrasherGoal) {
        UnlockOnce("IceCrasher");
    }
}

void Achievements::OnBoostUse() {
    if (++LevelBoostUseCount == kBoostGoal) UnlockOnce("BoostRoller");
}

void Achievements::OnGhostBust() {
    ++LevelGhostBustCount;
}

// Reads the counters of the level just played, so it must run before OnLevelLoad clears them. The
// star total comes from LevelFactory, so this level's stars count only if they are already
// recorded there.
void Achievements::OnLevelCompleted(int /*LevelNumber*/, int Score, int /*Stars*/, int movesLeft, int SecondsLeft) {
    const float stars = TotalStars();
    if (OnIPhone()) {
        engine::IGameServices* services = engine::CurrentGameServices();
        if (services && services->IsAuthenticated())
            services->ReportScore(static_cast<std::int64_t>(stars), kStarsLeaderboard, Ignore);
    }
    if (stars >= StarNewBieCount) UnlockOnce("StarNewbie");
    if (stars >= StarHunterCount) UnlockOnce("StarHunter");
    if (stars >= StarChampionCount) UnlockOnce("StarChampion");
    // The lower bound keeps out the -1 of a level without a time limit; 0, 1 and 2 seconds
    // qualify.
    if (SecondsLeft >= 0 && SecondsLeft <= 2) UnlockOnce("LateRunner");
    if (movesLeft == 0) UnlockOnce("MatchHero");
    if (LevelRubyCreate == 0 && LevelJuiceCreatedCount == 0 && LevelJugsCreatedCount == 0) UnlockOnce("EasyRunner");
    const auto score = static_cast<float>(Score);
    // One score can pass several goals: 160000 meets the first three in a single call. Each unlock
    // overwrites the banner's title, so the last one is what shows.
    if (score >= EarlyBirdGoal) UnlockOnce("EarlyBird");
    if (score >= SmartMatcherGoal) UnlockOnce("SmartMatcher");
    if (score >= TopRankerGoal) UnlockOnce("TopRanker");
    if (score >= RockStarGoal) UnlockOnce("RockStar");
    if (score >= ScoreLegend) UnlockOnce("ScoreLegend");

    // The two running counts are written here without a save: the save of the result just before carried
    // the progress, and the next save of any kind carries these.
    engine::Preferences& prefs = engine::Engine::Current().Prefs();
    // Below the goal, 150 ghosts are recorded as 75 percent and stored as 150. Once it is unlocked
    // nothing more is written here, and the count that Unlock stored is already enough to load as
    // 100 percent.
    if (LevelGhostBustCount >= GhostBustGoal) {
        UnlockOnce("GhostBuster");
    } else {
        SetPercent("GhostBuster", LevelGhostBustCount, GhostBustGoal);
        prefs.SetFloat(StoredKey("GhostBuster"), LevelGhostBustCount);
    }
    if (LevelAngryIceCrashCount >= IceSmasherGoal) {
        UnlockOnce("IceSmasher");
    } else {
        SetPercent("IceSmasher", LevelAngryIceCrashCount, IceSmasherGoal);
        prefs.SetFloat(StoredKey("IceSmasher"), LevelAngryIceCrashCount);
    }
    // Must follow the unlock checks above. Written earlier, a goal just met would already read 100
    // and UnlockOnce would skip its save and announcement.
    SetPercent("StarNewbie", stars, StarNewBieCount);
    SetPercent("StarHunter", stars, StarHunterCount);
    SetPercent("StarChampion", stars, StarChampionCount);
}

void Achievements::OnLevelFailed(int LevelNumber) {
    if (LevelNumber == 1) UnlockOnce("MasterOfDisaster");
}

void Achievements::UnlockOnce(std::string_view key) {
    if (GetAchivementStatus(key) < 100) Unlock(key);
}

void Achievements::Unlock(std::string_view key) {
    // Recorded first, so that a further UnlockOnce for this key stops at its check.
    results.insert_or_assign(std::string(key), 100.0f);
    engine::Engine& game = engine::Engine::Current();
    // The running counts are stored in place of the percentage: they have reached the goal, so they load
    // back as 100 percent, and counting goes on from them.
    float stored = 100;
    // A plain 100 here would load back as only 50 percent of the 200 ghosts, or 20 percent of the
    // 500 ice cubes.
    if (key == "GhostBuster") stored = LevelGhostBustCount;
    if (key == "IceSmasher") stored = LevelAngryIceCrashCount;
    game.Prefs().SetFloat(StoredKey(key), stored);
    game.Prefs().Save();
    spdlog::info("Achievement unlocked: {}", key);

    // Without a signed-in platform the unlock is still in the preferences and in `results`, from
    // which SendAllProgress can report it later. The return leaves out the sound and the banner.
    if (EnableGameCircle) {
        engine::IGameServices* services = engine::CurrentGameServices();
        if (OnIPhone() && services && services->IsAuthenticated()) services->ReportProgress(key, 100, Ignore);
        return;
    }
    currentUnlockedTitle.clear();
    for (std::size_t i = 0; i < AchivementKeys.size(); ++i) {
        if (AchivementKeys[i] != key) continue;
        // The key, name and picture lists share one index. The picture list is scene data and may
        // be shorter than the key table, hence the bounds check.
        if (i < AchivementsUnlocked.size() && game.GetAssets().FindPicture(AchivementsUnlocked[i]) != nullptr) {
            currentUnlockedTitle = AchivementNames[i];
            currentUnlockedIcon = AchivementsUnlocked[i];
        }
    }
    if (SoundManager* sound = SoundManager::current()) sound->PlayAchivementSound();
    if (!currentUnlockedIcon.empty()) Banner();
}

engine::Routine Achievements::Banner() {
    // A single routine may move the rectangle at a time; two would add their steps together and
    // clear each other's flags.
    if (notificationInProgress) {
        // The running banner shows the title and icon just set.
        co_await engine::NextFrame();
        co_return;
    }
    notificationInProgress = true;
    const auto screenWidth = static_cast<int>(engine::Gui::ScreenWidth());
    // Integer division gives whole pixels per frame: a width of 1080 gives 21, and the banner
    // rests at 54. The speed therefore follows the frame rate.
    const auto step = static_cast<float>(screenWidth / 50);
    const float rest = kBannerRestShare * static_cast<float>(screenWidth);
    notificationRect.x = static_cast<float>(-screenWidth);
    showNotification = true;
    while (true) {
        notificationRect.x += step;
        if (notificationRect.x > rest) {
            // The last step can overshoot, so the banner is set exactly on its resting place.
            notificationRect.x = rest;
            break;
        }
        co_await engine::NextFrame();
    }
    co_await engine::Seconds(kBannerHoldSeconds);
    // Leaves the way it came, until a full screen width to the left, where a banner 0.9 of that
    // width is out of sight.
    while (notificationRect.x > static_cast<float>(-screenWidth)) {
        notificationRect.x -= step;
        co_await engine::NextFrame();
    }
    showNotification = false;
    notificationInProgress = false;
    co_await engine::NextFrame();
}

void Achievements::OnGui(engine::Gui& gui) {
    if (!showNotification || currentUnlockedTitle.empty() || currentUnlockedIcon.empty()) return;
    const engine::Rect r = notificationRect;
    gui.DrawTexture(r, NotificationTexture);

    engine::TextStyle caption = engine::TextStyle::Body(
        static_cast<float>(engine::Util::getFontSize(engine::Util::FontSizeMode::Small)), {0.36f, 0.22f, 0.12f, 1});
    caption.face = DescriptionFont;
    caption.vertical = engine::VerticalAlign::Middle;
    caption.shrinkToFit = true;
    // Sizes are shares of the banner, so the layout scales with it. The text boxes overlap, but
    // with middle alignment the caption centres at 0.3 of the height and the title at 0.58.
    gui.Label({r.x + 0.22f * r.width, r.y, 0.75f * r.width, 0.6f * r.height}, "You have unlocked a new achievement",
              caption);

    engine::TextStyle title =
        engine::TextStyle::Display(static_cast<float>(engine::Util::getFontSize(engine::Util::FontSizeMode::Bigger)));
    title.face = TitleFont;
    title.vertical = engine::VerticalAlign::Middle;
    title.shrinkToFit = true;
    gui.Label({r.x + 0.22f * r.width, r.y + 0.28f * r.height, 0.75f * r.width, 0.6f * r.height}, currentUnlockedTitle,
              title);

    gui.DrawTexture({r.x + 0.04f * r.width, r.y, 0.15f * r.width, r.height}, currentUnlockedIcon,
                    engine::ScaleMode::ScaleToFit);
}

void Achievements::ShowAchivements(const std::function<void(engine::Object& list)>& handOver) {
    if (!EnableGameCircle) {
        engine::Object* list = engine::Engine::Current().Instantiate(listTemplate, GetObject().Position());
        if (list != nullptr && handOver) handOver(*list);
        return;
    }
    engine::IGameServices* services = engine::CurrentGameServices();
    if (!OnIPhone() || services == nullptr) return;
    if (services->IsAuthenticated()) {
        SendAllProgress();
        services->ShowAchievements();
        return;
    }
    // Capturing `this` relies on OnMain, which ties the answer to the tracker's life.
    SignInAndThen([this] {
        SendAllProgress();
        // The services are asked for again because the answer comes later, when the earlier
        // pointer may no longer hold.
        if (engine::IGameServices* signedIn = engine::CurrentGameServices()) signedIn->ShowAchievements();
    });
}

void Achievements::ShowLeaderboards() {
    engine::IGameServices* services = engine::CurrentGameServices();
    if (!OnIPhone() || services == nullptr) return;
    if (services->IsAuthenticated()) {
        services->ShowLeaderboards();
        return;
    }
    SignInAndThen([] {
        if (engine::IGameServices* signedIn = engine::CurrentGameServices()) signedIn->ShowLeaderboards();
    });
}

void Achievements::SignInAndThen(std::function<void()> then) {
    engine::IGameServices* services = engine::CurrentGameServices();
    if (services == nullptr) return;
    services->Authenticate(OnMain(*this, [then = std::move(then)](bool success) {
        if (!success) return;
        // The wanted view opens first, then "yes" is stored so that OnCreate signs in at the next
        // start. A failed attempt leaves the stored value alone.
        then();
        engine::Preferences& prefs = engine::Engine::Current().Prefs();
        prefs.SetString(kSignedInKey, "yes");
        prefs.Save();
    }));
}

void Achievements::SendAllProgress() {
    engine::IGameServices* services = engine::CurrentGameServices();
    // `AchievementsSynced` is set only past this check, so a call before sign-in does not use up
    // the run's one transfer. Later unlocks are reported singly by Unlock.
    if (!OnIPhone() || services == nullptr || !services->IsAuthenticated() || AchievementsSynced) return;
    AchievementsSynced = true;
    for (std::string_view key : AchivementKeys) services->ReportProgress(key, GetAchivementStatus(key), Ignore);
    services->ReportScore(static_cast<std::int64_t>(TotalStars()), kStarsLeaderboard, Ignore);
}

}  // namespace meta
