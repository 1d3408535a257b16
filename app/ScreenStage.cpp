/*
 * Brings one screen state about in a headless engine. The constructor only settles the host's
 * options; Open then does the work in a fixed order: engine, kit and ads if the state wants them,
 * level, scene, entry. The level has to be chosen before the scene is asked for, because it is
 * passed on through the shared LevelFactory and not as an argument.
 */
#include "app/ScreenStage.h"

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "app/AdWiring.h"
#include "app/Scenes.h"

namespace app {

namespace {

constexpr double kKitWaitSeconds = 15;

host::HeadlessOptions OptionsFor(const ScreenState& state, std::uint64_t seed, engine::IWebClient& web) {
    host::HeadlessOptions options;
    options.seed = seed;
    options.platform = state.platform;
    if (state.withKit) options.web = &web;
    return options;
}

/// A folder of the process's own for each stage's kit server.
std::filesystem::path NewKitFolder() {
    static int made = 0;
    return std::filesystem::temp_directory_path() /
           ("tumblegrove-stage-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
}

}  // namespace

// Members are built in the order of their declaration, so web exists before the host's options
// take its address. The state is held by reference and must outlive the stage.
ScreenStage::ScreenStage(const ScreenState& state, std::uint64_t seed)
    : state(state), kitFolder(NewKitFolder()), headless(OptionsFor(state, seed, web)) {}

ScreenStage::~ScreenStage() {
    // The folder exists only if Open started the kit; with the error code, remove_all neither
    // throws nor minds a missing folder.
    std::error_code ignored;
    std::filesystem::remove_all(kitFolder, ignored);
}

bool ScreenStage::LoadAssets(std::string& error) {
    return headless.LoadAssets(error);
}

bool ScreenStage::Open(int level, int frames, bool settleAfterEntry, std::string& error) {
    if (!headless.Start(error)) return false;
    if (state.withKit) {
        std::filesystem::create_directories(kitFolder);
        if (!kit.Start(headless.Engine(), "", kitFolder, error)) return false;
        StartAds();
        // The wait is measured in real time, not game time, and the engine is stepped throughout
        // so that it can move the ads along.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kKitWaitSeconds);
        while (!AdsReady() && std::chrono::steady_clock::now() < deadline) {
            headless.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!AdsReady()) spdlog::warn("The ads were not ready in time; the stage shows the game without them.");
    }
    if (level < 0) level = state.level;
    if (level >= 0) ChooseLevel(level);
    if (!OpenScene(headless.Engine(), state.scene, error)) return false;
    headless.Run(frames);
    if (state.enter) {
        state.enter(headless.Engine());
        if (settleAfterEntry) headless.Run(frames);
    }
    return true;
}

}  // namespace app
