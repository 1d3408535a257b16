#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace host {
class HeadlessHost;
}

namespace autoplay {

enum class PlayerKind { Casual, Monkey };

struct RunSettings {
    int level = 1;
    std::uint64_t seed = 1;
    PlayerKind player = PlayerKind::Casual;
    /// Level definitions to play instead of the baked file; empty: the baked one.
    std::string levelsText;
    std::filesystem::path assetsFolder;
    /// Looks at the game after each step; true stops the run there, with the outcome "stopped". A benchmark
    /// uses it to measure one moment of play.
    std::function<bool(host::HeadlessHost&)> watch;
};

/// How one run ended, and a checksum of its play.
struct RunResult {
    int level = 0;
    std::uint64_t seed = 0;
    /// won, out-of-moves, time-up, failed, stuck or fault; stopped when the watch ended the run.
    std::string outcome;
    int score = 0;
    int stars = 0;
    /// A won level's total as the level-complete dialog counted it, bonuses included.
    int total = 0;
    std::int64_t frames = 0;
    /// The longest stretch in play, in seconds of game time, in which the board did not settle and so took no
    /// swap: a cascade's length as the player waits through it.
    double longestSettleSeconds = 0;
    std::int64_t wallMilliseconds = 0;
    std::uint64_t digest = 0;
    /// What broke, for stuck and fault.
    std::string reason;

    bool Bad() const { return outcome == "stuck" || outcome == "fault"; }
    std::string Json() const;
};

/// Plays one level of the real game on the headless host, through touches only, checking the board's
/// invariants as it goes. `error` says why a run could not start at all.
std::optional<RunResult> PlayLevel(const RunSettings& settings, std::string& error);

}  // namespace autoplay
