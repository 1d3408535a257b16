// The game's speed on one core: whole levels played by autoplay's casual player, reported as a multiple of real
// time; the picture of one frame built in the middle of a cascade, and drawn through the game's renderer beside
// the bare SDL frame (these two need a display); and a board at rest, its allocations and its cost.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

#include "board/GameManager.h"
#include "board/Level.h"
#include "engine/DrawList.h"
#include "host/GlRenderer.h"
#include "host/GlWindow.h"
#include "host/Headless.h"
#include "host/Letterbox.h"
#include "tools/autoplay/Run.h"

// Every allocation of the program is counted, so that a benchmark can say how many a stretch of play made.
std::atomic<std::int64_t> allocations{0};

void* operator new(std::size_t bytes) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(bytes == 0 ? 1 : bytes)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t bytes) {
    return operator new(bytes);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr double kFramesPerSecond = 60;
// The bare program's window: a portrait 9:16 rectangle.
constexpr int kWindowWidth = 489;
constexpr int kWindowHeight = 870;

/// Waits for the frame's drawing to end, so that a frame's time is its work and not only its queueing.
void FinishDrawing() {
    using Finish = void (*)();
    static const auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    if (finish != nullptr && SDL_GL_GetCurrentContext() != nullptr) finish();
}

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
BENCHMARK(WholeLevel)
    ->Arg(1)
    ->Arg(63)
    ->Arg(161)
    ->Arg(401)
    ->Arg(461)
    ->Arg(470)
    ->Arg(541)
    ->Arg(640)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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

/// The same moment drawn through the game's renderer into a window of the bare program's size, each frame
/// drawn and shown as the game's window does it (what changed since the other of two frames in turn) and
/// finished. Needs a display; vsync is off, so the time is the work.
void FrameMidCascade(benchmark::State& state) {
    bool measured = false;
    std::string error;
    autoplay::RunSettings settings;
    settings.level = static_cast<int>(state.range(0));
    settings.watch = [&](host::HeadlessHost& host) {
        if (!InCascade()) return false;
        host::SdlSubsystem video;
        host::GlWindow window;
        if (!video.Start(SDL_INIT_VIDEO) ||
            !window.Open("bench", 0, 0, kWindowWidth, kWindowHeight, SDL_WINDOW_SHOWN, error)) {
            if (error.empty()) error = SDL_GetError();
            return true;
        }
        SDL_GL_SetSwapInterval(0);
        host::GlRenderer renderer;
        if (!renderer.Start(
                host.Assets(),
                settings.assetsFolder.empty() ? host::HeadlessOptions{}.assetsFolder : settings.assetsFolder,
                host.Fonts(), error)) {
            return true;
        }
        int w = 0, h = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window.Window(), &w, &h);
        SDL_GL_GetDrawableSize(window.Window(), &dw, &dh);
        const host::Letterbox letterbox(w, h, dw, dh);
        // Two frames of the cascade in turn, each drawn as the window draws it: what changed since the other.
        // The renderer decodes a page when a frame first draws it: the first frames are not the ones measured.
        const engine::DrawList first = host.Draw();
        host.Step();
        const engine::DrawList second = host.Draw();
        for (const engine::DrawList* list : {&first, &second, &first}) {
            host::ShowChanges(window, renderer, *list, letterbox, false);
        }
        FinishDrawing();
        std::int64_t frames = 0;
        std::int64_t redrawn = 0;
        for (auto _ : state) {
            host::ShowChanges(window, renderer, frames % 2 == 0 ? second : first, letterbox, false);
            FinishDrawing();
            redrawn += renderer.PixelsRedrawn();
            ++frames;
        }
        state.counters["draw_calls"] = renderer.DrawCalls();
        state.counters["redrawn_share"] =
            static_cast<double>(redrawn) / static_cast<double>(std::max<std::int64_t>(1, frames)) / (dw * dh);
        measured = true;
        return true;
    };
    if (!autoplay::PlayLevel(settings, error) || !measured) {
        state.SkipWithError(error.empty() ? "the level ended before any cascade" : error.c_str());
    }
}
BENCHMARK(FrameMidCascade)->Arg(541)->Unit(benchmark::kMicrosecond)->UseRealTime();

/// The bare program's frame in the same run: one full-screen picture and 300 sprites through SDL's renderer.
void BareFrame(benchmark::State& state) {
    const std::string picture = host::HeadlessOptions{}.assetsFolder.string() + "/pages/0.png";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, kWindowWidth, kWindowHeight, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_Texture* texture = renderer ? IMG_LoadTexture(renderer, picture.c_str()) : nullptr;
    if (texture == nullptr) {
        state.SkipWithError(("cannot draw " + picture + ": " + SDL_GetError()).c_str());
    } else {
        int frame = 0;
        for (auto _ : state) {
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            for (int i = 0; i < 300; ++i) {
                const float t = static_cast<float>(frame + i * 7) * 0.02f;
                SDL_Rect at{
                    static_cast<int>((0.5f + 0.4f * std::sin(t + static_cast<float>(i))) * kWindowWidth),
                    static_cast<int>((0.5f + 0.4f * std::cos(t * 1.3f + static_cast<float>(i))) * kWindowHeight), 48,
                    48};
                SDL_RenderCopy(renderer, texture, nullptr, &at);
            }
            SDL_RenderPresent(renderer);
            FinishDrawing();
            ++frame;
        }
    }
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BareFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

/// The board at rest: every piece landed and no move made, for two minutes of game time. Counts the
/// allocations of each minute (the first holds one-time costs: the first hint's routines, whose memory is kept
/// for the next, and start-up requests that answer late), those of the steps whose picture stayed the same,
/// and the pictures that changed (a hint, a ticking clock). The time is one step's; 60 a second make the share
/// of one core.
void AtRest(benchmark::State& state) {
    constexpr std::int64_t kStepsAMinute = 60 * 60;
    bool measured = false;
    autoplay::RunSettings settings;
    settings.level = static_cast<int>(state.range(0));
    settings.watch = [&](host::HeadlessHost& host) {
        board::GameManager* m = board::GameManager::getInstance();
        if (m == nullptr || !m->HasLevel() || m->GameStatus != board::GameStatusList::Ready ||
            !m->getLevel()->AllFruitsLanded()) {
            return false;
        }
        engine::Engine& engine = host.Engine();
        host.Draw();
        std::int64_t steps = 0;
        std::int64_t changed = 0;
        std::int64_t madeStill = 0;  // by steps after which the picture stayed the same
        std::int64_t firstMinute = 0;
        const std::int64_t before = allocations.load();
        for (auto _ : state) {
            const std::int64_t stepBefore = allocations.load();
            host.Step();
            if (engine.PictureChanged()) {
                ++changed;
                host.Draw();
            } else {
                madeStill += allocations.load() - stepBefore;
            }
            if (++steps == kStepsAMinute) firstMinute = allocations.load() - before;
        }
        const std::int64_t made = allocations.load() - before;
        state.counters["allocations_first_minute"] = static_cast<double>(firstMinute);
        state.counters["allocations_second_minute"] = static_cast<double>(made - firstMinute);
        state.counters["allocations_unchanged"] = static_cast<double>(madeStill);
        state.counters["pictures_changed"] = static_cast<double>(changed);
        state.counters["steps"] = static_cast<double>(steps);
        measured = true;
        return true;
    };
    std::string error;
    if (!autoplay::PlayLevel(settings, error) || !measured) {
        state.SkipWithError(error.empty() ? "the level ended before the board came to rest" : error.c_str());
    }
}
BENCHMARK(AtRest)->Arg(1)->Arg(541)->Unit(benchmark::kMicrosecond)->Iterations(2 * 60 * 60);

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

/// The play scene of one level loaded again and again in one engine, each load played until its board is
/// built. `rss_first_mb` is the memory after the first load, `rss_growth_mb` what the later loads added.
void LevelLoads(benchmark::State& state) {
    bool measured = false;
    autoplay::RunSettings settings;
    settings.level = static_cast<int>(state.range(0));
    settings.watch = [&](host::HeadlessHost& host) {
        board::GameManager* m = board::GameManager::getInstance();
        if (m == nullptr || !m->HasLevel() || m->GameStatus != board::GameStatusList::Ready) return false;
        long first = 0;
        int loads = 0;
        int level = 0;
        for (auto _ : state) {
            host.Engine().LoadScene("LevelGame");
            for (int step = 0; step < 600; ++step) {
                host.Step();
                m = board::GameManager::getInstance();
                if (m != nullptr && m->HasLevel() && m->GameStatus == board::GameStatusList::Ready) break;
            }
            if (m != nullptr && m->HasLevel()) level = m->getLevel()->getLevel();
            if (++loads == 1) first = ResidentKilobytes();
        }
        state.counters["level"] = level;
        state.counters["rss_first_mb"] = static_cast<double>(first) / 1024.0;
        state.counters["rss_growth_mb"] = static_cast<double>(ResidentKilobytes() - first) / 1024.0;
        measured = true;
        return true;
    };
    std::string error;
    if (!autoplay::PlayLevel(settings, error) || !measured) {
        state.SkipWithError(error.empty() ? "the level never became ready" : error.c_str());
    }
}
BENCHMARK(LevelLoads)->Arg(541)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
    spdlog::set_level(spdlog::level::critical);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
