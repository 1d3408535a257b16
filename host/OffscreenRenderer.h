#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/DrawList.h"
#include "host/GlRenderer.h"
#include "host/GlWindow.h"

namespace host {

class TtfFonts;

/// The window's renderer with no display: SDL's offscreen driver gives an OpenGL context, and pictures
/// are drawn at the logical size into a framebuffer and read back.
class OffscreenRenderer {
public:
    OffscreenRenderer() = default;
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool Start(const engine::Assets& assets, const std::filesystem::path& assetsFolder, TtfFonts& fonts,
               std::string& error);
    /// The picture of `list` at 1080 x 1920, rows top first, RGBA.
    bool Render(const engine::DrawList& list, std::vector<std::uint8_t>& rgba, std::string& error);
    /// The renderer, also the factory for pictures made at run time.
    GlRenderer& Renderer() { return renderer; }

private:
    // In this order, so that the renderer goes while its context exists and the context before the driver.
    SdlSubsystem video;
    GlWindow window;
    GlRenderer renderer;
};

/// Writes RGBA pixels, rows top first, as a PNG file.
bool WritePng(const std::filesystem::path& path, const std::vector<std::uint8_t>& rgba, int width, int height,
              std::string& error);

}  // namespace host
