#include "host/GlWindow.h"

#include <SDL2/SDL_image.h>
#include <spdlog/spdlog.h>

namespace host {

GlWindow::~GlWindow() {
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
}

bool GlWindow::Open(const char* title, int x, int y, int width, int height, Uint32 flags, std::string& error) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window = SDL_CreateWindow(title, x, y, width, height, SDL_WINDOW_OPENGL | flags);
    if (window == nullptr) {
        error = std::string("the window cannot be made: ") + SDL_GetError();
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        error = std::string("OpenGL 3.3 is not available: ") + SDL_GetError();
        return false;
    }
    return true;
}

void GlWindow::UseIcon(const std::string& pngPath) {
    SDL_Surface* icon = IMG_Load(pngPath.c_str());
    if (icon == nullptr) {
        spdlog::warn("The window's icon ({}) cannot be read: {}", pngPath, IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace host
