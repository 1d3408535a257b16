// The yardstick for the game's own figures: the least an SDL program can do to show what a phone game shows,
// one full-screen picture and 300 sprites a frame through SDL's own renderer. It logs its first picture the
// way the game does, then prints its mean frame time and its memory as one JSON line.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace {

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

void LogWallClock(const char* what) {
    // The same clock and form as the game's log lines, so that a script reads both alike.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    std::fprintf(stderr, "%02d:%02d:%02d.%03ld info %s\n", local.tm_hour, local.tm_min, local.tm_sec,
                 now.tv_nsec / 1'000'000, what);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bare PICTURE.png [FRAMES]\n");
        return 2;
    }
    const int frames = argc > 2 ? std::atoi(argv[2]) : 600;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    // The game's window: a portrait 9:16 rectangle.
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 489, 870, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_Texture* picture = renderer ? IMG_LoadTexture(renderer, argv[1]) : nullptr;
    if (picture == nullptr) {
        std::fprintf(stderr, "cannot draw %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    auto began = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        for (int i = 0; i < 300; ++i) {
            const float t = static_cast<float>(frame + i * 7) * 0.02f;
            SDL_Rect at{
                static_cast<int>((0.5f + 0.4f * std::sin(t + static_cast<float>(i))) * static_cast<float>(width)),
                static_cast<int>((0.5f + 0.4f * std::cos(t * 1.3f + static_cast<float>(i))) *
                                 static_cast<float>(height)),
                48, 48};
            SDL_RenderCopy(renderer, picture, nullptr, &at);
        }
        SDL_RenderPresent(renderer);
        if (frame == 0) {
            LogWallClock("First picture");
            began = std::chrono::steady_clock::now();
        }
    }
    const double frameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count() /
                           std::max(1, frames - 1);
    std::printf("{\"frame_ms\": %.3f, \"rss_kb\": %ld}\n", frameMs, ResidentKilobytes());
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
