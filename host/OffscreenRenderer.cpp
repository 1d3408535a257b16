/*
 * Draws the engine's pictures without a display and saves pictures as PNG files. Start brings up
 * the SDL video driver, then the window, then the renderer; each step builds on the one before,
 * and the first failure ends it. Render needs a successful Start, and the bytes it fills have the
 * layout WritePng takes.
 */
#include "host/OffscreenRenderer.h"

#include <SDL2/SDL_image.h>

namespace host {

bool OffscreenRenderer::Start(const engine::Assets& assets, const std::filesystem::path& assetsFolder, TtfFonts& fonts,
                              std::string& error) {
    // SDL chooses its video driver when the subsystem starts, so the hint has to be set first.
    // Override priority makes it win over an environment variable that names another driver.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (!video.Start(SDL_INIT_VIDEO)) {
        error = std::string("the offscreen video driver does not start: ") + SDL_GetError();
        return false;
    }
    if (!window.Open("offscreen", 0, 0, engine::kLogicalWidth, engine::kLogicalHeight, SDL_WINDOW_HIDDEN, error)) {
        return false;
    }
    return renderer.Start(assets, assetsFolder, fonts, error);
}

bool OffscreenRenderer::Render(const engine::DrawList& list, std::vector<std::uint8_t>& rgba, std::string& error) {
    return renderer.RenderToPixels(list, engine::kLogicalWidth, engine::kLogicalHeight, rgba, error);
}

bool WritePng(const std::filesystem::path& path, const std::vector<std::uint8_t>& rgba, int width, int height,
              std::string& error) {
    // Both sides are widened before multiplying, so the product cannot overflow int. A 1080 x 1920
    // picture needs 8294400 bytes.
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "the picture has the wrong number of pixels";
        return false;
    }
    // The surface borrows the vector's pixels without copying them: SDL_FreeSurface leaves them
    // alone, and rgba must stay unchanged until the file is written.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr) {
        error = SDL_GetError();
        return false;
    }
    int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        error = "cannot write " + path.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace host
