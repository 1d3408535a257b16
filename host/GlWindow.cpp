/*
 * Opens an SDL window with an OpenGL 3.3 core context and puts finished frames on screen. Open has
 * to succeed before the rest is used, since they work on the window and context it makes. Near its
 * end it looks once for a GLX function that copies part of the back buffer, and whether that was
 * found decides how ShowChanges presents: changed boxes alone, or a swap of the whole buffer.
 */
#include "host/GlWindow.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_syswm.h>
#include <spdlog/spdlog.h>

#include <string_view>

namespace host {

GlWindow::~GlWindow() {
    // The context goes before the window it was made on. The null checks cover an Open that never
    // ran or stopped half way.
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
}

bool GlWindow::Open(const char* title, int x, int y, int width, int height, Uint32 flags, std::string& error) {
    // SDL reads these attributes when it makes the window and the context, so setting them later
    // would have no effect on either.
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
    // The window stays set after this failure, and the destructor destroys it.
    if (context == nullptr) {
        error = std::string("OpenGL 3.3 is not available: ") + SDL_GetError();
        return false;
    }
    FindPartialPresent();
    return true;
}

void GlWindow::FindPartialPresent() {
#if defined(SDL_VIDEO_DRIVER_X11)
    // On X11 the context is GLX's unless SDL was told to use EGL, and Mesa's GLX shows a part of the back
    // buffer through an extension of its own.
    SDL_SysWMinfo info;
    // SDL compares this version with its own before filling the struct, so the query fails without
    // it.
    SDL_VERSION(&info.version);
    const char* forceEgl = SDL_GetHint(SDL_HINT_VIDEO_X11_FORCE_EGL);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
        (forceEgl != nullptr && std::string_view(forceEgl) == "1")) {
        return;
    }
    using QueryExtensions = const char* (*)(void* display, int screen);
    auto query = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    if (query == nullptr) return;
    const char* extensions = query(info.info.x11.display, DefaultScreen(info.info.x11.display));
    if (extensions == nullptr) return;
    const std::string_view names(extensions);
    constexpr std::string_view kWanted = "GLX_MESA_copy_sub_buffer";
    // Only a whole word counts, so a longer name that merely contains this one is passed over and
    // the search goes on. The name has 24 characters: found at 10, it needs a space at 9 and a
    // space or the list's end at 34.
    for (std::size_t at = names.find(kWanted); at != std::string_view::npos; at = names.find(kWanted, at + 1)) {
        const std::size_t end = at + kWanted.size();
        if ((at == 0 || names[at - 1] == ' ') && (end == names.size() || names[end] == ' ')) {
            // GLX may return an address even for a function the driver lacks, so the extension
            // list is what permits the call.
            copySubBuffer = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
            display = info.info.x11.display;
            drawable = info.info.x11.window;
            break;
        }
    }
#endif
}

void GlWindow::PresentParts(const std::vector<PixelBox>& boxes, int drawableHeight) {
    // Each box from its lower left corner, as GL counts rows.
    for (const PixelBox& box : boxes) {
        // With a drawable 100 high, a box from y0 10 to y1 30 starts at row 70 from the bottom and
        // is 20 high.
        copySubBuffer(display, drawable, box.x0, drawableHeight - box.y1, box.x1 - box.x0, box.y1 - box.y0);
    }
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

bool ShowChanges(GlWindow& window, GlRenderer& renderer, const engine::DrawList& list, const Letterbox& letterbox,
                 bool wholeWindow) {
    const bool parts = window.PresentsParts();
    // Has to precede RenderChanges, which does the drawing for this frame.
    if (wholeWindow) renderer.RedrawWhole();
    using Into = GlRenderer::ChangesInto;
    const bool kept = renderer.RenderChanges(list, letterbox, parts ? Into::BoundFramebuffer : Into::KeptPicture);
    if (parts && !renderer.DrewWhole()) {
        window.PresentParts(renderer.ChangedBoxes(), letterbox.DrawableHeight());
    } else {
        // The changes went into the kept picture, so the back buffer needs all of it before the
        // swap: a swap leaves the back buffer's old pixels undefined.
        if (!parts) renderer.CopyKeptPicture();
        SDL_GL_SwapWindow(window.Window());
    }
    return kept;
}

}  // namespace host
