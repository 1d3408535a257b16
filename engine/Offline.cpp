#include "engine/Offline.h"

namespace engine {

float FixedFontMetrics::Width(FontFace face, float pixelSize, std::string_view utf8) {
    int glyphs = 0;
    for (char c : utf8) {
        // Continuation bytes of UTF-8 belong to the glyph before them.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++glyphs;
    }
    return static_cast<float>(glyphs) * pixelSize * 0.5f;
}

}  // namespace engine
