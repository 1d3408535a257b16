/*
 * Turns a range of levels and a seed count into a numbered sequence of runs and plays each through
 * autoplay::PlayLevel. One job plays in this process; more are forked, each child working out its
 * own runs from its job number, so the processes share no state but standard output. A share's
 * exit code is 0 when no run was bad, 1 when one was and 2 when a run could not be played or
 * written. The parent returns the highest code among its children.
 */
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/autoplay/Run.h"

// Plays levels of the real game without a window and prints one JSON line a run.
static int Run(int argc, char** argv) {
    // Standard output carries the JSON lines, so log messages go to standard error; spdlog's
    // default logger would mix them in.
    spdlog::set_default_logger(spdlog::stderr_color_st("autoplay"));
    spdlog::set_pattern("%^%l%$ %v");
    spdlog::set_level(spdlog::level::warn);

    CLI::App cli{"Plays levels of the game without a window, one JSON line a run"};
    std::string levelRange = "1-1";
    int seeds = 1;
    std::uint64_t firstSeed = 1;
    std::string player = "casual";
    int jobs = 1;
    std::string levelsFile;
    cli.add_option("--levels", levelRange, "Levels to play, A-B")->capture_default_str();
    cli.add_option("--seeds", seeds, "Runs per level")->check(CLI::PositiveNumber)->capture_default_str();
    cli.add_option("--first-seed", firstSeed, "Seed of the first run")->capture_default_str();
    cli.add_option("--player", player, "casual or monkey")->check(CLI::IsMember({"casual", "monkey"}));
    cli.add_option("--jobs", jobs, "Runs played at once")->check(CLI::PositiveNumber)->capture_default_str();
    cli.add_option("--levels-file", levelsFile, "Level definitions to play instead of the game's own");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives here as an exception: exit() prints the right text and
        // gives the code to return.
        return cli.exit(e);
    }
    int first = 0;
    int last = 0;
    // "3-7" fills both numbers. "5" fills only the first, so the second scan takes it and the
    // range becomes 5 to 5.
    if (std::sscanf(levelRange.c_str(), "%d-%d", &first, &last) != 2) {
        if (std::sscanf(levelRange.c_str(), "%d", &first) != 1) {
            spdlog::critical("--levels takes A-B, not \"{}\"", levelRange);
            return 2;
        }
        last = first;
    }
    std::string levelsText;
    if (!levelsFile.empty()) {
        std::ifstream in(levelsFile);
        if (!in) {
            spdlog::critical("Cannot read the levels file {}", levelsFile);
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        levelsText = text.str();
    }
    // The runs are counted, not stored: each would hold its own copy of the level file, and a sweep of every
    // level on a few hundred seeds would hold gigabytes of them.
    const std::size_t runCount = static_cast<std::size_t>(last - first + 1) * static_cast<std::size_t>(seeds);
    autoplay::RunSettings shared;
    shared.player = player == "monkey" ? autoplay::PlayerKind::Monkey : autoplay::PlayerKind::Casual;
    shared.levelsText = std::move(levelsText);
    // Each job plays every jobs-th run in a process of its own: one engine to a process.
    const auto playShare = [&shared, runCount, first, seeds, firstSeed, jobs](int job) {
        bool bad = false;
        autoplay::RunSettings settings = shared;
        // With 10 runs and 4 jobs, job 1 plays runs 1, 5 and 9. A job numbered past the last run
        // plays nothing and returns 0.
        for (std::size_t i = static_cast<std::size_t>(job); i < runCount; i += static_cast<std::size_t>(jobs)) {
            // With 3 seeds from 10 and levels from 4, run 5 is level 4 + 5 / 3 = 5 on seed 10 + 5
            // % 3 = 12.
            settings.level = first + static_cast<int>(i / static_cast<std::size_t>(seeds));
            settings.seed = firstSeed + static_cast<std::uint64_t>(i % static_cast<std::size_t>(seeds));
            std::string error;
            std::optional<autoplay::RunResult> result = autoplay::PlayLevel(settings, error);
            if (!result) {
                spdlog::critical("Level {} cannot be played: {}", settings.level, error);
                return 2;
            }
            const std::string line = result->Json() + "\n";
            // Written straight to the descriptor, since a child leaves by _exit, which does not
            // flush stdio buffers.
            if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) return 2;
            bad = bad || result->Bad();
        }
        return bad ? 1 : 0;
    };
    if (jobs <= 1) return playShare(0);
    std::vector<pid_t> children;
    for (int job = 0; job < jobs; ++job) {
        const pid_t pid = ::fork();
        // The child must end here, or it would carry on round the loop and fork children of its
        // own.
        if (pid == 0) ::_exit(playShare(job));
        if (pid < 0) {
            spdlog::critical("Cannot start job {}", job);
            return 2;
        }
        children.push_back(pid);
    }
    int worst = 0;
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child killed by a signal has no exit code and counts as 2.
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 2;
        worst = std::max(worst, code);
    }
    return worst;
}

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
