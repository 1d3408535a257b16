#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/BoardTemplates.h"
#include "board/Fruit.h"
#include "board/GameManager.h"
#include "board/Level.h"
#include "engine/Sprite.h"
#include "engine/TestPlatform.h"
#include "levels/LevelFactory.h"

namespace board_test {

/// What a hand-drawn level asks for besides its board.
struct Limits {
    int moves = 20;
    float seconds = -1;
    // A goal far off, so that a board plays on until a test says otherwise.
    int scoreGoal = 1000000;
    bool scoreObjective = true;
    int vegetables = 0;
    int bombs = 0;
    int bombPhase = 7;
    int difficulty = 0;
    int fish = -1;
    int puzzle = -1;
    // Rubies the scene hands the build to place.
    int boosts = 0;
};

/// The play scene over a hand-drawn board, driven frame by frame.
///
/// The drawing is top row first, one token per cell: `_` a hole; a colour letter (r g b o w y) for a plain
/// piece of that colour on a plain cell, `R` a ruby, `V` a vegetable, with `1` or `2` after a letter for a juice or a
/// jug; a number for a map code (the builder places what it asks for), optionally followed by `/` and a letter to paint
/// the piece it places. The builder's own colours are replaced by the drawing's once the board is built, before
/// anything has landed.
class Play {
public:
    explicit Play(const std::vector<std::string>& drawing, Limits limits = {}, std::uint64_t seed = 7) : game(seed) {
        for (const std::string& line : drawing) {
            std::istringstream in(line);
            std::vector<std::string> row;
            for (std::string t; in >> t;) row.push_back(t);
            tokens.push_back(row);
        }
        rows = static_cast<int>(tokens.size());
        columns = static_cast<int>(tokens.front().size());
        levels::MapGrid map(columns, rows, 1);
        for (int line = 0; line < rows; ++line) {
            for (int c = 0; c < columns; ++c) map.At(c, rows - 1 - line) = CodeOf(tokens[line][c]);
        }
        engine::World& world = game.World();
        board::RegisterBoardTemplates(world);
        levels::LevelFactory::Get().CurrentLevel = 1;
        board::BuildPlayScene(world);
        manager = world.FindWithTag("GameController")->Get<board::GameManager>();
        manager->BoostCount = limits.boosts;
        manager->levelSource = [map, limits, this](int number) {
            return std::make_unique<board::Level>(number, map, columns, rows, limits.scoreGoal, limits.moves,
                                                  limits.seconds, 6, limits.scoreObjective, limits.vegetables,
                                                  limits.puzzle, limits.bombs, limits.bombPhase, 0, false,
                                                  limits.difficulty, -1, -1, limits.fish, "");
        };
        StepUntil([this] { return manager->GameStatus == board::GameStatusList::Ready; }, 20);
        Paint();
        Settle();
    }

    board::Level& Level() { return *manager->getLevel(); }
    board::Fruit* At(int column, int row) { return Level().getFruitAtLocation(column, row); }
    engine::World& World() { return game.World(); }

    void Step(const engine::InputEvents& events = {}) { game.Step(events); }
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) game.Step();
    }
    /// Steps until `done` holds, at most `seconds` of game time; false when it never did.
    template <class F>
    bool StepUntil(F done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            game.Step();
        }
        return done();
    }
    engine::Object* BlockAt(int column, int row) { return Level().getGameObjectAtLocation(column, row); }
    int CodeAt(int column, int row) { return Level().getLevelMapItemAtLocation(column, row); }

    /// A finger's frames, one event list each.
    void Press(engine::Vec2 at) { Step({{engine::InputEvent::Type::PointerDown, 0, at}}); }
    void Drag(engine::Vec2 to) { Step({{engine::InputEvent::Type::PointerMove, 0, to}}); }
    void Release(engine::Vec2 at) { Step({{engine::InputEvent::Type::PointerUp, 0, at}}); }
    int Destroyed() {
        int n = 0;
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                if (board::Fruit* f = At(c, r); f && f->destroyed) ++n;
            }
        }
        return n;
    }
    /// Runs `seconds` and gives the cells, as they stood when called, whose piece was hit meanwhile, in a
    /// drawing of the board: `x` hit, `.` untouched, `_` no piece.
    std::vector<std::string> HitsDuring(double seconds) {
        std::vector<std::vector<engine::Ref<board::Fruit>>> pieces(static_cast<std::size_t>(columns));
        std::vector<std::string> drawing(static_cast<std::size_t>(rows),
                                         std::string(static_cast<std::size_t>(columns), '_'));
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) pieces[static_cast<std::size_t>(c)].emplace_back(At(c, r));
        }
        const auto mark = [&] {
            for (int c = 0; c < columns; ++c) {
                for (int r = 0; r < rows; ++r) {
                    char& cell = drawing[static_cast<std::size_t>(rows - 1 - r)][static_cast<std::size_t>(c)];
                    board::Fruit* f = pieces[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)].Get();
                    if (f == nullptr && cell == '_') continue;
                    if (cell == '_') cell = '.';
                    if (f == nullptr || f->destroyed || f->pooled) cell = 'x';
                }
            }
        };
        mark();
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) {
            game.Step();
            mark();
        }
        return drawing;
    }
    /// Until every piece has landed and no swap runs.
    bool Settle(double seconds = 10) {
        return StepUntil([this] { return Level().AllFruitsLanded() && !manager->isSwapping; }, seconds);
    }

    engine::Vec2 ScreenOf(float column, float row) { return engine::Camera::Main()->WorldToScreen({column, row, 0}); }
    /// A finger put on a cell and dragged one cell's worth towards (dc, dr), then lifted.
    void Swipe(int column, int row, int dc, int dr) {
        const engine::Vec2 from = ScreenOf(static_cast<float>(column), static_cast<float>(row));
        const engine::Vec2 to = ScreenOf(static_cast<float>(column + dc) * 0.5f + static_cast<float>(column) * 0.5f,
                                         static_cast<float>(row + dr) * 0.5f + static_cast<float>(row) * 0.5f);
        Step({{engine::InputEvent::Type::PointerDown, 0, from}});
        Step({{engine::InputEvent::Type::PointerMove, 0, to}});
        Step({{engine::InputEvent::Type::PointerUp, 0, to}});
    }

    testing_support::TestGame game;
    board::GameManager* manager = nullptr;
    int columns = 0;
    int rows = 0;

private:
    static int CodeOf(const std::string& token) {
        if (token == "_") return 0;
        if (std::isdigit(static_cast<unsigned char>(token[0]))) return std::stoi(token);
        return 1;
    }

    void Paint() {
        for (int line = 0; line < rows; ++line) {
            for (int c = 0; c < columns; ++c) {
                std::string token = tokens[line][c];
                if (const auto slash = token.find('/'); slash != std::string::npos) {
                    token = token.substr(slash + 1);
                } else if (std::isdigit(static_cast<unsigned char>(token[0])) || token == "_") {
                    continue;
                }
                board::Fruit* piece = At(c, rows - 1 - line);
                if (piece == nullptr) {
                    ADD_FAILURE() << "no piece to paint at " << c << "," << rows - 1 - line;
                    continue;
                }
                PaintPiece(*piece, token);
            }
        }
    }

    static void PaintPiece(board::Fruit& piece, const std::string& token) {
        static const std::pair<char, const char*> kColours[] = {{'r', "red"},    {'g', "green"}, {'b', "blue"},
                                                                {'o', "orange"}, {'w', "white"}, {'y', "yellow"}};
        if (token[0] == 'V') {
            piece.GetObject().SetTag("vegetable");
            piece.IsVegetable = true;
            return;
        }
        if (token[0] == 'R') {
            piece.GetObject().SetTag("ruby");
            piece._powerUp = board::power::Ruby;
            return;
        }
        for (const auto& [letter, name] : kColours) {
            if (token[0] == letter) piece.GetObject().SetTag(name);
        }
        if (token.find('1') != std::string::npos) piece._powerUp = board::power::Juice;
        if (token.find('2') != std::string::npos) piece._powerUp = board::power::Jug;
    }

    std::vector<std::vector<std::string>> tokens;
};

}  // namespace board_test
