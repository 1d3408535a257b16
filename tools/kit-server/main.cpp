// kit-server: the local kit server by itself, until SIGINT or SIGTERM.

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/KitServer.h"

namespace {

// The link names the running binary itself, so the default settings path follows the installation
// and not the folder the command was typed in. If the link cannot be read, the current folder
// stands in.
std::filesystem::path ProgramFolder() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : program.parent_path();
}

}  // namespace

int Run(int argc, char** argv) {
    CLI::App app{"The local kit server: the kit's web API on 127.0.0.1, over SQLite."};
    int port = 0;
    std::filesystem::path dataDir = ".";
    std::filesystem::path config = ProgramFolder() / "assets" / "data" / "kit-server.json";
    app.add_option("--port", port, "Port on 127.0.0.1; 0 picks a free one")->check(CLI::Range(0, 65535));
    app.add_option("--data-dir", dataDir, "Folder of the database, created when missing")->capture_default_str();
    app.add_option("--config", config, "The settings file")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    spdlog::set_default_logger(spdlog::stderr_color_mt("kit-server"));

    // A failed open marks the file stream itself, and that mark survives the copy below, so
    // testing it afterwards is enough to catch a missing file.
    std::ifstream file{config, std::ios::binary};
    std::stringstream text;
    text << file.rdbuf();
    if (!file) {
        spdlog::error("Cannot read the settings file {}.", config.string());
        return 1;
    }

    // Blocked before the server's threads start, so that they inherit the mask and only sigwait sees the signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::string error;
    // The server gets the text of the settings, not their path, so the file is read once, here.
    auto server = host::KitServer::Start({text.str(), dataDir, port, {}}, error);
    if (!server) {
        spdlog::error("The kit server did not start: {}.", error);
        return 1;
    }
    spdlog::info("Endpoint {}  privacy page {}", server->Endpoint(), server->PrivacyUrl());

    int signal = 0;
    // A signal that came during the start was blocked and stayed pending, so it is taken here at
    // once and not lost. Only the two signals of the set can be returned.
    sigwait(&stopSignals, &signal);
    spdlog::info("Stopping on {}.", signal == SIGINT ? "SIGINT" : "SIGTERM");
    server->Stop();
    return 0;
}

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        // Plain stdio, because the exception may come from before the logger was set.
        std::fprintf(stderr, "kit-server: %s\n", e.what());
        return 1;
    }
}
