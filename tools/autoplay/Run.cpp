#include "tools/autoplay/Run.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/Scenes.h"
#include "board/Effects.h"
#include "board/Fruit.h"
#include "board/GameManager.h"
#include "board/Header.h"
#include "board/Level.h"
#include "board/Obstacles.h"
#include "engine/Sprite.h"
#include "host/Headless.h"
#include "levels/LevelFactory.h"
#include "screens/GuiHints.h"
#include "screens/GuiLevelComplete.h"
#include "screens/GuiObjectives.h"
#include "screens/GuiPause.h"
#include "screens/RateUs.h"
#include "screens/Shop.h"

namespace autoplay {

namespace {

using board::Fruit;
using board::GameManager;
using board::GameStatusList;
using board::Level;

constexpr int kFramesPerSecond = 60;
/// A run that has not ended after an hour of game time is stuck.
constexpr std::int64_t kMaxFrames = 60LL * 60 * kFramesPerSecond;
/// Where time bonuses keep a level alive, the player stops after twenty minutes and lets the clock run out.
constexpr std::int64_t kStopPlayingFrames = 20LL * 60 * kFramesPerSecond;
/// A board that stays unsettled this long while in play is stuck.
constexpr int kUnsettledLimitFrames = 90 * kFramesPerSecond;
/// A settled board in play with no move must begin its reshuffle within this time. A board that loses its
/// last move without anything settling (a piece frozen into ice, a cell spoiled) is reshuffled by the idle
/// hint, after eight seconds without a swipe.
constexpr int kNoMoveLimitFrames = 10 * kFramesPerSecond;
/// The level-complete dialog counts a level's bonuses up and stamps its stars well within this time.
constexpr int kDialogLimitFrames = 120 * kFramesPerSecond;

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    return (h ^ v) * 0x100000001b3ULL;
}

bool IsEnd(GameStatusList s) {
    return s == GameStatusList::TimeUp || s == GameStatusList::OutOfMoves || s == GameStatusList::Failed ||
           s == GameStatusList::Completed;
}

std::string OutcomeOf(GameStatusList s) {
    switch (s) {
        case GameStatusList::Completed:
            return "won";
        case GameStatusList::OutOfMoves:
            return "out-of-moves";
        case GameStatusList::TimeUp:
            return "time-up";
        default:
            return "failed";
    }
}

/// A move the player considers: the piece at (c, r) swiped towards (dc, dr).
struct Move {
    int column = 0;
    int row = 0;
    int dc = 0;
    int dr = 0;
    float worth = 0;
};

/// The tag the player sees on a cell, or empty for nothing that matches.
std::string Seen(Level& level, int c, int r) {
    Fruit* f = level.getFruitAtLocation(c, r);
    if (f == nullptr || f->destroyed || f->IsVegetable || f->isCherry() || f->Tag() == board::tag::Ruby) return {};
    return f->Tag();
}

int RunThrough(Level& level, int c, int r, const std::string& tag, int dc, int dr, int skipC, int skipR,
               const std::string& skipTag) {
    // Length of the run of `tag` through (c, r) along (dc, dr), reading (skipC, skipR) as `skipTag`.
    int length = 1;
    for (int sign : {-1, 1}) {
        for (int k = 1;; ++k) {
            const int x = c + sign * dc * k;
            const int y = r + sign * dr * k;
            const std::string seen = (x == skipC && y == skipR) ? skipTag : Seen(level, x, y);
            if (seen.empty() || seen != tag) break;
            ++length;
        }
    }
    return length;
}

/// What one swap would clear, as the player judges it by eye.
float Judge(Level& level, int c, int r, int dc, int dr) {
    Fruit* a = level.getFruitAtLocation(c, r);
    Fruit* b = level.getFruitAtLocation(c + dc, r + dr);
    if (a == nullptr || b == nullptr || level.IsCellLocked(c, r) || level.IsCellLocked(c + dc, r + dr)) return 0;
    if (a->destroyed || b->destroyed) return 0;
    if (a->Tag() == board::tag::Ruby && !b->IsVegetable) return 6;
    if (b->Tag() == board::tag::Ruby && !a->IsVegetable) return 6;
    if (a->powerUp() == board::power::Jug && b->powerUp() == board::power::Jug) return 5;
    float worth = 0;
    // a goes to b's cell and b to a's.
    const std::string ta = Seen(level, c, r);
    const std::string tb = Seen(level, c + dc, r + dr);
    const auto at = [&](const std::string& tag, int x, int y, int otherX, int otherY, const std::string& otherTag) {
        if (tag.empty()) return 0.0f;
        const int across = RunThrough(level, x, y, tag, 1, 0, otherX, otherY, otherTag);
        const int up = RunThrough(level, x, y, tag, 0, 1, otherX, otherY, otherTag);
        float w = 0;
        if (across >= 3) w += static_cast<float>(across);
        if (up >= 3) w += static_cast<float>(up);
        if (across >= 3 && up >= 3) w += 2;  // a jug
        if (across >= 4 || up >= 4) w += 2;  // a juice or a ruby
        return w;
    };
    // When a moves to (c+dc, r+dr), its old cell holds b.
    worth += at(ta, c + dc, r + dr, c, r, tb);
    worth += at(tb, c, r, c + dc, r + dr, ta);
    if (worth > 0) {
        if (a->powerUp() > 0 || b->powerUp() > 0) worth += 2;  // fires a special
        // Goals: blockers next to the cells, vegetables low on the board.
        for (auto [x, y] : {std::pair{c, r}, std::pair{c + dc, r + dr}}) {
            for (auto [nx, ny] : {std::pair{x - 1, y}, std::pair{x + 1, y}, std::pair{x, y - 1}, std::pair{x, y + 1}}) {
                if (level.getGameObjectAtLocation(nx, ny) != nullptr) worth += 1;
            }
            if (level.getGameObjectAtLocation(x, y) != nullptr) worth += 1.5f;
        }
    }
    return worth;
}

class Runner {
public:
    Runner(host::HeadlessHost& host, const RunSettings& settings) : host(host), settings(settings) {}

    /// The objectives board stands before every level, a hint before some, and the pause dialog over a paused
    /// one: play, close or resume is pressed, as a player would, half a second apart so that the dialog has
    /// settled. The free-ruby screen, which the ruby booster opens once the rubies are spent, is closed again, and
    /// so is the rate prompt that some won levels raise before the level-complete dialog lets the player on.
    engine::InputEvents PressPlayOnDialogs() {
        engine::World& world = host.Engine().Objects();
        engine::InputEvent press;
        engine::Object* dialog = world.FindWithTag(Menu::GuiObjectives::kTag);
        const GameManager* m = GameManager::getInstance();
        if (const auto* objectives = dialog ? dialog->Get<Menu::GuiObjectives>() : nullptr) {
            press.position = Menu::GuiObjectives::PlayButton(objectives->TaskCount()).Center();
        } else if (const auto* hint = dialog ? dialog->Get<Menu::GuiHints>() : nullptr) {
            press.position = hint->CloseButton().Center();
        } else if (m && m->GameStatus == GameStatusList::Paused && world.FindByName("dialog/pause")) {
            press.position = Menu::GuiPause::kResume.Center();
        } else if (world.FindWithTag(Menu::Shop::kTag)) {
            press.position = Menu::Shop::CloseButton().Center();
        } else if ((m == nullptr || m->LevelEnded()) && world.FindByName(Menu::RateUs::kTemplate)) {
            // The rate prompt over a won level: the player plays on without rating. The name is a scan of the
            // world, so it is looked for only once the level has ended, the one time the prompt comes.
            press.position = Menu::RateUs::CloseButton().Center();
        } else {
            return {};
        }
        const auto beat = frame % (kFramesPerSecond / 2);
        if (beat == 0)
            press.type = engine::InputEvent::Type::PointerDown;
        else if (beat == 1)
            press.type = engine::InputEvent::Type::PointerUp;
        else
            return {};
        return {press};
    }

    RunResult Run() {
        RunResult result;
        result.level = settings.level;
        result.seed = settings.seed;
        std::optional<GameStatusList> endStatus;
        int framesAfterEnd = 0;
        while (frame < kMaxFrames) {
            GameManager* m = GameManager::getInstance();
            engine::InputEvents events = PressPlayOnDialogs();
            if (m && m->HasLevel() && events.empty()) {
                if (!CheckInvariants(*m, result)) break;
                if (!m->LevelEnded()) events = settings.player == PlayerKind::Casual ? Casual(*m) : Monkey(*m);
                if (m->LevelEnded()) {
                    if (endStatus && IsEnd(m->GameStatus) && *endStatus != m->GameStatus) {
                        return Fault(result, "the level ended twice");
                    }
                    if (IsEnd(m->GameStatus)) endStatus = m->GameStatus;
                }
                if (endStatus) ++framesAfterEnd;
                result.score = m->getLevel()->getScore();
            }
            host.Step(events);
            ++frame;
            if (settings.watch && settings.watch(host)) {
                result.outcome = "stopped";
                break;
            }
            if (frame % kFramesPerSecond == 0) digest = Mix(digest, host.Engine().FrameDigest());
            if (endStatus && framesAfterEnd > 3 * kFramesPerSecond) {
                // A won level's stars are the level-complete dialog's, once it has counted the bonuses up
                // and stamped them.
                if (*endStatus != GameStatusList::Completed) break;
                const Menu::GuiLevelComplete* dialog = LevelCompleteDialog();
                if (dialog && dialog->CanContinue()) {
                    result.stars = dialog->StarCount();
                    result.total = dialog->TotalScore();
                    break;
                }
                if (framesAfterEnd > kDialogLimitFrames) {
                    Fault(result, "the level-complete dialog never let the player continue");
                    break;
                }
            }
            if (!result.outcome.empty()) break;
        }
        result.frames = frame;
        result.longestSettleSeconds = static_cast<double>(longestUnsettledFrames) / kFramesPerSecond;
        digest = Mix(digest, host.Engine().FrameDigest());
        result.digest = digest;
        if (!result.outcome.empty()) return result;
        if (!endStatus) {
            result.outcome = "stuck";
            result.reason = "the level did not end within an hour of game time";
            if (GameManager* m = GameManager::getInstance(); m && m->HasLevel()) {
                result.reason +=
                    fmt::format(" (status {}, moves {}, allowMove {}, swapping {}, building {}, landed {}, gravity {})",
                                static_cast<int>(m->GameStatus), m->getLevel()->getMoves(), m->allowMove, m->isSwapping,
                                m->isSpawning, m->getLevel()->AllFruitsLanded(), m->GravityActive);
            } else {
                result.reason +=
                    fmt::format(" (the play scene is gone; scene {})", host.Engine().Objects().ActiveSceneName());
            }
            return result;
        }
        result.outcome = OutcomeOf(*endStatus);
        return result;
    }

private:
    const Menu::GuiLevelComplete* LevelCompleteDialog() {
        const Menu::GuiLevelComplete* found = nullptr;
        host.Engine().Objects().ForEachComponent([&found](engine::Component& component) {
            if (found == nullptr) found = dynamic_cast<const Menu::GuiLevelComplete*>(&component);
        });
        return found;
    }

    RunResult& Fault(RunResult& result, std::string reason) {
        result.outcome = "fault";
        result.reason = std::move(reason);
        return result;
    }

    /// Asked up to three times a frame; the board is walked once, as the game does not move in between.
    bool Settled(GameManager& m) {
        if (settledFrame != frame) {
            settledFrame = frame;
            settled = m.GameStatus == GameStatusList::Ready && !m.isSwapping && !m.isSpawning &&
                      m.getLevel()->AllFruitsLanded();
        }
        return settled;
    }

    /// False (with the outcome set) when the run has broken down.
    bool CheckInvariants(GameManager& m, RunResult& result) {
        Level& level = *m.getLevel();
        const bool inPlay = m.GameStatus == GameStatusList::Ready && m.allowMove && !m.LevelEnded();
        if (inPlay && !Settled(m)) {
            longestUnsettledFrames = std::max(longestUnsettledFrames, ++unsettledFrames);
            if (unsettledFrames > kUnsettledLimitFrames) {
                result.outcome = "stuck";
                result.reason = "the board did not settle";
                return false;
            }
        } else {
            unsettledFrames = 0;
        }
        if (m.GameStatus == GameStatusList::Init && !m.isSpawning && !m.LevelEnded()) {
            if (++initFrames > kUnsettledLimitFrames) {
                result.outcome = "stuck";
                result.reason = "the board stayed out of play";
                return false;
            }
        } else {
            initFrames = 0;
        }
        // A reshuffle under way is the answer to a board with no move: its wait starts again after it. So does
        // a pause: pieces that settle under the pause dialog restart the idle hint's wait, and the reshuffle
        // comes that long after play resumes.
        if (m.isSpawning || m.GameStatus == GameStatusList::Paused) noMoveFrames = 0;
        if (!inPlay || !Settled(m) || frame % 15 != 0) return true;
        if (level.getHint().empty()) {
            noMoveFrames += 15;
            if (noMoveFrames > kNoMoveLimitFrames) {
                result.outcome = "stuck";
                result.reason = "the board settled with no move and no reshuffle";
                return false;
            }
        } else {
            noMoveFrames = 0;
        }
        board::PoolManager* pool = board::PoolManager::getInstance();
        for (int c = 0; c < level.GetColumns(); ++c) {
            for (int r = 0; r < level.GetRows(); ++r) {
                Fruit* f = level.getFruitAtLocation(c, r);
                if (f == nullptr) continue;
                if (f->column != c || f->row != r) {
                    Fault(result, fmt::format("the piece in slot {},{} names {},{}", c, r, f->column, f->row));
                    return false;
                }
                if (pool && pool->Holds(f)) {
                    Fault(result, fmt::format("the piece in slot {},{} is also in the pool", c, r));
                    return false;
                }
                const int code = level.getLevelMapItemAtLocation(c, r);
                if (code == 0) {
                    Fault(result, fmt::format("a piece rests in the hole {},{}", c, r));
                    return false;
                }
            }
        }
        bool misplaced = false;
        host.Engine().Objects().ForEachComponent([&](engine::Component& component) {
            auto* f = dynamic_cast<Fruit*>(&component);
            if (f == nullptr || !f->IsLive() || f->destroyed || misplaced) return;
            if (level.getFruitAtLocation(f->column, f->row) != f) misplaced = true;
        });
        if (misplaced) {
            Fault(result, "an active piece is not in the slot it names");
            return false;
        }
        for (int c = 0; c < level.GetColumns(); ++c) {
            for (int r = 0; r < level.GetRows(); ++r) {
                const int code = level.getLevelMapItemAtLocation(c, r);
                engine::Object* block = level.getGameObjectAtLocation(c, r);
                if (code >= 10 && code <= 12) {
                    board::Glass* glass = block ? block->Get<board::Glass>() : nullptr;
                    if (glass == nullptr || glass->health != code - 9) {
                        Fault(result, fmt::format("code {} at {},{} has no glass of that health", code, c, r));
                        return false;
                    }
                }
                if (code >= 20 && code <= 23 && (block == nullptr || block->Get<board::Brick>() == nullptr)) {
                    Fault(result, fmt::format("code {} at {},{} has no brick", code, c, r));
                    return false;
                }
                if (code == 26 && (block == nullptr || block->Get<board::IceCube>() == nullptr)) {
                    Fault(result, fmt::format("code 26 at {},{} has no ice", c, r));
                    return false;
                }
            }
        }
        // Every goal blocker stands on the board, where a blast can reach it.
        for (const char* tag : {"brick", "glass", "ice"}) {
            for (engine::Object* o : host.Engine().Objects().FindAllWithTag(tag)) {
                const engine::Vec3 p = o->Position();
                const int c = static_cast<int>(std::lround(p.x));
                const int r = static_cast<int>(std::lround(p.y));
                if (c < 0 || r < 0 || c >= level.GetColumns() || r >= level.GetRows()) {
                    Fault(result, fmt::format("a goal tagged {} stands off the board at {},{}", tag, c, r));
                    return false;
                }
            }
        }
        return true;
    }

    engine::Vec2 CellOnScreen(int c, int r) {
        return engine::Camera::Main()->WorldToScreen({static_cast<float>(c), static_cast<float>(r), 0});
    }

    /// A swipe's three frames, queued.
    void QueueSwipe(int c, int r, int dc, int dr) {
        const engine::Vec2 from = CellOnScreen(c, r);
        const engine::Vec2 to{from.x + static_cast<float>(dc) * 40, from.y - static_cast<float>(dr) * 40};
        queued.push_back({{engine::InputEvent::Type::PointerDown, 0, from}});
        queued.push_back({{engine::InputEvent::Type::PointerMove, 0, to}});
        queued.push_back({{engine::InputEvent::Type::PointerUp, 0, to}});
    }
    void QueueTap(engine::Vec2 at) {
        queued.push_back({{engine::InputEvent::Type::PointerDown, 0, at}});
        queued.push_back({{engine::InputEvent::Type::PointerUp, 0, at}});
    }

    engine::InputEvents Next() {
        if (queued.empty()) return {};
        engine::InputEvents e = std::move(queued.front());
        queued.erase(queued.begin());
        return e;
    }

    engine::RandomStream& Chance() { return chance; }

    engine::InputEvents Casual(GameManager& m) {
        if (!queued.empty()) return Next();
        if (frame < nextMoveFrame || !Settled(m) || !m.allowMove) return {};
        Level& level = *m.getLevel();
        if (level.getMaxTimeLimit() > -1 && frame > kStopPlayingFrames) return {};
        std::vector<Move> moves;
        for (int c = 0; c < level.GetColumns(); ++c) {
            for (int r = 0; r < level.GetRows(); ++r) {
                for (auto [dc, dr] : {std::pair{1, 0}, std::pair{0, 1}}) {
                    const float worth = Judge(level, c, r, dc, dr);
                    if (worth > 0) moves.push_back({c, r, dc, dr, worth + Chance().Range(0.0f, 2.0f)});
                }
            }
        }
        nextMoveFrame = frame + 100 + Chance().Below(40);
        if (moves.empty()) return {};
        const Move best = *std::max_element(moves.begin(), moves.end(),
                                            [](const Move& a, const Move& b) { return a.worth < b.worth; });
        QueueSwipe(best.column, best.row, best.dc, best.dr);
        return Next();
    }

    engine::InputEvents Monkey(GameManager& m) {
        // The objectives board before the level is the runner's to press: a random tap on its map button
        // would leave the level for good.
        if (host.Engine().Objects().FindWithTag(Menu::GuiObjectives::kTag) != nullptr) {
            queued.clear();
            return {};
        }
        if (m.GameStatus == GameStatusList::Paused) {
            // Over the pause dialog a random tap could press retry, and a level retried at random never
            // ends: the monkey waits, then resumes.
            queued.clear();
            if (frame >= resumeFrame) m.PauseGame(false);
            return {};
        }
        if (!queued.empty()) return Next();
        Level& level = *m.getLevel();
        if (level.getMaxTimeLimit() > -1 && frame > kStopPlayingFrames) return {};
        if (frame < nextMoveFrame) return {};
        nextMoveFrame = frame + 5 + Chance().Below(50);
        const int roll = Chance().Below(100);
        if (roll < 70) {
            // A finger goes for the fruit, now and then for an empty or blocked cell.
            int c = Chance().Below(level.GetColumns());
            int r = Chance().Below(level.GetRows());
            const std::vector<Fruit*> pieces = level.GetAllFruits();
            if (!pieces.empty() && Chance().Below(4) != 0) {
                const Fruit* f = pieces[static_cast<std::size_t>(Chance().Below(static_cast<int>(pieces.size())))];
                c = f->column;
                r = f->row;
            }
            static const int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            const auto& d = kSteps[Chance().Below(4)];
            QueueSwipe(c, r, d[0], d[1]);
        } else if (roll < 85) {
            QueueTap(CellOnScreen(Chance().Below(level.GetColumns()), Chance().Below(level.GetRows())));
        } else if (roll < 93) {
            if (board::Header* h = m.header.Get()) {
                const engine::Rect b = board::Header::kRubyButton;
                QueueTap({b.x + b.width / 2 + h->AnchoredPosition().x, b.y + b.height / 2 + h->AnchoredPosition().y});
            }
        } else {
            if (board::Header* h = m.header.Get()) {
                const engine::Rect b = board::Header::kPauseButton;
                QueueTap({b.x + b.width / 2 + h->AnchoredPosition().x, b.y + b.height / 2 + h->AnchoredPosition().y});
                resumeFrame = frame + 30 + Chance().Below(120);
            }
        }
        return Next();
    }

    host::HeadlessHost& host;
    const RunSettings& settings;
    engine::RandomStream chance{settings.seed * 7919 + 17};
    std::vector<engine::InputEvents> queued;
    std::int64_t frame = 0;
    std::int64_t nextMoveFrame = 0;
    std::int64_t resumeFrame = 0;
    int unsettledFrames = 0;
    int longestUnsettledFrames = 0;
    std::int64_t settledFrame = -1;
    bool settled = false;
    int initFrames = 0;
    int noMoveFrames = 0;
    std::uint64_t digest = 0xcbf29ce484222325ULL;
};

}  // namespace

std::string RunResult::Json() const {
    nlohmann::ordered_json j;
    j["level"] = level;
    j["seed"] = seed;
    j["outcome"] = outcome;
    j["score"] = score;
    j["stars"] = stars;
    j["total"] = total;
    j["frames"] = frames;
    j["wall_ms"] = wallMilliseconds;
    j["longest_settle_s"] = std::round(longestSettleSeconds * 100) / 100;
    j["digest"] = fmt::format("{:016x}", digest);
    if (!reason.empty()) j["reason"] = reason;
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<RunResult> PlayLevel(const RunSettings& settings, std::string& error) {
    const auto started = std::chrono::steady_clock::now();
    host::HeadlessOptions options;
    options.seed = settings.seed;
    if (!settings.assetsFolder.empty()) options.assetsFolder = settings.assetsFolder;
    host::HeadlessHost host(options);
    if (!host.Start(error)) return std::nullopt;
    levels::LevelFactory& factory = levels::LevelFactory::Get();
    if (!settings.levelsText.empty()) factory.UseLevelFile(settings.levelsText);
    factory.CurrentLevel = settings.level;
    // Rubies for the booster, as a player who has played a while holds them.
    factory.RubyCount = 5;
    if (!app::OpenScene(host.Engine(), "LevelGame", error)) return std::nullopt;
    Runner runner(host, settings);
    RunResult result = runner.Run();
    result.wallMilliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    return result;
}

}  // namespace autoplay
