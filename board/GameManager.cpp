/*
 * Runs the board of the play scene: it loads a level, opens it through a timed routine, then frame
 * by frame follows the music volume, counts down the clock, passes a single touch to the swipe
 * handler, tests the win and drops pieces. GameStatus is the shared state that decides how far a
 * frame gets, while allowMove gates swipes, clock and win. Matching, refilling, building and hits
 * are handed to collaborators that hold a way back to this object. A level's ends go through
 * BeginEnd, so the first to claim it shuts out the others until LoadLevel opens the claim again.
 */
#include "board/GameManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "board/BoardBuilder.h"
#include "board/BoardHooks.h"
#include "board/BoardStatics.h"
#include "board/Effects.h"
#include "board/Fruit.h"
#include "board/Header.h"
#include "board/HitDispatch.h"
#include "board/Refill.h"
#include "board/Resolver.h"
#include "board/Services.h"
#include "board/SwipeInput.h"
#include "engine/Engine.h"
#include "engine/Gui.h"
#include "engine/Sprite.h"
#include "engine/Util.h"

namespace board {

namespace {

constexpr std::string_view kLevelMapScene = "LevelMap";

engine::Engine& E() {
    return engine::Engine::Current();
}

// Height over width, so a portrait 1080 by 1920 screen gives about 1.78. The width is raised to at
// least 1, which keeps a reported width of 0 from dividing by zero.
float ScreenAspect() {
    const engine::DeviceFacts& facts = E().GetPlatform().facts;
    const float width = std::max(1, facts.screenWidth);
    return static_cast<float>(facts.screenHeight) / width;
}

}  // namespace

// The collaborators receive a reference to a controller whose constructor has not finished, so
// their own constructors must not count on scene data or a level being there.
GameManager::GameManager()
    : swipe(std::make_unique<SwipeInput>(*this)),
      resolver(std::make_unique<Resolver>(*this)),
      refill(std::make_unique<Refill>(*this)),
      builder(std::make_unique<BoardBuilder>(*this)),
      hits(std::make_unique<HitDispatch>(*this)) {}

// Defined here and not in the header because the header merely forward-declares the collaborators,
// and unique_ptr needs their complete types to delete them.
GameManager::~GameManager() = default;

// Returned by reference so that OnCreate and getInstance can store into the shared slot as well as
// read it.
engine::Ref<GameManager>& GameManager::Instance() {
    return Statics().manager;
}

// The engine test comes first because the tag search goes through the current engine. A controller
// found by tag is stored in the slot, so later calls skip the search while it lives.
GameManager* GameManager::getInstance() {
    if (!engine::Engine::Exists()) return nullptr;
    if (GameManager* live = Instance().Get()) return live;
    if (engine::Object* o = E().Objects().FindWithTag("GameController")) {
        if (GameManager* found = o->Get<GameManager>()) {
            Instance() = found;
            return found;
        }
    }
    return nullptr;
}

void GameManager::OnCreate() {
    Instance() = this;
    MakeScreen();
    // The position in this list fixes the role: first music, second heartbeat, third fans. Sources
    // already on the object are reused and the rest added, so an object with one source gets two
    // more.
    auto sources = GetObject().GetAll<engine::AudioSource>();
    while (sources.size() < 3) sources.push_back(&GetObject().Add<engine::AudioSource>());
    music = sources[0];
    heartBeat = sources[1];
    fanLoop = sources[2];
    // A clip already set on a source wins over the one named in the sounds data. The fan source is
    // likewise set to loop here only when its clip is set here.
    if (music->clip == 0 && !sounds.Music.empty()) music->SetClip(sounds.Music);
    if (heartBeat->clip == 0 && !sounds.HeartBeat.empty()) heartBeat->SetClip(sounds.HeartBeat);
    if (fanLoop->clip == 0 && !sounds.FanLoop.empty()) {
        fanLoop->SetClip(sounds.FanLoop);
        fanLoop->loop = true;
    }
    DrawGuiAtDepth(12);
}

// The framing used here is provisional, as LoadLevel frames the camera again once it knows the
// level's size. LoadLevel comes last, after the backdrop and the volume are in place.
void GameManager::OnStart() {
    services::HideLoadingOverlay();
    FrameCamera(std::max(ScreenAspect(), 1.59f) * 4.5f, {4, 4, 0});
    if (engine::Object* backdrop = BackgroundImage.Get(); backdrop && !Backgrounds.empty()) {
        // The pick can be 0, 1 or 2, whatever the length of the list, hence the size test below:
        // with two backdrops, chapter 3 picks index 2 and the sprite keeps the picture it has.
        const std::size_t pick = BackgroundFor(services::CurrentChapter());
        if (auto* sprite = backdrop->Get<engine::SpriteRenderer>(); sprite && pick < Backgrounds.size()) {
            sprite->material.picture = Backgrounds[pick];
        }
    }
    // The service counts volume in percent and the source takes a fraction, so 40 becomes 0.4. The
    // value is kept so that Update touches the source only when the setting changes.
    MusicVolume = services::MusicVolume();
    if (engine::AudioSource* m = music.Get()) m->SetVolume(static_cast<float>(MusicVolume) / 100);
    LoadLevel(services::CurrentLevel());
}

void GameManager::FrameCamera(float orthographicSize, engine::Vec3 position) {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return;
    camera->orthographicSize = orthographicSize;
    camera->GetObject().SetPosition(position);
}

// A levelSource, when set, replaces the service entirely, even if it returns null. The caller owns
// the result.
std::unique_ptr<Level> GameManager::FetchLevel(int levelNumber) {
    if (levelSource) return levelSource(levelNumber);
    return services::LoadLevel(levelNumber);
}

// A failed load leaves the member null, so the next call tries again. The pointer returned stays
// valid only until LoadLevel puts another level in its place.
Level* GameManager::getLevel() {
    if (!level) {
        level = FetchLevel(services::CurrentLevel());
    }
    return level.get();
}

// The order matters: the old board is cleared while `level` still describes it, and the routines
// of the old level are stopped before the new one arrives, since they read `level` after their
// waits. Clearing `ended` is what lets the new level have an end of its own.
void GameManager::LoadLevel(int levelNumber) {
    services::CountGamePlay();
    // OnGui leaves the heartbeat alone once the header is hidden, so one still sounding from the
    // last level's final seconds is stopped here.
    if (engine::AudioSource* h = heartBeat.Get(); h && h->IsPlaying()) h->Stop();
    selectedFruit.Reset();
    GameStatus = Status::Init;
    services::TakeLife();
    // loadedBefore is set only after a LoadLevel has succeeded, so a level that getLevel() merely
    // fetched ahead is replaced without clearing a board.
    if (loadedBefore && level) RemoveItems(false);
    StopRoutines();
    isSwapping = false;
    ended = false;
    fansRunning = false;
    if (levelNumber > services::MaxLevels()) {
        addGuiMessage("Coming Soon...", 50, engine::Color::White());
        return;
    }
    level = FetchLevel(levelNumber);
    if (!level) {
        // The loader has logged the bad line and field. This level alone fails: the life comes back and the
        // player goes back to the map rather than waiting on a board that never comes.
        services::GiveLife();
        addGuiMessage("Coming Soon...", 50, engine::Color::White());
        LeaveUnplayableLevel();
        return;
    }
    loadedBefore = true;
    const float columns = static_cast<float>(level->GetColumns());
    const float rows = static_cast<float>(level->GetRows());
    // Cells lie one world unit apart with cell 0,0 at the origin. For 9 columns and 9 rows the
    // camera goes to x = 4, the middle column, and y = 4.25, a quarter unit above the middle row.
    // The size grows with the columns so that the width fits; an aspect below 1.59 counts as 1.59.
    FrameCamera(std::max(ScreenAspect(), 1.59f) / 1.95f * columns, {(columns - 1) * 0.5f, (rows - 0.5f) * 0.5f, 0});
    LevelStart();
}

bool GameManager::ObjectivesOpen() {
    return E().Objects().CountWithTag("Objectives") > 0;
}

bool GameManager::NoObjectives() {
    return !ObjectivesOpen();
}

// Runs the opening in sequence: ads are fetched, the objectives and hint dialogs are shown, the
// time limit is announced and the board is spawned. Both dialog waits watch for objects tagged
// "Objectives"; when a dialog has no template nothing carries the tag and the opening moves on.
engine::Routine GameManager::LevelStart() {
    co_await engine::Seconds(0.1);
    BoardHooks& hooks = Hooks();
    const int lastLocked = services::LastLockedLevel();
    // The ad is loaded now so that it can be ready by the time RetryAfterAd wants to show it; both
    // places use the same level threshold. The hooks may be unset, hence the test before each
    // call.
    if (lastLocked >= hooks.RemoteInt("interstitial-start-level", 0) && hooks.ads.LoadInterstitial) {
        hooks.ads.LoadInterstitial();
    }
    if (lastLocked >= hooks.RemoteInt("need-boost-level", 5) && hooks.ads.LoadRewarded) hooks.ads.LoadRewarded();
    OpenDialog(dialogs.objectives);
    co_await engine::Until(&GameManager::NoObjectives, 0.2);
    if (level->getShowHint()) OpenDialog(dialogs.hints);
    co_await engine::Until(&GameManager::NoObjectives, 0.2);
    if (level->getMaxTimeLimit() > -1) {
        // Turns the limit into whole minutes from 1 to 10: 150 seconds gives 2, 30 seconds gives 1
        // and 900 seconds gives 10. The message id is that number plus 8, so ids 9 to 18 are used,
        // while the sound list is indexed by the number itself.
        int m = static_cast<int>(std::floor(level->getMaxTimeLimit() / 60));
        if (m > 10) m = 10;
        if (m < 2) m = 1;
        ShowGuiMessage(m + 8);
        // A sound list too short for this minute count leaves the announcement silent instead of
        // reading past its end.
        if (static_cast<std::size_t>(m) < sounds.GameTimeSounds.size()) PlaySound(sounds.GameTimeSounds[m]);
        co_await engine::Seconds(1);
    }
    BoardHooks::Call(hooks.achievements.OnLevelLoading);
    co_await spawn(false);
    co_await engine::NextFrame();
}

void GameManager::OpenDialog(const std::string& templateName) {
    // The screens register the dialogs; a board without them plays on.
    Spawn(templateName, GetObject().Position());
}

engine::Object* GameManager::Spawn(const std::string& templateName, engine::Vec3 position) const {
    engine::World& world = E().Objects();
    if (templateName.empty() || !world.HasTemplate(templateName)) return nullptr;
    return world.Instantiate(templateName, position);
}

// An object without a Fruit component is destroyed again, so a wrong template leaves nothing
// behind in the scene. Column and row are written to the piece alone; entering it in the level's
// slot is left to the caller.
Fruit* GameManager::MakePiece(const std::string& templateName, int column, int row, engine::Vec3 position) {
    engine::Object* made = Spawn(templateName, position);
    if (made == nullptr) return nullptr;
    Fruit* piece = made->Get<Fruit>();
    if (piece == nullptr) {
        made->Destroy();
        return nullptr;
    }
    piece->column = column;
    piece->row = row;
    return piece;
}

// The status is tested again after each step because a step can change it: the clock may end the
// level, the back key may pause it and a swipe may start something that does. The volume is
// followed before any of these tests, so it also works while paused or without a level.
void GameManager::Update() {
    const int volume = services::MusicVolume();
    if (volume != MusicVolume) {
        MusicVolume = volume;
        if (engine::AudioSource* m = music.Get()) m->SetVolume(static_cast<float>(volume) / 100);
    }
    if (!level) return;
    const float frameSeconds = E().Time().FrameSeconds();
    if (Playing()) {
        // This also brings the music back after a pause, which stops it further down.
        if (engine::AudioSource* m = music.Get(); m && m->clip != 0 && !m->IsPlaying()) m->Play();
        if (level->getMaxTimeLimit() > -1) {
            // The clock runs only while Playing(), so it stands still during a pause, in the shop
            // and whenever moves are barred. With 0.01 seconds left, a frame of 0.016 takes it
            // below zero; it is then set to 0, which keeps the value in the range that
            // HeartbeatDue and OnGui take for a timed level.
            level->setTimeLimit(level->getTimeLimit() - frameSeconds);
            if (level->getTimeLimit() < 0) {
                level->setTimeLimit(0);
                if (BeginEnd()) TimeUp();
            }
        }
        // The back key pauses only when no dialog stands over the board: one press reaches one screen.
        const engine::PlatformKind platform = E().GetPlatform().facts.platform;
        if ((platform == engine::PlatformKind::Android || platform == engine::PlatformKind::Windows) && BackPressed()) {
            PauseGame(true);
        }
    }
    // PauseGame may have been called a few lines above, so a pause takes hold in the same frame:
    // no swipe, win test or drop follows it.
    if (GameStatus == Status::Paused) {
        if (engine::AudioSource* m = music.Get(); m && m->IsPlaying()) m->Stop();
        return;
    }
    const auto& touches = E().Input().WorldTouches();
    // Two or more fingers are no swipe, but the rest of the frame still runs for them.
    if (touches.size() == 1) {
        if (GameStatus != Status::Ready) return;
        if (allowMove) swipe->Handle(touches.front());
    }
    if (GameStatus != Status::Ready) return;
    if (WinReached()) {
        // Barring moves stops the swipes and the clock, and makes WinReached false from now on.
        // GameStatus stays Ready for the time being, so dropFruits below keeps filling the board
        // while LevelCompleted sets off the remaining specials.
        allowMove = false;
        if (BeginEnd()) LevelCompleted();
    }
    if (GameStatus != Status::Ready) return;
    dropFruits();
    refill->TickHint(frameSeconds);
}

// Every goal must be met together. The score counts only in a level that has a score objective,
// vegetables must be gone both from the count and from the scene, and a fish count of -1, a level
// without fish, passes like 0. Needs a loaded level, which Update has checked.
bool GameManager::WinReached() {
    const bool scoreMet = !level->IsScoreObjective() || level->getScore() >= level->getScoreGoal();
    return scoreMet && level->getBlocksLeft() == 0 && level->GetVegetables() <= 0 &&
           E().Objects().CountWithTag("vegetable") == 0 && level->GetFishCount() <= 0 && allowMove &&
           level->GetPuzzleResolved();
}

// When the clock runs out in the same frame as the winning move, the clock is tested first in
// Update and takes the end; the win is then refused. A caller must start its ending only on true.
bool GameManager::BeginEnd() {
    if (ended) return false;
    ended = true;
    return true;
}

// Pausing demands Playing(), which includes Ready, so Ready is the status the board goes back to
// on resuming.
void GameManager::PauseGame(bool isPaused) {
    if (isPaused) {
        // Only the pause dialog resumes a paused board; without one the board plays on.
        if (!Playing() || !E().Objects().HasTemplate(dialogs.pause)) return;
        PlaySound(sounds.PauseSound);
        GameStatus = Status::Paused;
        OpenDialog(dialogs.pause);
    } else {
        GameStatus = Status::Ready;
    }
}

void GameManager::CheckGameOver() {
    if (!level || GameStatus != Status::Ready) return;
    const int fish = level->GetFishCount();
    // A level without fish keeps -1; one whose fish are all caught keeps the fish margin.
    const int limit = fish >= 0 ? 2 * fish + 6 : 4;
    // The limit is 12 with three fish left, 6 with none left and 4 in a level that never had fish.
    // Both conditions must hold: a board with more free slots than that is not ended here even
    // when it has no hint to offer.
    if (level->GetFreeSlots() <= limit && level->getHint().empty()) GameOver();
}

// showHeader also gates the clock part of OnGui, so the header gets no more times from there while
// it slides away.
void GameManager::SlideHeaderOut() {
    showHeader = false;
    if (Header* h = header.Get()) h->SlideOut();
}

// Claims the end itself, unlike TimeUp, OutOfMoves and LevelCompleted, whose callers must have won
// BeginEnd beforehand. It may therefore be called repeatedly; later calls do nothing.
void GameManager::GameOver() {
    if (!BeginEnd()) return;
    GameStatus = Status::Failed;
    RemoveItems(false);
    SlideHeaderOut();
    OpenDialog(dialogs.missionFailed);
}

// The board is cleared at once and the dialog follows half a second later, which leaves the header
// time to slide.
engine::Routine GameManager::TimeUp() {
    GameStatus = Status::TimeUp;
    allowMove = false;
    RemoveItems(false);
    SlideHeaderOut();
    co_await engine::Seconds(0.5);
    OpenDialog(dialogs.missionFailed);
}

void GameManager::StartOutOfMoves() {
    if (BeginEnd()) OutOfMoves();
}

engine::Routine GameManager::OutOfMoves() {
    GameStatus = Status::OutOfMoves;
    RemoveItems(false);
    SlideHeaderOut();
    co_await engine::Seconds(0.5);
    OpenDialog(dialogs.missionFailed);
}

// Plays the win out in stages: wait for the board to land, show the message, set off the specials
// left on the board, then clear it and open the dialog. It reads `level` after each wait, so it
// must not outlive the level; LoadLevel stops the routines before replacing it.
engine::Routine GameManager::LevelCompleted() {
    DeselectAll();
    guiMessages.clear();
    co_await engine::Until([this] { return level->AllFruitsLanded(); }, 0.2);
    guiMessages.clear();
    PlaySound(sounds.LevelClearedSound);
    ShowGuiMessage(7);
    co_await engine::Seconds(2);
    if (engine::AudioSource* m = music.Get(); m && m->IsPlaying()) m->Stop();
    PlayMusic(sounds.LevelCompletedSound);
    allowMove = false;
    // Returns the life that LoadLevel took, so a won level costs none.
    services::GiveLife();
    // Held as a Ref and not as a bare pointer because the loop sleeps between uses, and the piece
    // may be destroyed in the meantime.
    const engine::Ref<Fruit> plain(level->getFirstItem(false));
    bool specialsDone = false;
    // Sets off one special per second. The board is asked afresh on each round, so specials that
    // appear while pieces fall are set off too. The loop ends once no special is left and the
    // board has landed.
    while (!specialsDone) {
        if (Fruit* special = level->getFirstItem(true)) {
            special->HitFruit(plain.Get(), 10);
            co_await engine::Seconds(0.5);
            co_await engine::Seconds(0.5);
            continue;
        }
        if (!level->AllFruitsLanded()) {
            co_await engine::Seconds(0.5);
            continue;
        }
        co_await engine::Seconds(0.1);
        // The second look, a tenth of a second after the first, catches pieces that began to fall
        // in between; if any did, the loop goes round again and looks for specials too.
        specialsDone = level->AllFruitsLanded();
        co_await engine::Seconds(0.5);
    }
    SlideHeaderOut();
    // Completed must wait until the loop is over: Update drops pieces only while the status is
    // Ready, and onFruitReady looks for matches only then.
    GameStatus = Status::Completed;
    RemoveItems(false);
    co_await engine::Seconds(0.5);
    OpenDialog(dialogs.levelComplete);
}

// Matches are sought only once the whole board has landed, so a run is not judged while pieces are
// still falling. The drop comes after the search so that slots it has emptied can be filled
// without waiting for the next frame.
void GameManager::onFruitReady() {
    hintCounter = 0;
    if (level && level->AllFruitsLanded() && GameStatus == Status::Ready) findMatches();
    dropFruits();
}

void GameManager::Retry() {
    StopRoutines();
    E().Objects().LoadScene(E().Objects().ActiveSceneName());
}

// The routines are stopped before the pieces go, so none of them wakes up over a cleared board.
void GameManager::OnPauseRetry() {
    SlideHeaderOut();
    StopRoutines();
    RemoveItems(false);
    RetryAfterAd();
}

// When no ad is ready, the hooks are unset or the player is below the threshold, the retry simply
// goes ahead.
engine::Routine GameManager::RetryAfterAd() {
    AdHooks& ads = Hooks().ads;
    if (ads.InterstitialReady && ads.InterstitialReady() &&
        services::LastLockedLevel() >= Hooks().RemoteInt("interstitial-start-level", 0) && ads.ShowInterstitial) {
        ads.ShowInterstitial();
    }
    Retry();
    co_return;
}

// The two seconds leave time to read the message; the scene change then cuts short its much longer
// display time.
engine::Routine GameManager::LeaveUnplayableLevel() {
    co_await engine::Seconds(2);
    E().Objects().LoadScene(kLevelMapScene);
}

void GameManager::Kill() {
    GetObject().Destroy();
}

// Init doubles as the mark of an open shop: it halts the clock, swipes, win test and drops in
// Update, and a second call is refused while it lasts. Whatever closes the shop must set the
// status again, or the board stays halted.
void GameManager::OpenShop() {
    // The shop screen hands the board back when it closes; without one the board is not taken away.
    if (GameStatus == Status::Init || !E().Objects().HasTemplate(dialogs.shop)) return;
    GameStatus = Status::Init;
    ShopRoutine();
}

engine::Routine GameManager::ShopRoutine() {
    PlayServiceSound(ServiceSound::Click);
    OpenDialog(dialogs.shop);
    co_await engine::While([this] { return GameStatus == Status::Init; });
}

// With NoMoreMoves true only plain pieces go; cherries, vegetables, bombs, locked pieces and those
// with a power-up stay, as do glass, ice, bricks and the cells. With false the whole board is
// cleared. Effects are destroyed either way.
void GameManager::RemoveItems(bool NoMoreMoves) {
    engine::World& world = E().Objects();
    PoolManager* pool = PoolManager::getInstance();
    if (level) {
        for (Fruit* piece : level->GetAllFruits()) {
            if (NoMoreMoves && (piece->isCherry() || piece->IsVegetable || piece->isBomb() || piece->isLocked() ||
                                piece->powerUp() > 0)) {
                continue;
            }
            // The slot is emptied before the piece is handed to the pool or destroyed, so the
            // level does not keep pointing at a piece that is no longer on the board.
            piece->ClearOwnSlot();
            if (pool) {
                pool->cacheFruit(piece);
            } else {
                piece->GetObject().Destroy();
            }
        }
    }
    for (engine::Object* o : world.FindAllWithTag("Effect")) o->Destroy();
    if (NoMoreMoves) return;
    for (const char* tag : {"glass", "ice", "brick", "puzzle", "fish", "cellBackground"}) {
        for (engine::Object* o : world.FindAllWithTag(tag)) o->Destroy();
    }
    if (level) {
        for (int c = 0; c < level->GetColumns(); ++c) {
            for (int r = 0; r < level->GetRows(); ++r) {
                if (engine::Object* o = level->getGameObjectAtLocation(c, r)) o->Destroy();
            }
        }
    }
}

// The text comes from the pool and may be inactive, so it is switched on before it is given the
// message. Without a pool no message appears.
void GameManager::ShowGuiMessage(int messageId) {
    PoolManager* pool = PoolManager::getInstance();
    if (pool == nullptr) return;
    if (ScoreText* text = pool->getScoreText()) {
        text->GetObject().SetActive(true);
        text->ShowMessage(messageId);
    }
}

void GameManager::addGuiMessage(std::string strMessage, float delay, engine::Color color, const std::string& callBack) {
    guiMessages.push_back({std::move(strMessage), delay, color, 0, {}});
}

void GameManager::PlaySound(const std::string& clipName, float volume) {
    if (!clipName.empty()) services::PlayEffect(clipName);
}

void GameManager::PlayMusic(const std::string& clipName) {
    if (!clipName.empty()) services::PlayMusic(clipName);
}

// The enum's position is the number sent to the service, Pop being 0 and Click 9, so reordering
// ServiceSound changes which sound is heard.
void GameManager::PlayServiceSound(ServiceSound sound) {
    services::PlayNamed(static_cast<int>(sound));
}

// Can be called every frame, as OnGui does: a source already in the wanted state is left alone, so
// a running clip is not restarted. The volume is read at the moment the source starts.
void GameManager::PlayAudioSource(engine::AudioSource* source, bool playing) {
    if (source == nullptr) return;
    if (playing) {
        if (!source->IsPlaying() && source->clip != 0) {
            source->SetVolume(static_cast<float>(services::MusicVolume()) / 100);
            source->Play();
        }
    } else if (source->IsPlaying()) {
        source->Stop();
    }
}

engine::AudioSource* GameManager::MusicSource() const {
    return music.Get();
}
engine::AudioSource* GameManager::HeartBeatSound() const {
    return heartBeat.Get();
}
engine::AudioSource* GameManager::FanSound() const {
    return fanLoop.Get();
}

void GameManager::OnGui(engine::Gui& gui) {
    gui.depth = 12;
    if (!guiMessages.empty()) {
        GuiMessage& message = guiMessages.front();
        // The text grows over its first 12 draws and then holds. If the big font size were 40, the
        // first draw would use 5, the eighth 40 and the twelfth 60, one and a half times the base
        // size.
        message.frames = std::min(message.frames + 1, 12);
        engine::TextStyle style = engine::TextStyle::Display(
            static_cast<float>(message.frames * engine::Util::getFontSize(engine::Util::FontSizeMode::Big) / 8));
        style.horizontal = engine::HorizontalAlign::Center;
        style.vertical = engine::VerticalAlign::Middle;
        style.outlinePixels = 0;
        const engine::Rect screen{0, 0, engine::Gui::ScreenWidth(), engine::Gui::ScreenHeight()};
        const engine::Color saved = gui.color;
        gui.color = {saved.r, saved.g, saved.b, 0.5f};
        // Builds a soft edge from ten half-transparent copies, black shifted one way and grey the
        // other by 1 to 5 pixels. The real text is drawn afterwards at full opacity so that it
        // lies on top.
        for (int i = 1; i <= 5; ++i) {
            const float d = static_cast<float>(i);
            style.color = engine::Color::Black();
            gui.Label({screen.x + d, screen.y + d, screen.width, screen.height}, message.message, style);
            style.color = {0.5f, 0.5f, 0.5f, 1};
            gui.Label({screen.x - d, screen.y - d, screen.width, screen.height}, message.message, style);
        }
        gui.color = {saved.r, saved.g, saved.b, 1};
        style.color = message.color;
        gui.Label(screen, message.message, style);
        gui.color = saved;
        // Only the front message loses time, so queued messages wait their full turn. The erase
        // leaves `message` dangling, so nothing may use it after this step.
        message.delay -= E().Time().FrameSeconds();
        if (message.delay <= 0) guiMessages.erase(guiMessages.begin());
    }
    if (!level) return;
    // Init covers both the opening and the shop. The clock is shown early only while pieces are
    // being spawned.
    if (GameStatus == Status::Init) {
        if (!(isSpawning && showHeader)) return;
    } else {
        if (!showHeader) return;
        if (GameStatus != Status::Ready && !isSpawning) {
            // The last seconds' heartbeat is the clock's below, which would start it again at once: stopping
            // it here too would restart it every frame. It plays on through a pause.
            if (!HeartbeatDue()) PlayAudioSource(heartBeat.Get(), false);
            PlayAudioSource(fanLoop.Get(), false);
        } else if (GameStatus == Status::Ready && fansRunning) {
            // Back from a pause or the shop, the fans run on and so does their loop.
            PlayAudioSource(fanLoop.Get(), true);
        }
    }
    // Below zero means an untimed level, which has neither clock nor heartbeat. Passing the due
    // test on each draw also silences the heartbeat when time is won back: 8 seconds plus a bonus
    // of 5 makes 13, above the limit of 10.
    if (level->getTimeLimit() >= 0) {
        PlayAudioSource(heartBeat.Get(), HeartbeatDue());
        if (Header* h = header.Get()) h->SetTime(level->getTimeLimit());
    }
}

// ---- collaborators ----

engine::Routine GameManager::swapFruit(Fruit* target, Fruit* destination) {
    // Kept in a member so that SwapRunning() can still ask about the swap after the caller has let
    // go of the returned routine.
    runningSwap = Resolver::Swap(*this, target, destination);
    return runningSwap;
}
int GameManager::findMatches() {
    const int runs = resolver->findMatches();
    // No runs, moves allowed and no swap under way is what counts as settled. The log level is
    // tested before the call so that the board text is not built when nobody will see it.
    if (runs == 0 && Playing() && !isSwapping && spdlog::should_log(spdlog::level::debug)) LogSettledBoard();
    return runs;
}

void GameManager::LogSettledBoard() {
    // What a player sees and may swipe, for replaying a game by hand: each cell's colour, rows from the top,
    // and where the cells are on the screen.
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr || !level) return;
    const engine::Vec2 origin = camera->WorldToScreen({0, 0, 0});
    // The cell diagonally next to the origin gives the step: the difference of the two screen
    // points is the distance in pixels between neighbouring cells along each axis.
    const engine::Vec2 corner = camera->WorldToScreen({1, 1, 0});
    std::string rows;
    // Commas part the cells and slashes the rows, with a dash for an empty cell. A board of 3
    // columns and 2 rows could read a,b,-/c,d,e, where c is cell 0,0.
    for (int row = level->GetRows() - 1; row >= 0; --row) {
        for (int column = 0; column < level->GetColumns(); ++column) {
            const Fruit* piece = level->getFruitAtLocation(column, row);
            rows += piece ? piece->GetObject().Tag() : "-";
            rows += column + 1 < level->GetColumns() ? "," : "";
        }
        rows += row > 0 ? "/" : "";
    }
    spdlog::debug("Board settled: {}x{} cell 0,0 at {:.1f},{:.1f} step {:.1f},{:.1f} moves {} score {}: {}",
                  level->GetColumns(), level->GetRows(), origin.x, origin.y, corner.x - origin.x, corner.y - origin.y,
                  level->getMoves(), level->getScore(), rows);
}
void GameManager::addScore(int score, int col, int row) {
    resolver->addScore(score, col, row);
}
void GameManager::dropFruits() {
    refill->dropFruits();
}
void GameManager::dropFruit(int column) {
    refill->dropFruit(column);
}
void GameManager::onColumnLand(int columnNumber) {
    refill->onColumnLand(columnNumber);
}
void GameManager::showHint() {
    refill->showHint();
}
void GameManager::OnRubyClick() {
    refill->OnRubyClick();
}

void GameManager::DeselectAll() {
    if (!level) return;
    // Cell by cell rather than through GetAllFruits: the idle hint deselects on a still board, without allocating.
    for (int c = 0; c < level->GetColumns(); ++c) {
        for (int r = 0; r < level->GetRows(); ++r) {
            if (Fruit* piece = level->getFruitAtLocation(c, r)) piece->SetSelected(false);
        }
    }
}

// WinReached waits for this count to reach 0. A level must be loaded, as there is no test for one
// here.
void GameManager::OnVegetableDrop() {
    level->SetVegetables(level->GetVegetables() - 1);
    if (Header* h = header.Get()) h->SetVegetables(level->GetVegetables());
}

void GameManager::OnVegetableLand() {
    PlaySound(sounds.VegetableLandSound);
}

// Each fish caught also tightens the limit in CheckGameOver by two slots: going from 3 fish to 2
// takes it from 12 to 10.
void GameManager::OnFishHit() {
    level->SetFishCount(level->GetFishCount() - 1);
    if (Header* h = header.Get()) h->SetFish(level->GetFishCount());
}

void GameManager::OnTimeBonusHit(Fruit* fruit) {
    PlaySound(sounds.TimeBonusSound);
    level->setTimeLimit(level->getTimeLimit() + 5);
}

// Marking the puzzle resolved is what WinReached asks for; removing its pieces is optional and
// also decides which sound is played.
void GameManager::OnPuzzleResolve(bool destroyAfterSolve) {
    level->SetPuzzleResolved(true);
    if (destroyAfterSolve) {
        level->removePuzzles();
        PlaySound(sounds.BrickSound);
    } else {
        PlaySound(sounds.PuzzleSolvedSound);
    }
}

engine::Routine GameManager::spawn(bool FruitsOnly) {
    return BoardBuilder::Spawn(*this, FruitsOnly);
}
engine::Object* GameManager::AddSprite(const std::string& spriteName, int col, int row, bool childStart) {
    return builder->AddSprite(spriteName, col, row, childStart);
}
void GameManager::addGlass(int column, int row, int health) {
    builder->addGlass(column, row, health);
}
void GameManager::addBrick(int column, int row, int health) {
    builder->addBrick(column, row, health);
}
void GameManager::addFruitBox(int column, int row) {
    builder->addFruitBox(column, row);
}
void GameManager::addIce(int column, int row, bool angry) {
    builder->addIce(column, row, angry);
}
void GameManager::addPuzzle(int column, int row, int index) {
    builder->addPuzzle(column, row, index);
}

void GameManager::HitBlock(Fruit* fruit, int column, int row, bool HadFruit) {
    hits->HitBlock(fruit, column, row);
}
void GameManager::onFruitHit(Fruit* fruit, int column, int row) {
    hits->onFruitHit(fruit, column, row);
}
void GameManager::HitGhosts(int column, int row) {
    hits->HitGhosts(column, row);
}
void GameManager::OnJuiceExplode(Fruit* fruit, bool vertical) {
    hits->OnJuiceExplode(fruit, vertical);
}
void GameManager::OnJugExplode(Fruit* fruit, bool combo) {
    hits->OnJugExplode(fruit, combo);
}
void GameManager::OnRubyExplode(Fruit* fruit) {
    hits->OnRubyExplode(fruit);
}
void GameManager::AddRubyBeam(Fruit* ruby, Fruit* fruit) {
    hits->AddRubyBeam(ruby, fruit);
}

// Failed halts the clock, the win test and the drops in Update while the blast runs. The end is
// deliberately left unclaimed here, since GameOver would otherwise find it taken and never open
// its dialog.
void GameManager::OnBombExplode() {
    PlaySound(sounds.BombExplosionSound);
    // The level's end is the bomb's call to GameOver once its blast has run; a level already ending stays so.
    if (!ended) GameStatus = Status::Failed;
}
void GameManager::OnWallHeal() {
    PlaySound(sounds.WallHealSound);
}
void GameManager::OnCoralSpread() {
    PlaySound(sounds.CoralSpreadSound);
}
void GameManager::OnIceCreate() {
    PlaySound(sounds.IceCreateSound);
}
void GameManager::OnIceCrash(bool angry) {
    PlaySound(sounds.IceBreakSound);
}
void GameManager::PlayUnlockSound() {
    PlaySound(sounds.UnlockSound);
}
bool GameManager::HeartbeatDue() const {
    return level && level->getTimeLimit() >= 0 && level->getTimeLimit() <= 10;
}

// The wish is remembered apart from the source because OnGui stops the loop when play halts and
// needs to know whether to start it again once the status is Ready.
void GameManager::PlayFanSound(bool playing) {
    fansRunning = playing;
    PlayAudioSource(fanLoop.Get(), playing);
}

}  // namespace board
