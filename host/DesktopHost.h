#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Assets.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "host/DesktopShell.h"
#include "host/FixedStep.h"
#include "host/FolderResources.h"
#include "host/GlRenderer.h"
#include "host/GlWindow.h"
#include "host/Letterbox.h"
#include "host/MixerAudio.h"
#include "host/TtfFonts.h"

namespace host {

struct DesktopOptions {
    engine::PlatformKind platform = engine::PlatformKind::Android;
    std::uint64_t seed = 1;
    std::string applicationVersion;
    std::filesystem::path assetsFolder = ProgramAssetsFolder();
    // Handed in by the program, which owns the data folder and the network.
    engine::IClock* clock = nullptr;
    engine::IStorage* storage = nullptr;
    engine::IWebClient* web = nullptr;
};

/// The game in a desktop window: a resizable, letterboxed portrait window, the mouse as the one touch,
/// real touches too, sound through SDL_mixer, and the loop that steps the engine at 60 Hz.
class DesktopHost {
public:
    DesktopHost() = default;
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    /// Opens the window, the renderer, the fonts and sound, and reads the facts of the machine.
    /// False with one sentence in `error`: no display, a missing asset, no OpenGL.
    bool Open(const DesktopOptions& options, std::string& error);
    /// What the engine is handed; valid after Open.
    const engine::Platform& Platform() const { return platform; }
    const engine::Assets& Assets() const { return assets; }

    /// Runs until the window is closed, SIGINT or SIGTERM arrives, or the game quits. A quit from outside
    /// reaches the engine as a Quit event in one last step, so the game can save.
    void Run(engine::Engine& engine);

private:
    void Translate(const SDL_Event& event, engine::InputEvents& out);
    void UpdateLetterbox();
    void Present(engine::Engine& engine);
    void NoteRedrawn();

    DesktopOptions options;
    engine::Assets assets;
    std::unique_ptr<FolderResources> resources;
    // In this order, so that what needs the context goes first and the video system last.
    SdlSubsystem video;
    GlWindow window;
    TtfFonts fonts;
    GlRenderer renderer;
    MixerAudio audio;
    DesktopShell shell;
    engine::Platform platform;
    Letterbox letterbox;
    engine::DrawList drawList;
    bool vsync = false;
    bool focused = true;
    bool mouseDown = false;
    bool quitSeen = false;
    bool needsRedraw = true;
    // The GL takes a window's new size at the swap after it changed: the picture drawn whole just then goes to
    // the buffer of the old size, so the next one is drawn whole as well.
    int wholeFramesDue = 0;
    bool warnedWholeFrames = false;
    std::chrono::steady_clock::time_point redrawnSince = std::chrono::steady_clock::now();
    std::int64_t redrawnFrames = 0;
    std::int64_t wholeFrames = 0;
    std::int64_t redrawnPixels = 0;
    std::int64_t redrawnBoxes = 0;
    std::int64_t redrawnCalls = 0;
    bool presented = false;        // the first picture with anything on it is logged, for measuring the launch
    std::uint64_t scenesSeen = 0;  // scene loads the renderer has been told of
};

}  // namespace host
