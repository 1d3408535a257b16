#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <map>
#include <random>
#include <string>
#include <utility>

#include "app/KitWiring.h"
#include "app/PlatformOption.h"
#include "app/Scenes.h"
#include "engine/Engine.h"
#include "host/CurlWebClient.h"
#include "host/DataFolder.h"
#include "host/DesktopHost.h"
#include "host/DiskStorage.h"
#include "host/InstanceLock.h"
#include "host/SystemClock.h"

namespace {

constexpr const char* kApplicationVersion = "1.0.0";

int Fail(const std::string& sentence) {
    spdlog::critical("{}", sentence);
    return 1;
}

}  // namespace

static int Run(int argc, char** argv) {
    spdlog::set_default_logger(spdlog::stderr_color_st("tumblegrove"));
    spdlog::set_pattern("%H:%M:%S.%e %^%l%$ %v");

    CLI::App cli{"Tumblegrove, a match-three game of fruit"};
    std::string dataDir;
    std::uint64_t seed = 0;
    engine::PlatformKind platform = engine::PlatformKind::Android;
    app::LaunchSettings settings;
    cli.add_option("--data-dir", dataDir, "Folder for saved progress and settings (default: the XDG data folder)");
    CLI::Option* seedOption = cli.add_option("--seed", seed, "Seed of the game's randomness, to replay a run");
    app::AddPlatformOption(cli, platform);
    cli.add_option("--api-endpoint", settings.apiEndpoint, "Address of the kit's web API");
    cli.add_option("--scene", settings.sceneAfterStartUp, "Scene opened after start-up in place of the main menu");
    bool verbose = false;
    cli.add_flag("--verbose", verbose, "Also log debug lines, the board after each move among them");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (verbose) spdlog::set_level(spdlog::level::debug);
    if (seedOption->count() == 0)
        seed = (static_cast<std::uint64_t>(std::random_device{}()) << 32) | std::random_device{}();
    spdlog::info("Seed {}", seed);

    host::DataFolder folder = host::ResolveDataFolder(dataDir);
    if (!folder.Ok()) return Fail(folder.error);
    host::InstanceLock lock(folder.path);
    if (lock.GetOutcome() != host::InstanceLock::Outcome::Held) return Fail(lock.Message());

    host::DiskStorage storage(folder.path);
    host::SystemClock clock;
    app::KitWiring kit;  // outlives the engine, whose requests it answers, and stops after the client's connections
    host::CurlWebClient web;
    host::DesktopOptions options;
    options.platform = platform;
    options.seed = seed;
    options.applicationVersion = kApplicationVersion;
    options.clock = &clock;
    options.storage = &storage;
    options.web = &web;
    host::DesktopHost desktop;
    std::string error;
    if (!desktop.Open(options, error)) return Fail("Cannot start: " + error + ".");

    engine::Engine engine(desktop.Platform());
    if (!kit.Start(engine, settings.apiEndpoint, folder.path, error)) return Fail("Cannot start: " + error + ".");
    if (!app::StartGame(engine, std::move(settings), error)) return Fail("Cannot start: " + error + ".");
    desktop.Run(engine);
    // The game's components save what they change as they change it; a clean quit flushes whatever is left.
    // A failed save has said why in the log, and the exit code says so too.
    return engine.Prefs().Save() ? 0 : 1;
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
