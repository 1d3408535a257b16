/*
 * Renders one named screen state without a window, either as a single PNG or as a strip of
 * shrunken frames. Run looks the state up, lets the stage load its assets, starts the offscreen
 * renderer on the same host's assets and fonts, and only then opens the screen. Each picture is
 * the host's draw output rendered into one reused pixel buffer. Strip averages those buffers into
 * its own wide image, which is written once at the end, so a frame that fails leaves no strip
 * written.
 */
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/ScreenStage.h"
#include "app/ScreenStates.h"
#include "host/OffscreenRenderer.h"

namespace {

/// What `--level N` alone draws: the board in play.
constexpr const char* kLevelState = "LevelGame/in-play";
/// Dark gap between the frames of a strip, in pixels of the strip.
constexpr int kStripGap = 6;

/// A strip of frames laid side by side, each shrunk by a whole factor (the mean of each square of pixels).
class Strip {
public:
    // The divisions drop a remainder, so leftover columns or rows at the right and bottom edge are
    // not shown. Gaps lie only between frames: three frames 100 wide take 3 * 100 + 2 * 6 = 312
    // pixels.
    Strip(int frames, int shrink)
        : shrink(shrink),
          frameWidth(engine::kLogicalWidth / shrink),
          height(engine::kLogicalHeight / shrink),
          width(frames * frameWidth + (frames - 1) * kStripGap),
          pixels(static_cast<std::size_t>(width) * height * 4, 0) {
        // Sets every alpha byte to opaque; the zeros from the initialiser would leave the gaps
        // transparent.
        for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    }

    // Index counts from 0 and must be below the frame count given to the constructor; frame must
    // hold four bytes a pixel at the full logical size. With frames 100 wide, index 2 starts at
    // column 2 * 106 = 212.
    void Put(int index, const std::vector<std::uint8_t>& frame) {
        const int left = index * (frameWidth + kStripGap);
        const int area = shrink * shrink;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < frameWidth; ++x) {
                for (int channel = 0; channel < 4; ++channel) {
                    // At the largest shrink of 8 the sum is at most 64 * 255 = 16320, and dividing
                    // by the area brings it back to 255 or less, so the cast loses nothing.
                    int sum = 0;
                    for (int dy = 0; dy < shrink; ++dy) {
                        const std::size_t row = static_cast<std::size_t>(y * shrink + dy) * engine::kLogicalWidth;
                        for (int dx = 0; dx < shrink; ++dx) sum += frame[(row + x * shrink + dx) * 4 + channel];
                    }
                    pixels[(static_cast<std::size_t>(y) * width + left + x) * 4 + channel] =
                        static_cast<std::uint8_t>(sum / area);
                }
            }
        }
    }

    bool Write(const std::string& path, std::string& error) const {
        return host::WritePng(path, pixels, width, height, error);
    }

private:
    // Members are initialised in this order, and width needs frameWidth while pixels needs width
    // and height, so keep it when adding fields.
    int shrink;
    int frameWidth;
    int height;
    int width;
    std::vector<std::uint8_t> pixels;
};

}  // namespace

// Draws one screen of the game with no window and writes it as a PNG at the logical size, or a strip of its
// frames over time.
static int Run(int argc, char** argv) {
    // Messages go to standard error, which leaves the names printed by --list alone on standard
    // output.
    spdlog::set_default_logger(spdlog::stderr_color_st("snapshot"));
    spdlog::set_pattern("%^%l%$ %v");

    CLI::App cli{"Draws a screen of the game into a PNG file without a window"};
    std::string screen;
    // Means no level was given; the option refuses negative numbers, so only this default can be
    // below zero.
    int level = -1;
    std::string out = "snapshot.png";
    int frames = 90;
    std::uint64_t seed = 1;
    bool list = false;
    // Zero selects the single picture. The option accepts positive numbers only, so a strip is
    // made just when --strip is given.
    int stripFrames = 0;
    int every = 10;
    int shrink = 3;
    cli.add_option("--screen", screen, "Name of the screen (see --list)");
    cli.add_option("--level", level,
                   "Number of the level whose board is drawn in play, or at which the screen is drawn")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--out", out, "PNG file to write")->capture_default_str();
    cli.add_option("--frames", frames, "Logic steps before the picture is taken, so intros settle")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    cli.add_option("--seed", seed, "Seed of the game's randomness")->capture_default_str();
    cli.add_option("--strip", stripFrames,
                   "Draw this many frames side by side, the first as the screen is entered (after --frames steps "
                   "for a screen with nothing to enter)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--every", every, "Logic steps between the frames of a strip")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    cli.add_option("--shrink", shrink, "Each frame of a strip is this many times smaller than the screen")
        ->check(CLI::Range(1, 8))
        ->capture_default_str();
    cli.add_flag("--list", list, "Print the screen names, one a line");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives as a ParseError; exit prints the right text and returns
        // the matching code.
        return cli.exit(e);
    }
    if (list) {
        for (const app::ScreenState& state : app::ScreenStates()) std::cout << state.name << '\n';
        return 0;
    }
    // An explicit --screen wins, and the level then still reaches Open below.
    if (screen.empty() && level >= 0) screen = kLevelState;
    if (screen.empty()) {
        spdlog::critical("Name a screen with --screen (see --list) or a level with --level.");
        return 1;
    }
    const app::ScreenState* state = app::FindScreenState(screen);
    if (!state) {
        spdlog::critical("There is no screen named \"{}\" (see --list).", screen);
        return 1;
    }

    app::ScreenStage stage(*state, seed);
    std::string error;
    if (!stage.LoadAssets(error)) {
        spdlog::critical("Cannot start: {}.", error);
        return 1;
    }
    // The renderer draws with the fonts the game measures with, and makes the pictures it downloads.
    host::HeadlessHost& headless = stage.Host();
    host::OffscreenRenderer renderer;
    if (!renderer.Start(headless.Assets(), host::HeadlessOptions{}.assetsFolder, headless.Fonts(), error)) {
        spdlog::critical("Cannot draw: {}.", error);
        return 1;
    }
    // Must come before Open, so that pictures made while the screen opens already go to the
    // renderer.
    headless.UseTextures(&renderer.Renderer());
    // The third argument is true for a single picture and false for a strip, whose first frame
    // shows the screen as it is entered.
    if (!stage.Open(level, frames, stripFrames == 0, error)) {
        spdlog::critical("Cannot open the screen: {}.", error);
        return 1;
    }

    std::vector<std::uint8_t> pixels;
    if (stripFrames == 0) {
        // The first failure stops the chain, so error describes the step that failed.
        if (!renderer.Render(headless.Draw(), pixels, error) ||
            !host::WritePng(out, pixels, engine::kLogicalWidth, engine::kLogicalHeight, error)) {
            spdlog::critical("Cannot write the picture: {}.", error);
            return 1;
        }
        spdlog::info("Wrote {} after {} frames, {} draw calls", out, frames, renderer.Renderer().DrawCalls());
        return 0;
    }
    Strip strip(stripFrames, shrink);
    for (int i = 0; i < stripFrames; ++i) {
        // The first frame is drawn without stepping, so 5 frames at the default spacing show steps
        // 0, 10, 20, 30 and 40 after opening.
        if (i > 0) headless.Run(every);
        if (!renderer.Render(headless.Draw(), pixels, error)) {
            spdlog::critical("Cannot draw frame {}: {}.", i, error);
            return 1;
        }
        // Put has to copy its averages now, because the next Render reuses the same buffer.
        strip.Put(i, pixels);
    }
    if (!strip.Write(out, error)) {
        spdlog::critical("Cannot write the strip: {}.", error);
        return 1;
    }
    spdlog::info("Wrote {}: {} frames {} steps apart", out, stripFrames, every);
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
