#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardAssets.h"
#include "board/Level.h"
#include "engine/Audio.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace board {

class Fruit;
class Header;
class BoardBuilder;
class Resolver;
class Refill;
class HitDispatch;
class SwipeInput;

/// The sounds the sound service holds and the board asks for by name.
enum class ServiceSound {
    Pop,
    JuiceCreate,
    JugCreate,
    RubyCreate,
    JuiceExplode,
    JugExplode,
    RubyExplode,
    NoMatch,
    FruitLand,
    Click
};

/// One line of the controller's own on-screen text queue.
struct GuiMessage {
    std::string message;
    float delay = 0;
    engine::Color color = engine::Color::White();
    int frames = 0;
    std::string callback;
};

/// The board controller of the play scene: it loads the level, runs its start, owns the level status and
/// every change of it, counts the time limit, tests the win each frame and drives the level's end.
/// Swiping, resolving, refilling, building and hit dispatch are its collaborators, reached through it.
class GameManager : public engine::Component {
public:
    enum class GameStatusList {
        Init = 0,
        Loading = 1,
        Ready = 2,
        Paused = 3,
        TimeUp = 4,
        OutOfMoves = 5,
        Failed = 6,
        Completed = 7
    };
    using Status = GameStatusList;

    GameManager();
    ~GameManager() override;

    /// The live controller, or the one on the object tagged "GameController"; null when there is none.
    static GameManager* getInstance();

    // Scene data.
    BoardTemplates templates;
    DialogTemplates dialogs;
    BoardSounds sounds;
    engine::Ref<Header> header;
    engine::Ref<engine::Object> BackgroundImage;
    std::vector<std::string> Backgrounds;
    /// The one of `Backgrounds` for the chapter being played.
    static std::size_t BackgroundFor(int chapter) { return chapter == 2 ? 1 : chapter == 3 ? 2 : 0; }
    int BoostCount = 0;
    /// Where levels come from: the catalogue by default; tests hand in their own boards.
    std::function<std::unique_ptr<Level>(int levelNumber)> levelSource;

    // Play state.
    Status GameStatus = Status::Init;
    bool allowMove = true;
    bool isSwapping = false;
    bool isSpawning = false;
    engine::Ref<Fruit> selectedFruit;
    float hintCounter = 0;
    bool showHeader = true;
    bool AddVideoAdRuby = false;
    int MusicVolume = 100;
    std::vector<GuiMessage> guiMessages;
    int LastFeedBackSound = 0;
    int vegetableDropColumn = -1;
    int dropFruitCounter = 0;
    bool GravityActive = true;
    engine::Ref<engine::Object> ActiveFish;
    /// Reshuffles since the last move that counted; a board that no refill can help ends as failed.
    int reshufflesInARow = 0;

    // Level.
    /// The level being played; loads the current level when none is loaded. Null only when that fails.
    Level* getLevel();
    bool HasLevel() const { return level != nullptr; }
    void LoadLevel(int levelNumber);

    // Status.
    void PauseGame(bool isPaused);
    void OnPauseClick() { PauseGame(true); }
    void CheckGameOver();
    void GameOver();
    void onFruitReady();
    void Retry();
    void OnPauseRetry();
    void Kill();
    void OpenShop();
    void RemoveItems(bool NoMoreMoves);
    /// The out-of-moves end, started by the resolution when the settled board has no match and no moves.
    void StartOutOfMoves();
    /// True once one of the level's ends has begun; later ends are refused.
    bool LevelEnded() const { return ended; }

    // Messages and sounds.
    void ShowGuiMessage(int messageId);
    void addGuiMessage(std::string strMessage, float delay, engine::Color color, const std::string& callBack = {});
    void PlaySound(const std::string& clipName, float volume = 1);
    void PlayMusic(const std::string& clipName);
    void PlayServiceSound(ServiceSound sound);
    void PlayAudioSource(engine::AudioSource* source, bool playing);
    engine::AudioSource* MusicSource() const;
    engine::AudioSource* HeartBeatSound() const;
    engine::AudioSource* FanSound() const;

    // Play loop (Resolver, Refill).
    engine::Routine swapFruit(Fruit* target, Fruit* destination);
    /// A swap's routine is still running. A reshuffle clears `isSwapping` under a running swap, so a new swap
    /// also waits for this: two swaps over the same pieces would undo each other for ever.
    bool SwapRunning() const { return !runningSwap.Done(); }
    int findMatches();
    void addScore(int score, int col, int row);
    void dropFruits();
    void dropFruit(int column);
    void onColumnLand(int columnNumber);
    void showHint();
    void DeselectAll();
    void OnRubyClick();
    void OnVegetableDrop();
    void OnVegetableLand();
    void OnFishHit();
    void OnTimeBonusHit(Fruit* fruit);
    void OnPuzzleResolve(bool destroyAfterSolve);

    // Board build (BoardBuilder).
    engine::Routine spawn(bool FruitsOnly);
    engine::Object* AddSprite(const std::string& spriteName, int col, int row, bool childStart);
    void addGlass(int column, int row, int health);
    void addBrick(int column, int row, int health);
    void addFruitBox(int column, int row);
    void addIce(int column, int row, bool angry);
    void addPuzzle(int column, int row, int index);

    // Hits (HitDispatch).
    void HitBlock(Fruit* fruit, int column, int row, bool HadFruit);
    void onFruitHit(Fruit* fruit, int column, int row);
    void HitGhosts(int column, int row);
    void OnJuiceExplode(Fruit* fruit, bool vertical);
    void OnJugExplode(Fruit* fruit, bool combo);
    void OnRubyExplode(Fruit* fruit);
    void AddRubyBeam(Fruit* ruby, Fruit* fruit);
    void OnBombExplode();
    void OnWallHeal();
    void OnCoralSpread();
    void OnIceCreate();
    void OnIceCrash(bool angry);
    void PlayUnlockSound();
    void PlayFanSound(bool playing);

    /// A new object of a template at a world position, or null (and no log) when no such template exists.
    engine::Object* Spawn(const std::string& templateName, engine::Vec3 position) const;
    /// A fresh piece of a template, not yet on the board.
    Fruit* MakePiece(const std::string& templateName, int column, int row, engine::Vec3 position);

    bool Playing() const { return GameStatus == Status::Ready && allowMove; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnGui(engine::Gui& gui) override;

private:
    friend class Resolver;
    friend class Refill;
    friend class BoardBuilder;
    friend class SwipeInput;

    engine::Routine LevelStart();
    engine::Routine TimeUp();
    engine::Routine OutOfMoves();
    engine::Routine LevelCompleted();
    engine::Routine ShopRoutine();
    engine::Routine RetryAfterAd();
    engine::Routine LeaveUnplayableLevel();
    /// Claims the level's one end; false when another end has already begun.
    bool BeginEnd();
    static bool ObjectivesOpen();
    static bool NoObjectives();
    bool WinReached();
    void LogSettledBoard();
    void FrameCamera(float orthographicSize, engine::Vec3 position);
    void OpenDialog(const std::string& templateName);
    void SlideHeaderOut();
    /// A timed level has 10 seconds or less left: its heartbeat sounds.
    bool HeartbeatDue() const;
    std::unique_ptr<Level> FetchLevel(int levelNumber);

    static engine::Ref<GameManager>& Instance();

    std::unique_ptr<Level> level;
    engine::Routine runningSwap;
    bool ended = false;
    bool loadedBefore = false;
    /// A fan switch is on, so the fans' loop sounds whenever the board is in play.
    bool fansRunning = false;
    std::unique_ptr<SwipeInput> swipe;
    std::unique_ptr<Resolver> resolver;
    std::unique_ptr<Refill> refill;
    std::unique_ptr<BoardBuilder> builder;
    std::unique_ptr<HitDispatch> hits;
    engine::Ref<engine::AudioSource> music;
    engine::Ref<engine::AudioSource> heartBeat;
    engine::Ref<engine::AudioSource> fanLoop;
};

using GameStatusList = GameManager::GameStatusList;

}  // namespace board
