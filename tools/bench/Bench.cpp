// The game's speed on one core, with no window: whole levels played by autoplay's casual player, reported as
// a multiple of real time, and the picture of one frame built in the middle of a cascade.

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <cstdint>
#include <string>

#include "board/GameManager.h"
#include "board/Level.h"
#include "engine/DrawList.h"
#include "host/Headless.h"
#include "tools/autoplay/Run.h"

namespace {

constexpr double kFramesPerSecond = 60;

/// One level from its scene load to its end, again and again with a new seed each time. `x_real_time` is
/// the game time played per second of wall time.
void WholeLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double gameSeconds = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        autoplay::RunSettings settings;
        settings.level = level;
        settings.seed = seed++;
        std::string error;
        const auto result = autoplay::PlayLevel(settings, error);
        if (!result) {
            state.SkipWithError(error.c_str());
            return;
        }
        if (result->Bad()) {
            state.SkipWithError(result->Json().c_str());
            return;
        }
        gameSeconds += static_cast<double>(result->frames) / kFramesPerSecond;
    }
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
// Chapter one's first board, a board with bombs and bricks under both limits, the first boards of the
// night and the sea chapters, and the busiest board of all.
BENCHMARK(WholeLevel)->Arg(1)->Arg(63)->Arg(161)->Arg(401)->Arg(541)->Unit(benchmark::kMillisecond)->UseRealTime();

/// A moment of cascade: the pieces of at least the second match of a swap are still falling.
bool InCascade() {
    board::GameManager* m = board::GameManager::getInstance();
    if (m == nullptr || !m->HasLevel() || m->GameStatus != board::GameStatusList::Ready) return false;
    board::Level& level = *m->getLevel();
    return level.getComboHits() >= 2 && !level.AllFruitsLanded();
}

/// The picture of one frame of the busiest board, built while a cascade runs. `draw_calls` counts the
/// batches a host would send: neighbours that share a texture and a clip go together.
void DrawListMidCascade(benchmark::State& state) {
    bool measured = false;
    autoplay::RunSettings settings;
    settings.level = static_cast<int>(state.range(0));
    settings.watch = [&](host::HeadlessHost& host) {
        if (!InCascade()) return false;
        engine::Engine& engine = host.Engine();
        for (auto _ : state) engine.BuildPicture();
        const engine::DrawList& list = host.Draw();
        int batches = 0;
        const engine::DrawCommand* last = nullptr;
        for (const engine::DrawCommand& c : list.commands) {
            const bool joins = last && last->kind == engine::DrawCommand::Kind::Sprite &&
                               c.kind == engine::DrawCommand::Kind::Sprite && last->clip == c.clip &&
                               last->sprite.texture == c.sprite.texture;
            if (!joins) ++batches;
            last = &c;
        }
        state.counters["commands"] = static_cast<double>(list.commands.size());
        state.counters["draw_calls"] = batches;
        measured = true;
        return true;
    };
    std::string error;
    if (!autoplay::PlayLevel(settings, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!measured) state.SkipWithError("the level ended before any cascade");
}
BENCHMARK(DrawListMidCascade)->Arg(541)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    spdlog::set_level(spdlog::level::critical);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
