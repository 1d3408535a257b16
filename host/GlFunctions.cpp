#include "host/GlFunctions.h"

#include <SDL2/SDL_video.h>

namespace host {

bool GlFunctions::Load(const char*& missing) {
#define TG_GL_LOAD(type, name, symbol)                            \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(symbol)); \
    if (name == nullptr) {                                        \
        missing = symbol;                                         \
        return false;                                             \
    }
    TG_GL_FUNCTIONS(TG_GL_LOAD)
#undef TG_GL_LOAD
    return true;
}

}  // namespace host
