/*
 * Reaches the board's shared records through the running engine's services and finds a colour's
 * index.
 */
#include "board/BoardHooks.h"

#include "board/BoardAssets.h"
#include "board/BoardStatics.h"
#include "engine/Engine.h"

namespace board {

BoardHooks& Hooks() {
    return engine::Engine::Current().Service<BoardHooks>();
}

BoardStatics& Statics() {
    return engine::Engine::Current().Service<BoardStatics>();
}

// Callers must check for -1, returned for a tag that is no colour, before indexing.
int ColourIndex(const std::string& tag) {
    for (std::size_t i = 0; i < kColourTags.size(); ++i) {
        if (kColourTags[i] == tag) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace board
