/*
 * Fills the table of OpenGL pointers by asking SDL for each symbol by name, stopping at the first
 * that is not found.
 */
#include "host/GlFunctions.h"

#include <SDL2/SDL_video.h>

namespace host {

namespace {
template <typename Function>
bool Fetch(Function& function, const char* symbol, const char*& missing) {
    function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(symbol));
    if (function == nullptr) missing = symbol;
    return function != nullptr;
}
}  // namespace

bool GlFunctions::Load(const char*& missing) {
// Each row of the list becomes one Fetch into the member of that name. After a failure the members
// before the missing one are set and the later ones keep their former value, so the table is
// usable only when this returns true.
#define TG_GL_LOAD(type, name, symbol) \
    if (!Fetch(name, symbol, missing)) return false;
    TG_GL_FUNCTIONS(TG_GL_LOAD)
#undef TG_GL_LOAD
    return true;
}

}  // namespace host
