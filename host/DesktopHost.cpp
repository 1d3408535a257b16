#include "host/DesktopHost.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "host/BakedAssets.h"
#include "host/MachineFacts.h"

namespace host {

using engine::InputEvent;

namespace {

constexpr const char* kNoDisplay = "no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)";

// How often a paused game looks for a quit asked for by a signal.
constexpr int kPausedPollMilliseconds = 100;
/// The engine's wheel units for one notch (see InputEvent::wheelDelta).
constexpr float kWheelDeltaPerNotch = 0.1f;

std::optional<engine::Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return engine::Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return engine::Key::Enter;
        case SDLK_SPACE:
            return engine::Key::Space;
        case SDLK_LEFT:
            return engine::Key::Left;
        case SDLK_RIGHT:
            return engine::Key::Right;
        case SDLK_UP:
            return engine::Key::Up;
        case SDLK_DOWN:
            return engine::Key::Down;
        default:
            return std::nullopt;
    }
}

// Blocks at least this large get a mapping of their own.
constexpr int kOwnMappingBytes = 1 << 20;

}  // namespace

DesktopHost::~DesktopHost() = default;

bool DesktopHost::Open(const DesktopOptions& optionsIn, std::string& error) {
    options = optionsIn;
#ifdef __GLIBC__
    // Pages are decoded into blocks of megabytes on worker threads and freed once the GL has copied them.
    // Left to itself glibc raises its thresholds after the first such free and keeps later blocks in each
    // thread's heap for good; mapped on their own, they go back to the system when freed.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
    resources = std::make_unique<FolderResources>(options.assetsFolder);
    if (!LoadBakedAssets(*resources, assets, fonts, error)) return false;

    // One touch at a time comes from the mouse; real touches arrive as finger events of their own.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // With no display named, the drivers SDL tries would each complain in their own words before ours.
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    const bool x11 = SDL_getenv("DISPLAY") != nullptr;
    const bool wayland = SDL_getenv("WAYLAND_DISPLAY") != nullptr;
    if (requested == nullptr && !x11 && !wayland) {
        error = kNoDisplay;
        return false;
    }
    if (requested == nullptr && !wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // A software GL draws on as many threads as the machine has cores and wakes them all for every frame, however
    // little of it changed: at rest the waking costs more than the drawing. Two draw a whole frame in good time.
    // Only the software rasteriser reads this, when it starts; a player's own setting stays.
    SDL_setenv("LP_NUM_THREADS", "2", 0);
    if (!video.Start(SDL_INIT_VIDEO | SDL_INIT_EVENTS)) {
        error = std::string("no display to open a window on: ") + SDL_GetError();
        return false;
    }
    // SDL falls back on drivers that show nothing; with no display that is a failure, unless asked for.
    std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && (requested == nullptr || driver != requested)) {
        error = kNoDisplay;
        return false;
    }
    SDL_Rect usable{0, 0, engine::kLogicalWidth / 2, engine::kLogicalHeight / 2};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    // A portrait window at most 85% of the desktop's height, and narrower than its width.
    int height = static_cast<int>(usable.h * 0.85);
    int width = height * engine::kLogicalWidth / engine::kLogicalHeight;
    if (width > usable.w * 0.95) {
        width = static_cast<int>(usable.w * 0.95);
        height = width * engine::kLogicalHeight / engine::kLogicalWidth;
    }
    width = std::max(width, 90);
    height = std::max(height, 160);
    if (!window.Open("Tumblegrove", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI, error)) {
        return false;
    }
    window.UseIcon((options.assetsFolder / "icon.png").string());
    vsync = SDL_GL_SetSwapInterval(1) == 0;
    if (!renderer.Start(assets, options.assetsFolder, fonts, error)) return false;
    UpdateLetterbox();

    platform.facts = ReadMachineFacts(*options.storage, options.platform, options.applicationVersion);
    platform.facts.screenWidth = letterbox.DrawableWidth();
    platform.facts.screenHeight = letterbox.DrawableHeight();
    platform.facts.graphicsDeviceName = renderer.DeviceName();
    platform.facts.graphicsMemoryMegabytes = renderer.MemoryMegabytes();
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0) platform.facts.dpi = dpi;
    platform.seed = options.seed;
    platform.clock = options.clock;
    platform.storage = options.storage;
    platform.resources = resources.get();
    platform.web = options.web;
    platform.fonts = &fonts;
    platform.textures = &renderer;
    platform.audio = &audio;
    platform.shell = &shell;
    spdlog::info("Window {} x {} points, {} x {} pixels, vsync {}", width, height, letterbox.DrawableWidth(),
                 letterbox.DrawableHeight(), vsync ? "on" : "off");
    spdlog::info("Graphics device {}, {} MB", platform.facts.graphicsDeviceName,
                 platform.facts.graphicsMemoryMegabytes);
    return true;
}

void DesktopHost::UpdateLetterbox() {
    int windowWidth = 0, windowHeight = 0, drawableWidth = 0, drawableHeight = 0;
    SDL_GetWindowSize(window.Window(), &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(window.Window(), &drawableWidth, &drawableHeight);
    letterbox = Letterbox(windowWidth, windowHeight, drawableWidth, drawableHeight);
}

void DesktopHost::Translate(const SDL_Event& event, engine::InputEvents& out) {
    auto pointer = [&](InputEvent::Type type, std::int64_t id, engine::Vec2 windowPoint) {
        InputEvent e;
        e.type = type;
        e.pointerId = id;
        e.position = letterbox.WindowToLogical(windowPoint);
        out.push_back(e);
    };
    auto focus = [&](bool gained) {
        if (gained == focused) return;
        focused = gained;
        InputEvent e;
        e.type = gained ? InputEvent::Type::FocusGained : InputEvent::Type::FocusLost;
        out.push_back(e);
    };
    switch (event.type) {
        case SDL_QUIT:
            if (!quitSeen) {
                quitSeen = true;
                InputEvent e;
                e.type = InputEvent::Type::Quit;
                out.push_back(e);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                mouseDown = true;
                pointer(InputEvent::Type::PointerDown, 0,
                        {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            }
            break;
        case SDL_MOUSEMOTION:
            // A touch moves only while it is down.
            if (mouseDown && event.motion.which != SDL_TOUCH_MOUSEID) {
                pointer(InputEvent::Type::PointerMove, 0,
                        {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && mouseDown && event.button.which != SDL_TOUCH_MOUSEID) {
                mouseDown = false;
                pointer(InputEvent::Type::PointerUp, 0,
                        {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            }
            break;
        case SDL_MOUSEWHEEL: {
            // SDL counts notches away from the player as positive; the engine counts them down the list.
            const int sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? 1 : -1;
            if (event.wheel.y == 0 || event.wheel.which == SDL_TOUCH_MOUSEID) break;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            InputEvent e;
            e.type = InputEvent::Type::Wheel;
            e.position = letterbox.WindowToLogical({static_cast<float>(x), static_cast<float>(y)});
            e.wheelDelta = kWheelDeltaPerNotch * static_cast<float>(sign * event.wheel.y);
            out.push_back(e);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int windowWidth = 0, windowHeight = 0;
            SDL_GetWindowSize(window.Window(), &windowWidth, &windowHeight);
            InputEvent::Type type = event.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                                    : event.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                                                 : InputEvent::Type::PointerMove;
            // Pointer 0 is the mouse, so fingers count from 1.
            pointer(type, static_cast<std::int64_t>(event.tfinger.fingerId) + 1,
                    {event.tfinger.x * static_cast<float>(windowWidth),
                     event.tfinger.y * static_cast<float>(windowHeight)});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat == 0) {
                if (std::optional<engine::Key> key = KeyOf(event.key.keysym.sym)) {
                    InputEvent e;
                    e.type = event.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
                    e.key = *key;
                    out.push_back(e);
                }
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    focus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    focus(true);
                    needsRedraw = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateLetterbox();
                    needsRedraw = true;
                    wholeFramesDue = 2;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                    needsRedraw = true;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void DesktopHost::Present(engine::Engine& engine) {
    if (engine.Objects().SceneLoads() != scenesSeen) {
        scenesSeen = engine.Objects().SceneLoads();
        renderer.BeginScene(engine.Objects().ActiveSceneName());
    }
    engine.Draw(drawList);
    const bool whole = needsRedraw || wholeFramesDue > 0;
    wholeFramesDue = std::max(0, wholeFramesDue - 1);
    if (ShowChanges(window, renderer, drawList, letterbox, whole)) {
        NoteRedrawn();
    } else if (!warnedWholeFrames) {
        warnedWholeFrames = true;
        spdlog::warn("No target for the kept picture: every frame is drawn whole");
    }
    needsRedraw = false;
    if (!presented && !drawList.commands.empty()) {
        presented = true;
        spdlog::info("First picture");
        // Finding a sound device can take a tenth of a second; the first picture does not wait for it, and
        // the sounds asked for before it (the start-up scene plays none) go unheard.
        std::string error;
        if (audio.Open(assets, options.assetsFolder, error)) {
            spdlog::info("Sound on {}", audio.DriverName());
        } else {
            spdlog::error("No sound at all: {}", error);
        }
    }
}

void DesktopHost::NoteRedrawn() {
    // A debug line every few seconds says how much of the picture the frames drew again.
    constexpr auto kEvery = std::chrono::seconds(5);
    ++redrawnFrames;
    redrawnPixels += renderer.PixelsRedrawn();
    wholeFrames += renderer.DrewWhole() ? 1 : 0;
    redrawnBoxes += renderer.DrewWhole() ? 0 : static_cast<std::int64_t>(renderer.ChangedBoxes().size());
    redrawnCalls += renderer.DrawCalls();
    const auto now = std::chrono::steady_clock::now();
    if (now - redrawnSince < kEvery) return;
    const double picture = static_cast<double>(letterbox.DrawableWidth()) * letterbox.DrawableHeight();
    const auto frames = static_cast<double>(redrawnFrames);
    spdlog::debug(
        "{} frames in {:.1f} s, {} of them whole, drew again {:.1f}% of the picture a frame in {:.1f} boxes "
        "and {:.1f} draw calls",
        redrawnFrames, std::chrono::duration<double>(now - redrawnSince).count(), wholeFrames,
        100.0 * static_cast<double>(redrawnPixels) / picture / frames, static_cast<double>(redrawnBoxes) / frames,
        static_cast<double>(redrawnCalls) / frames);
    redrawnSince = now;
    redrawnFrames = wholeFrames = 0;
    redrawnPixels = redrawnBoxes = redrawnCalls = 0;
}

void DesktopHost::Run(engine::Engine& engine) {
    FixedStep fixedStep(engine::Engine::kStepSeconds, 2);
    PauseGate pauseGate;
    engine::InputEvents pending;
    auto now = [] { return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency(); };
    // The clock starts a step back, so that the first step (and the first picture) comes at once.
    fixedStep.Advance(now() - engine::Engine::kStepSeconds);
    while (true) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) Translate(event, pending);
        // What the GUI puts on whole pixels goes on the window's as it is now, resized or not.
        engine.Gui().windowScale = engine::FitToWindow(letterbox.DrawableWidth(), letterbox.DrawableHeight()).Scale();

        // In the background the game stands still: its timers, routines and level clock wait for the focus.
        int due = pauseGate.StepsToRun(fixedStep.Advance(now()), pending);
        bool stepped = false;
        for (int i = 0; i < due; ++i) {
            engine.Step(pending);  // every event since the last step goes to the first step that is due
            pending.clear();
            stepped = true;
        }
        if (quitSeen && pending.empty() && stepped) break;
        if (engine.QuitRequested() || shell.QuitRequested()) break;

        bool minimised = (SDL_GetWindowFlags(window.Window()) & SDL_WINDOW_MINIMIZED) != 0;
        if (!minimised && (needsRedraw || wholeFramesDue > 0 || (stepped && engine.PictureChanged()))) Present(engine);
        renderer.ReleasePagesWhenDue();

        // Sleep until the next step is due, waking early for input; paused, only input (or a signal) matters.
        const int waitMilliseconds = pauseGate.Paused() ? kPausedPollMilliseconds : fixedStep.MillisecondsToWait();
        if (waitMilliseconds > 0) SDL_WaitEventTimeout(nullptr, waitMilliseconds);
    }
    spdlog::info("Quit");
}

}  // namespace host
