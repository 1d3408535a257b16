#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/KitWiring.h"
#include "app/ScreenStates.h"
#include "host/CurlWebClient.h"
#include "host/Headless.h"

namespace app {

/// One state of `ScreenStates()` brought about without a window, as a player reaches it: the kit's services
/// when the state shows them, the scene at its level, a settle, the entry and a settle again. `snapshot` draws
/// what it holds; the tests read it.
class ScreenStage {
public:
    ScreenStage(const ScreenState& state, std::uint64_t seed);
    ~ScreenStage();
    ScreenStage(const ScreenStage&) = delete;
    ScreenStage& operator=(const ScreenStage&) = delete;

    /// Reads the assets and fonts, so that a renderer can be made over them before Open.
    bool LoadAssets(std::string& error);
    /// Starts the engine (and the kit), opens the scene at `level` (the state's own when negative), runs
    /// `frames` steps and enters the state. With `settleAfterEntry` another `frames` steps follow the entry,
    /// so that its dialogs land; without, the stage stands at the moment of the entry.
    bool Open(int level, int frames, bool settleAfterEntry, std::string& error);

    host::HeadlessHost& Host() { return headless; }
    engine::Engine& Engine() { return headless.Engine(); }

private:
    const ScreenState& state;
    // Made before the host, so that they outlive the engine.
    host::CurlWebClient web;
    KitWiring kit;
    std::filesystem::path kitFolder;
    host::HeadlessHost headless;
};

}  // namespace app
