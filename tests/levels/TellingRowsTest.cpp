#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

#include "LevelsTestSupport.h"

namespace {

/// Level number to its whole line.
std::map<int, std::string> LinesByLevel(std::istream& in) {
    std::map<int, std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) lines[std::stoi(line)] = line;
    }
    return lines;
}

}  // namespace

// The rows that set the game's shape (the first boards, each chapter's opening, the odd stored grid, the
// finale) are fixed; designing the rest must leave them byte for byte as they are.
TEST(TellingRows, StandAsTheyAre) {
    std::ifstream fixture(std::string(TG_SOURCE_DIR) + "/tests/levels/TellingRows.tsv");
    std::stringstream shipped(levels_test::ShippedLevelFile());
    const std::map<int, std::string> expected = LinesByLevel(fixture);
    const std::map<int, std::string> actual = LinesByLevel(shipped);
    ASSERT_EQ(expected.size(), 13u);
    for (const auto& [number, line] : expected) {
        ASSERT_TRUE(actual.count(number)) << "level " << number << " has no row";
        EXPECT_EQ(actual.at(number), line) << "level " << number;
    }
}
