#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "host/GlRenderer.h"
#include "host/Letterbox.h"

namespace host {

/// Holds one of SDL's subsystems started for as long as it lives.
class SdlSubsystem {
public:
    SdlSubsystem() = default;
    ~SdlSubsystem() {
        if (flags != 0) SDL_QuitSubSystem(flags);
    }
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;
    bool Start(Uint32 subsystem) {
        if (SDL_InitSubSystem(subsystem) != 0) return false;
        flags = subsystem;
        return true;
    }

private:
    Uint32 flags = 0;
};

/// An SDL window with an OpenGL 3.3 core context made current on it.
class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    /// Needs SDL's video started. `flags` are added to SDL_WINDOW_OPENGL.
    bool Open(const char* title, int x, int y, int width, int height, Uint32 flags, std::string& error);
    SDL_Window* Window() const { return window; }
    /// Shows the picture at `pngPath` as the window's icon; a missing or broken file leaves the default.
    void UseIcon(const std::string& pngPath);

    /// Whether the window can show parts of its back buffer and keep the rest as it is.
    bool PresentsParts() const { return copySubBuffer != nullptr; }
    /// Shows `boxes` of the back buffer, leaving the rest of the window as it was; the back buffer keeps
    /// its pixels. Needs PresentsParts.
    void PresentParts(const std::vector<PixelBox>& boxes, int drawableHeight);

private:
    /// The window system's copy of part of the back buffer, where it has one.
    void FindPartialPresent();

    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    CopySubBuffer copySubBuffer = nullptr;
    void* display = nullptr;
    unsigned long drawable = 0;
};

/// Draws what changed since the last frame and shows it in the window: where the window shows parts of its back
/// buffer, the changed boxes alone, drawn straight into it; elsewhere over the renderer's kept picture, shown
/// whole. `wholeWindow` draws and shows all of it (the window was uncovered, resized or brought back). False
/// when the renderer has no kept picture and draws every frame whole.
bool ShowChanges(GlWindow& window, GlRenderer& renderer, const engine::DrawList& list, const Letterbox& letterbox,
                 bool wholeWindow);

}  // namespace host
