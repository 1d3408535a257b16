// Writes a level file of random boards, in the format of levels/level-definitions.tsv, for autoplay's
// --levels-file. The boards mix every map code, difficulty, drop interval and puzzle replacement while
// keeping the rules that the reader and the board rely on: a move or a time limit on every level, a puzzle
// index exactly when the grid holds a puzzle, whose pieces form the picture's rectangle, and a
// replacement only on puzzle levels. A random board need not be winnable; it must end.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr const char* kHeader =
    "number\tcolumnCount\trowCount\ttargetScore\tmaxMoves\tseconds\tfruitCount\tscoreObjective\tvegetablesCount\t"
    "puzzleIndexNumber\tbombs\tboomExplosionDelay\ttimeBonus\thint\tlevelDifficulty\tlevelJuiceInterval\t"
    "LevelJugInterval\tlevelTargetFish\tpuzzleReplacement\tmap";

/// Every code a map may hold, outside the puzzle pieces, which are laid as a whole picture.
constexpr std::array kCellCodes = {2,  3,  4,  5,  10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 25,
                                   26, 27, 28, 41, 42, 43, 50, 51, 52, 53, 54, 55, 56, 57, 58,
                                   59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71};

constexpr std::array<const char*, 10> kReplacements = {"MysteryCrate", "Clam",     "Ghost", "Crab",  "StarFish",
                                                       "Empty",        "PuffFish", "Coral", "Witch", "Web"};

/// Columns and rows of each puzzle picture's pieces; a picture holds at most the nine codes 30 to 38.
struct Picture {
    int columns;
    int rows;
};
constexpr std::array<Picture, 19> kPictures = {{{1, 2},
                                                {2, 2},
                                                {2, 2},
                                                {2, 2},
                                                {2, 3},
                                                {2, 4},
                                                {2, 1},
                                                {2, 2},
                                                {3, 3},
                                                {3, 3},
                                                {2, 3},
                                                {4, 2},
                                                {2, 3},
                                                {2, 2},
                                                {2, 3},
                                                {2, 2},
                                                {2, 2},
                                                {3, 3},
                                                {2, 2}}};

class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine(seed) {}
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(engine); }
    template <class T, std::size_t N>
    const T& Pick(const std::array<T, N>& items) {
        return items[static_cast<std::size_t>(Between(0, static_cast<int>(N) - 1))];
    }

private:
    std::mt19937_64 engine;
};

std::string Board(int number, Dice& dice) {
    const int columns = dice.Between(4, 10);
    const int rows = dice.Between(4, 10);
    // The grid, top row first.
    std::vector<std::vector<int>> grid(static_cast<std::size_t>(rows), std::vector<int>(columns, 1));
    // How crowded a board is varies from almost plain to mostly blockers and creatures.
    const double crowd = dice.Between(5, 45) / 100.0;
    const double holes = dice.Chance(0.4) ? dice.Between(3, 20) / 100.0 : 0.0;
    for (auto& row : grid) {
        for (int& code : row) {
            if (dice.Chance(holes)) {
                code = 0;
            } else if (dice.Chance(crowd)) {
                code = dice.Pick(kCellCodes);
            }
        }
    }
    int puzzle = -1;
    if (dice.Chance(0.3)) {
        const int candidate = dice.Between(0, static_cast<int>(kPictures.size()) - 1);
        const Picture picture = kPictures[static_cast<std::size_t>(candidate)];
        if (picture.columns <= columns && picture.rows <= rows) {
            puzzle = candidate;
            const int left = dice.Between(0, columns - picture.columns);
            const int top = dice.Between(0, rows - picture.rows);
            for (int r = 0; r < picture.rows; ++r) {
                for (int c = 0; c < picture.columns; ++c)
                    grid[static_cast<std::size_t>(top + r)][static_cast<std::size_t>(left + c)] =
                        30 + r * picture.columns + c;
            }
        }
    }

    // Every level has a move limit, a time limit or, now and then, both.
    const int limits = dice.Between(0, 9);
    const int maxMoves = limits < 6 || limits == 9 ? dice.Between(8, 50) : -1;
    const int seconds = limits >= 6 ? 60 * dice.Between(1, limits == 9 ? 3 : 5) : -1;
    std::string line = std::to_string(number);
    const auto field = [&line](const auto& value) {
        line += '\t';
        if constexpr (std::is_convertible_v<decltype(value), std::string>) {
            line += value;
        } else {
            line += std::to_string(value);
        }
    };
    field(columns);
    field(rows);
    field(number == 0 ? 300000 : dice.Between(1400, 73000));
    field(maxMoves);
    field(seconds);
    // Three colours are left to the hand-made levels: with them nearly every refill makes a match, and as
    // the board resolves one match a settle, a crowded board can cascade for minutes before it is played.
    field(dice.Between(4, 6));
    field(0);  // the goals come from the grid and the counts
    field(dice.Chance(0.25) ? dice.Between(1, 10) : 0);
    field(puzzle);
    field(dice.Chance(0.2) ? dice.Between(2, 65) : 0);
    field(dice.Between(1, 24));
    field(dice.Chance(0.3) ? dice.Between(15, 60) : 0);
    field(0);  // a hint picture belongs to the level that introduces an element
    field(dice.Between(-9, 5));
    field(dice.Chance(0.25) ? dice.Between(30, 50) : -1);
    field(dice.Chance(0.25) ? dice.Between(30, 50) : -1);
    field(dice.Chance(0.25) ? dice.Between(2, 14) : -1);
    field(std::string(puzzle >= 0 && dice.Chance(0.7) ? dice.Pick(kReplacements) : ""));
    std::string map;
    for (const auto& row : grid) {
        if (!map.empty()) map += '/';
        for (std::size_t c = 0; c < row.size(); ++c) map += (c == 0 ? "" : ",") + std::to_string(row[c]);
    }
    field(map);
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Writes a level file of random boards, levels 1 to --count"};
    std::uint64_t seed = 1;
    int count = 640;
    std::string out;
    cli.add_option("--seed", seed, "Seed of the boards")->capture_default_str();
    cli.add_option("--count", count, "Boards to write, at most 640")->check(CLI::Range(1, 640))->capture_default_str();
    cli.add_option("--out", out, "The file to write; standard output without it");
    CLI11_PARSE(cli, argc, argv);

    Dice dice(seed);
    std::string text = std::string(kHeader) + "\n";
    for (int number = 1; number <= count; ++number) text += Board(number, dice) + "\n";
    if (out.empty()) {
        std::cout << text;
        return 0;
    }
    std::ofstream file(out, std::ios::binary);
    file << text;
    if (!file) {
        std::fprintf(stderr, "Cannot write %s\n", out.c_str());
        return 2;
    }
    return 0;
}
