#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/HitRule.h"
#include "board/PlayFixture.h"
#include "creatures/CreatureTemplates.h"

namespace creatures_test {

/// A hand-drawn board in play with the creatures' templates registered, ready for creatures to be placed.
class Board : public board_test::Play {
public:
    explicit Board(const std::vector<std::string>& drawing, board_test::Limits limits = {}, std::uint64_t seed = 7)
        : Play(drawing, limits, seed) {
        creatures::RegisterCreatureTemplates(World());
    }

    /// Places a creature the way the board builder does, and lets it take its first frame.
    template <class T>
    T* Place(const std::string& name, int column, int row) {
        engine::Object* made = manager->AddSprite(name, column, row, false);
        if (made == nullptr) return nullptr;
        Step();
        return made->Get<T>();
    }

    /// Stands a blocker on a cell in place of its piece, the way the board builder does for a blocker's code.
    template <class T>
    T* PlaceBlocker(const std::string& templateName, const std::string& name, int code, int column, int row) {
        if (board::Fruit* piece = At(column, row)) {
            piece->ClearOwnSlot();
            piece->GetObject().SetActive(false);
        }
        engine::Object* made = manager->Spawn(templateName, {static_cast<float>(column), static_cast<float>(row), 1});
        if (made == nullptr) return nullptr;
        for (board::HitRule* rule : made->GetAll<board::HitRule>()) rule->OnPlaced({column, row, name, false, 0});
        Level().setGameObjectLocation(column, row, made);
        Level().setLevelMapItemAtLocation(column, row, code);
        Step();
        return made->Get<T>();
    }

    /// Sets a mover over the piece of a cell, the way the board builder does for a mover's code.
    template <class T>
    T* PlaceMover(const std::string& templateName, const std::string& name, int column, int row) {
        engine::Object* made =
            manager->Spawn(templateName, {static_cast<float>(column), static_cast<float>(row), 0.6f});
        if (made == nullptr) return nullptr;
        for (board::HitRule* rule : made->GetAll<board::HitRule>()) rule->OnPlaced({column, row, name, false, 0});
        if (Level().getLevelMapItemAtLocation(column, row) != 10) Level().setLevelMapItemAtLocation(column, row, 1);
        Step();
        return made->Get<T>();
    }

    template <class T>
    int Count() {
        int n = 0;
        World().ForEachComponent([&n](engine::Component& c) {
            if (dynamic_cast<T*>(&c) != nullptr) ++n;
        });
        return n;
    }
};

/// A 5 x 5 board with no match on it and a move left. A prefix puts a map code before each colour letter
/// ("10/" lays every piece on glass), a suffix charges every piece ("1" makes them all juices).
inline std::vector<std::string> Calm(const std::string& prefix = "", const std::string& suffix = "") {
    const std::vector<std::string> rows = {"r b r r y", "g o y r b", "b y w g o", "o r b y g", "y g o b r"};
    std::vector<std::string> out;
    for (const std::string& line : rows) {
        std::string made;
        for (char ch : line) made += ch == ' ' ? std::string(" ") : prefix + ch + suffix;
        out.push_back(made);
    }
    return out;
}

/// A 5 x 5 checkerboard of two colours: no match on it, and a move at every pair of neighbours, so that no
/// creature can leave it without one. A prefix puts a map code before each piece.
inline std::vector<std::string> Checker(const std::string& prefix = "") {
    std::vector<std::string> out;
    for (int r = 0; r < 5; ++r) {
        std::string line;
        for (int c = 0; c < 5; ++c) line += (c ? " " : "") + prefix + ((c + r) % 2 ? "r" : "g");
        out.push_back(line);
    }
    return out;
}

/// The first live component of a type in the scene.
template <class T>
T* First(engine::World& world) {
    T* found = nullptr;
    world.ForEachComponent([&found](engine::Component& c) {
        if (found == nullptr) found = dynamic_cast<T*>(&c);
    });
    return found;
}

}  // namespace creatures_test
