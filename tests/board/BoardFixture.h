#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/Fruit.h"
#include "board/Level.h"
#include "engine/TestPlatform.h"
#include "levels/MapCodes.h"

namespace board_test {

/// A board drawn as text, top row first, one token per cell separated by spaces:
///   _ a hole   . an empty plain cell   # a crate (a brick)   L locking glass   W a web (both without a piece)
///   a piece: r g b o w y (its colour), R a ruby, C a cherry, V a vegetable, then any of
///   1 juice, 2 jug, * bomb, x destroyed, L under locking glass, W under a web.
struct Board {
    explicit Board(const std::vector<std::string>& rowsTopFirst, board::DifficultyPercents percents = {}) {
        std::vector<std::vector<std::string>> tokens;
        for (const std::string& line : rowsTopFirst) {
            std::istringstream in(line);
            std::vector<std::string> row;
            for (std::string t; in >> t;) row.push_back(t);
            tokens.push_back(row);
        }
        const int rows = static_cast<int>(tokens.size());
        const int columns = static_cast<int>(tokens.front().size());
        levels::MapGrid map(columns, rows, levels::code::Plain);
        for (int line = 0; line < rows; ++line) {
            for (int c = 0; c < columns; ++c) map.At(c, rows - 1 - line) = CodeOf(tokens[line][c]);
        }
        level = std::make_unique<board::Level>(0, map, columns, rows, 1000, 20, -1, 5, false, 0, -1, 0, 7, 0, false, 5,
                                               -1, -1, -1, "", percents);
        for (int line = 0; line < rows; ++line) {
            for (int c = 0; c < columns; ++c) Place(tokens[line][c], c, rows - 1 - line);
        }
    }

    board::Fruit* At(int column, int row) { return level->getFruitAtLocation(column, row); }
    engine::World& World() { return game.World(); }

    /// A piece on a cell, at rest there.
    board::Fruit& AddPiece(std::string tagName, int column, int row) {
        engine::Object& o = World().Create("piece");
        o.SetTag(std::move(tagName));
        o.SetPosition({static_cast<float>(column), static_cast<float>(row), 1});
        board::Fruit& fruit = o.Add<board::Fruit>();
        fruit.column = column;
        fruit.row = row;
        fruit.isLanded = true;
        level->setFruitLocation(column, row, &fruit);
        return fruit;
    }

    testing_support::TestGame game;
    std::unique_ptr<board::Level> level;

private:
    static int CodeOf(const std::string& token) {
        if (token == "_") return levels::code::Hole;
        if (token == "#") return levels::code::Crate;
        if (token.find('L') != std::string::npos) return levels::code::Glass3;
        if (token.find('W') != std::string::npos) return levels::code::Web;
        return levels::code::Plain;
    }

    void Place(const std::string& token, int column, int row) {
        const char kind = token[0];
        if (kind == '_' || kind == '.' || kind == '#' || kind == 'L' || kind == 'W') return;
        std::string tagName;
        switch (kind) {
            case 'r':
                tagName = "red";
                break;
            case 'g':
                tagName = "green";
                break;
            case 'b':
                tagName = "blue";
                break;
            case 'o':
                tagName = "orange";
                break;
            case 'w':
                tagName = "white";
                break;
            case 'y':
                tagName = "yellow";
                break;
            case 'R':
                tagName = "ruby";
                break;
            case 'C':
                tagName = "Cherries";
                break;
            case 'V':
                tagName = "vegetable";
                break;
            default:
                ADD_FAILURE() << "unknown board token " << token;
                return;
        }
        board::Fruit& fruit = AddPiece(tagName, column, row);
        if (kind == 'R') fruit._powerUp = board::power::Ruby;
        if (kind == 'V') fruit.IsVegetable = true;
        for (char m : token.substr(1)) {
            if (m == '1') fruit._powerUp = board::power::Juice;
            if (m == '2') fruit._powerUp = board::power::Jug;
            if (m == '*') fruit.MarkBomb(true);
            if (m == 'x') fruit.destroyed = true;
        }
    }
};

}  // namespace board_test
