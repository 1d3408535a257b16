#pragma once

#include <SDL2/SDL.h>

#include <string>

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

private:
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

}  // namespace host
