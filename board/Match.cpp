// The match search and the hint search over the board model.

#include <array>
#include <cstddef>
#include <initializer_list>

#include "board/Fruit.h"
#include "board/Level.h"

namespace board {

namespace {

/// Runs are built cell by cell along a line and kept when they reach three.
class RunBuilder {
public:
    explicit RunBuilder(MatchList& found) : found(found) {}

    void Break() {
        Close();
        currentTag.clear();
    }
    void Add(int column, int row, std::string_view tag) {
        if (currentTag.empty()) currentTag = tag;
        if (tag != currentTag) {
            Close();
            currentTag = tag;
        }
        run.push_back({column, row, std::string(tag)});
    }
    void Close() {
        if (run.size() > 2) found.push_back(std::move(run));
        run.clear();
    }

private:
    MatchList& found;
    MatchRun run;
    std::string currentTag;
};

bool SharesPoint(const MatchRun& a, const MatchRun& b) {
    for (const MatchPoint& p : a) {
        for (const MatchPoint& q : b) {
            if (p == q) return true;
        }
    }
    return false;
}

}  // namespace

const Level::MovePattern Level::kMovePatterns[16] = {
    {{{1, 0}, {2, 0}, {3, 0}}},     {{{1, 0}, {1, -1}, {1, -2}}},   {{{1, 0}, {1, 1}, {1, -1}}},
    {{{1, 0}, {1, 1}, {1, 2}}},     {{{-1, 0}, {-2, 0}, {-3, 0}}},  {{{-1, 0}, {-1, -1}, {-1, -2}}},
    {{{-1, 0}, {-1, 1}, {-1, -1}}}, {{{-1, 0}, {-1, 1}, {-1, 2}}},  {{{0, -1}, {0, -2}, {0, -3}}},
    {{{0, -1}, {1, -1}, {2, -1}}},  {{{0, -1}, {-1, -1}, {1, -1}}}, {{{0, -1}, {-1, -1}, {-2, -1}}},
    {{{0, 1}, {0, 2}, {0, 3}}},     {{{0, 1}, {1, 1}, {2, 1}}},     {{{0, 1}, {-1, 1}, {1, 1}}},
    {{{0, 1}, {-1, 1}, {-2, 1}}},
};

bool Level::BreaksRuns(Fruit* fruit) const {
    return fruit == nullptr || fruit->Tag() == tag::Ruby || fruit->destroyed || fruit->IsVegetable || fruit->isCherry();
}

MatchList Level::findMatches() {
    MatchList found;
    RunBuilder builder(found);
    auto visit = [&](int c, int r) {
        Fruit* fruit = getFruitAtLocation(c, r);
        if (BreaksRuns(fruit)) {
            builder.Break();
        } else {
            builder.Add(c, r, fruit->Tag());
        }
    };
    for (int r = rows - 1; r >= 0; --r) {
        for (int c = columns - 1; c >= 0; --c) visit(c, r);
        builder.Break();
    }
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) visit(c, r);
        builder.Break();
    }
    return found;
}

MatchList Level::findBestMatch() {
    MatchList runs = findMatches();
    if (runs.empty()) return runs;
    // A stable sort, longest first: among equally long runs the first found is the best.
    for (std::size_t pass = 0; pass < runs.size(); ++pass) {
        for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
            if (runs[i].size() < runs[i + 1].size()) std::swap(runs[i], runs[i + 1]);
        }
    }
    const MatchRun* crossing = nullptr;
    for (std::size_t i = 1; i < runs.size(); ++i) {
        if (SharesPoint(runs[0], runs[i]) && (crossing == nullptr || runs[i].size() > crossing->size()))
            crossing = &runs[i];
    }
    MatchList best{runs[0]};
    if (crossing != nullptr) best.push_back(*crossing);
    return best;
}

namespace {

bool Found(HintMove& move, std::initializer_list<Fruit*> pieces) {
    move.count = 0;
    for (Fruit* piece : pieces) move.pieces[move.count++] = piece;
    return true;
}

std::vector<Fruit*> PiecesOf(const HintMove& move) {
    return {move.pieces.begin(), move.pieces.begin() + static_cast<std::ptrdiff_t>(move.count)};
}

}  // namespace

std::vector<Fruit*> Level::getHint() {
    HintMove move;
    FindHint(move);
    return PiecesOf(move);
}

std::vector<Fruit*> Level::getdPossibeMoves(Fruit* fruit) {
    HintMove move;
    FindPossibleMove(fruit, move);
    return PiecesOf(move);
}

bool Level::FindHint(HintMove& move) {
    move.count = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            Fruit* fruit = getFruitAtLocation(c, r);
            if (fruit == nullptr || fruit->IsVegetable || IsCellLocked(fruit->column, fruit->row)) continue;
            if (fruit->Tag() == tag::Ruby && !fruit->destroyed) {
                // Dragging a ruby onto a vegetable, or a vegetable onto a ruby, clears nothing.
                static constexpr int kPartners[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& d : kPartners) {
                    Fruit* partner = getFruitAtLocation(c + d[0], r + d[1]);
                    if (partner == nullptr || partner->destroyed || partner->IsVegetable ||
                        IsCellLocked(partner->column, partner->row))
                        continue;
                    return Found(move, {fruit, partner});
                }
            }
            if (FindPossibleMove(fruit, move)) return true;
        }
    }
    return false;
}

bool Level::FindPossibleMove(Fruit* fruit, HintMove& move) {
    move.count = 0;
    if (fruit == nullptr || fruit->IsVegetable || fruit->destroyed || IsCellLocked(fruit->column, fruit->row) ||
        getFruitAtLocation(fruit->column, fruit->row) == nullptr)
        return false;
    if (fruit->powerUp() == power::Jug) {
        // Two jugs swapped together detonate, but only a jug the player can move counts. All four sides are
        // read first, in getNeighborFruits' order, as that also clears slots that name pooled pieces.
        static constexpr int kSides[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
        std::array<Fruit*, 4> sides{};
        for (std::size_t i = 0; i < sides.size(); ++i)
            sides[i] = getFruitAtLocation(fruit->column + kSides[i][0], fruit->row + kSides[i][1]);
        for (Fruit* other : sides) {
            if (other != nullptr && other->powerUp() == power::Jug && !other->destroyed &&
                !IsCellLocked(other->column, other->row))
                return Found(move, {fruit, other});
        }
    }
    // The hint looks for a move every frame of a still board; the trial chains reuse one buffer.
    thread_local std::vector<Fruit*> chain;
    for (const MovePattern& pattern : kMovePatterns) {
        chain.assign(1, fruit);
        for (const auto& cell : pattern.cells)
            chain.push_back(getFruitAtLocation(fruit->column + cell[0], fruit->row + cell[1]));
        if (CheckPossibleMove(chain)) return Found(move, {chain[0], chain[1], chain[2], chain[3]});
    }
    return false;
}

bool Level::CheckPossibleMove(const std::vector<Fruit*>& chain) const {
    if (chain.size() != 4) return false;
    for (Fruit* f : chain) {
        if (f == nullptr || f->destroyed) return false;
    }
    if (IsCellLocked(chain[0]->column, chain[0]->row) || IsCellLocked(chain[1]->column, chain[1]->row)) return false;
    // The three that would line up must be pieces that form runs at all: cherries, rubies and vegetables never do.
    for (std::size_t i : {std::size_t{0}, std::size_t{2}, std::size_t{3}}) {
        if (BreaksRuns(chain[i])) return false;
    }
    return chain[0]->Tag() == chain[2]->Tag() && chain[0]->Tag() == chain[3]->Tag();
}

}  // namespace board
