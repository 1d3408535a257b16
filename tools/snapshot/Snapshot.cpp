#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/AdWiring.h"
#include "app/KitWiring.h"
#include "app/Scenes.h"
#include "app/ScreenStates.h"
#include "host/CurlWebClient.h"
#include "host/Headless.h"
#include "host/OffscreenRenderer.h"

namespace {
constexpr const char* kLevelScene = "LevelGame";
constexpr double kKitWaitSeconds = 15;
}  // namespace

// Draws one screen of the game with no window and writes it as a PNG at the logical size.
static int Run(int argc, char** argv) {
    spdlog::set_default_logger(spdlog::stderr_color_st("snapshot"));
    spdlog::set_pattern("%^%l%$ %v");

    CLI::App cli{"Draws a screen of the game into a PNG file without a window"};
    std::string screen;
    int level = -1;
    std::string out = "snapshot.png";
    int frames = 90;
    std::uint64_t seed = 1;
    bool list = false;
    cli.add_option("--screen", screen, "Name of the screen (see --list)");
    cli.add_option("--level", level, "Number of the level whose board is drawn")->check(CLI::NonNegativeNumber);
    cli.add_option("--out", out, "PNG file to write")->capture_default_str();
    cli.add_option("--frames", frames, "Logic steps before the picture is taken, so intros settle")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    cli.add_option("--seed", seed, "Seed of the game's randomness")->capture_default_str();
    cli.add_flag("--list", list, "Print the screen names, one a line");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (list) {
        for (const app::ScreenState& state : app::ScreenStates()) std::cout << state.name << '\n';
        return 0;
    }
    if (screen.empty() && level >= 0) screen = kLevelScene;
    if (screen.empty()) {
        spdlog::critical("Name a screen with --screen (see --list) or a level with --level.");
        return 1;
    }
    const app::ScreenState* state = app::FindScreenState(screen);
    if (!state) {
        spdlog::critical("There is no screen named \"{}\" (see --list).", screen);
        return 1;
    }
    if (level < 0) level = state->level;

    // A state that shows the kit's services runs them as the game does: the local kit server on loopback and
    // the sample ads. Made before the host, so that they outlive the engine.
    host::CurlWebClient web;
    app::KitWiring kit;
    const std::filesystem::path kitFolder =
        std::filesystem::temp_directory_path() / ("tumblegrove-snapshot-" + std::to_string(::getpid()));
    struct RemoveFolder {
        const std::filesystem::path& path;
        ~RemoveFolder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } removeKitFolder{kitFolder};
    host::HeadlessOptions options;
    options.seed = seed;
    options.platform = state->platform;
    if (state->withKit) options.web = &web;
    // Made before the host, so that the pictures the game downloaded are released while it is still there.
    host::OffscreenRenderer renderer;
    host::HeadlessHost headless(options);
    std::string error;
    if (!headless.LoadAssets(error)) {
        spdlog::critical("Cannot start: {}.", error);
        return 1;
    }
    // The renderer draws with the fonts the game measures with, and makes the pictures it downloads.
    if (!renderer.Start(headless.Assets(), options.assetsFolder, headless.Fonts(), error)) {
        spdlog::critical("Cannot draw: {}.", error);
        return 1;
    }
    headless.UseTextures(&renderer.Renderer());
    if (!headless.Start(error)) {
        spdlog::critical("Cannot start: {}.", error);
        return 1;
    }
    if (state->withKit) {
        std::filesystem::create_directories(kitFolder);
        if (!kit.Start(headless.Engine(), "", kitFolder, error)) {
            spdlog::critical("Cannot start the kit: {}.", error);
            return 1;
        }
        app::StartAds();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kKitWaitSeconds);
        while (!app::AdsReady() && std::chrono::steady_clock::now() < deadline) {
            headless.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!app::AdsReady()) spdlog::warn("The ads were not ready in time; the picture shows the game without them.");
    }
    if (level >= 0) app::ChooseLevel(level);
    if (!app::OpenScene(headless.Engine(), state->scene, error)) {
        spdlog::critical("Cannot open the screen: {}.", error);
        return 1;
    }
    headless.Run(frames);
    if (state->enter) {
        state->enter(headless.Engine());
        if (state->withKit) {
            // What the kit's server sends (a page, pictures) comes back on its own threads, in wall time.
            for (int i = 0; i < frames; ++i) {
                headless.Step();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        } else {
            headless.Run(frames);
        }
    }

    std::vector<std::uint8_t> pixels;
    if (!renderer.Render(headless.Draw(), pixels, error) ||
        !host::WritePng(out, pixels, engine::kLogicalWidth, engine::kLogicalHeight, error)) {
        spdlog::critical("Cannot write the picture: {}.", error);
        return 1;
    }
    spdlog::info("Wrote {} after {} frames, {} draw calls", out, frames, renderer.Renderer().DrawCalls());
    return 0;
}

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        // Nothing is expected to throw this far; if it does, say so once rather than abort silently.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
