/*
 * Plays the game without a window on random input until the frame budget is spent or a check
 * fails. Hands produces the events of one frame at a time, and Run feeds them to a headless host
 * while it measures how long each scene holds the player. A requested quit ends the session, and
 * the next pass builds a new host. Storage, hands and counts outlive the hosts, which lets Run
 * compare the unlocked level across restarts. A finished run prints one line of JSON.
 */
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "app/KitWiring.h"
#include "app/PlatformOption.h"
#include "app/Scenes.h"
#include "engine/MemoryStorage.h"
#include "host/Headless.h"
#include "levels/LevelFactory.h"

namespace {

constexpr float kWidth = engine::kLogicalWidth;
constexpr float kHeight = engine::kLogicalHeight;

/// Random hands on the screen: taps, swipes, held presses, back presses and lost focus, one gesture at a time.
class Hands {
public:
    explicit Hands(std::uint64_t seed) : random(seed) {}

    // Returns the events of one frame. A gesture under way is finished first, then lost focus is
    // given back, and only then is a new gesture rolled, so gestures never overlap.
    engine::InputEvents Next() {
        engine::InputEvents events;
        if (pending > 0) {
            --pending;
            // Clamping keeps the pointer on the screen; a swipe that reaches an edge slides along
            // it for its remaining moves.
            at.x = std::clamp(at.x + step.x, 0.0f, kWidth);
            at.y = std::clamp(at.y + step.y, 0.0f, kHeight);
            events.push_back(Pointer(engine::InputEvent::Type::PointerMove));
            // The last move and the release share a frame. With pending at 2, the frames are down,
            // move, then move and up.
            if (pending == 0) events.push_back(Pointer(engine::InputEvent::Type::PointerUp));
            return events;
        }
        if (focusLost) {
            focusLost = false;
            events.push_back(Event(engine::InputEvent::Type::FocusGained));
            return events;
        }
        // Rolls 0 to 93 start something; the other 906 of 1000 return no events, so the game
        // mostly runs undisturbed between gestures.
        const int roll = Below(1000);
        if (roll < 60) {  // a tap
            at = {Uniform(0, kWidth), Uniform(0, kHeight)};
            events.push_back(Pointer(engine::InputEvent::Type::PointerDown));
            events.push_back(Pointer(engine::InputEvent::Type::PointerUp));
        } else if (roll < 90) {  // a swipe or a held press
            at = {Uniform(0, kWidth), Uniform(0, kHeight)};
            // Gives 2 to 13 moves, never zero, which the division below relies on. A reach of 120
            // at angle 0 over 4 moves is a step of 30 to the right; a reach near zero makes a held
            // press.
            pending = 2 + Below(12);
            const float reach = Uniform(0, 400);
            const float angle = Uniform(0, 6.2831853f);
            step = {reach * std::cos(angle) / static_cast<float>(pending),
                    reach * std::sin(angle) / static_cast<float>(pending)};
            events.push_back(Pointer(engine::InputEvent::Type::PointerDown));
        } else if (roll < 93) {  // back
            events = {Event(engine::InputEvent::Type::KeyDown), Event(engine::InputEvent::Type::KeyUp)};
        } else if (roll == 93) {
            focusLost = true;
            events.push_back(Event(engine::InputEvent::Type::FocusLost));
        }
        return events;
    }

private:
    static engine::InputEvent Event(engine::InputEvent::Type type) {
        engine::InputEvent event;
        event.type = type;
        return event;  // keys are Escape, the back key
    }
    engine::InputEvent Pointer(engine::InputEvent::Type type) const {
        engine::InputEvent event = Event(type);
        event.position = at;
        return event;
    }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); }

    // All draws share this generator, so an added or reordered draw changes every later gesture of
    // a given seed.
    std::mt19937_64 random;
    engine::Vec2 at;
    engine::Vec2 step;
    // Moves left in the current gesture; above zero the pointer is down.
    int pending = 0;
    bool focusLost = false;
};

// How often a scene was entered, and its longest single stay in frames.
struct Visit {
    int count = 0;
    std::int64_t longestFrames = 0;
};

}  // namespace

// Plays the whole game with random hands for many frames: every screen must be left again, the game must never
// break, and a restart after a quit must find the progress the game had.
static int Run(int argc, char** argv) {
    spdlog::set_default_logger(spdlog::stderr_color_st("soak"));
    spdlog::set_pattern("%^%l%$ %v");
    // Hides the game's chatter over a long run; the critical messages below still pass.
    spdlog::set_level(spdlog::level::err);

    CLI::App cli{"Plays the game with random touches and keys, without a window"};
    std::int64_t frames = 1'000'000;
    std::uint64_t seed = 1;
    std::int64_t longestVisit = 60 * 60 * 20;
    engine::PlatformKind platform = engine::PlatformKind::Android;
    cli.add_option("--frames", frames, "Logic steps to play")->check(CLI::PositiveNumber)->capture_default_str();
    cli.add_option("--seed", seed, "Seed of the hands and of the game")->capture_default_str();
    app::AddPlatformOption(cli, platform);
    cli.add_option("--longest-visit", longestVisit, "Frames a screen may hold the hands before it counts as a trap")
        ->capture_default_str();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }

    // The process id keeps runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tumblegrove-soak-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    engine::MemoryStorage storage;  // lives across restarts, as the data folder does
    // Made outside the loop, so a restart continues the stream of gestures and does not replay it.
    Hands hands(seed);
    std::map<std::string, Visit> visits;
    std::int64_t played = 0;
    int restarts = 0;
    // The highest unlocked level seen at the end of any session so far.
    int frontier = 1;
    int failures = 0;

    while (played < frames && failures == 0) {
        app::KitWiring kit;
        host::HeadlessOptions options;
        // Each session gets its own game seed: from seed 7, the third session plays with 9.
        options.seed = seed + static_cast<std::uint64_t>(restarts);
        options.platform = platform;
        options.storage = &storage;
        host::HeadlessHost headless(options);
        std::string error;
        if (!headless.Start(error) || !kit.Start(headless.Engine(), {}, folder, error) ||
            !app::StartGame(headless.Engine(), {}, error)) {
            spdlog::critical("Cannot start: {}", error);
            return 2;
        }
        // Past the terms once: the hands find the accept button by chance, but a soak should not wait on it.
        headless.Engine().Prefs().SetString("TermsAccepted", "yes");
        // Starts empty in each session, so the first named scene counts as a new visit even if the
        // last session ended in it.
        std::string scene;
        std::int64_t enteredAt = played;
        while (played < frames && !headless.Engine().QuitRequested() && !headless.Shell().quitRequested) {
            headless.Step(hands.Next());
            ++played;
            const std::string& now = headless.Engine().Objects().ActiveSceneName();
            // Only a change of name counts as leaving, so a scene that reloads itself keeps its
            // clock running.
            if (now != scene) {
                scene = now;
                enteredAt = played;
                ++visits[scene].count;
            }
            Visit& visit = visits[scene];
            visit.longestFrames = std::max(visit.longestFrames, played - enteredAt);
            // The frame of entry counts as 0, so with the default limit of 72000 the check fails
            // at 72001.
            if (played - enteredAt > longestVisit) {
                spdlog::critical("No way out of \"{}\" after {} frames (seed {}, frame {})", scene, longestVisit, seed,
                                 played);
                ++failures;
                // Leaves only the session; the progress check below still runs before the failure
                // count ends the outer loop.
                break;
            }
        }
        levels::LevelFactory& progress = levels::LevelFactory::Get();
        // A session can end before the levels are loaded, and then there is no progress to
        // compare.
        if (progress.IsLoaded()) {
            // The storage is shared between sessions, so the unlocked level may stay or rise but
            // not fall: 9 after a frontier of 12 is a failure.
            if (progress.lastUnlockedLevel < frontier) {
                spdlog::critical("The restart found level {} open where {} was", progress.lastUnlockedLevel, frontier);
                ++failures;
            }
            frontier = std::max(frontier, progress.lastUnlockedLevel);
        }
        ++restarts;
    }
    std::filesystem::remove_all(folder);

    std::string scenes;
    for (const auto& [name, visit] : visits) {
        // The doubled braces print as single ones in the JSON. The map is sorted by name, so
        // scenes keep a fixed order between runs.
        scenes += (scenes.empty() ? "" : ", ") +
                  fmt::format("\"{}\": {{\"visits\": {}, \"longest\": {}}}", name, visit.count, visit.longestFrames);
    }
    std::printf("{\"frames\": %lld, \"restarts\": %d, \"frontier\": %d, \"scenes\": {%s}, \"outcome\": \"%s\"}\n",
                static_cast<long long>(played), restarts, frontier, scenes.c_str(), failures == 0 ? "ok" : "trapped");
    // A failed check returns 1, while a session that could not start has already returned 2.
    return failures == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
