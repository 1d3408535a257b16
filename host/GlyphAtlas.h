#pragma once

#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <unordered_map>

#include "host/GlFunctions.h"

namespace host {

/// One rasterised glyph: the texels it takes in the atlas and where its picture goes relative to the pen on the
/// line's top edge, in device pixels.
struct AtlasGlyph {
    int x = 0, y = 0;  // its top-left texel
    int width = 0;     // 0 for a glyph with no ink, such as a space
    int height = 0;
    int offsetX = 0;
    int offsetY = 0;
};

/// Glyphs rendered at the size they are shown, packed in rows into one white-on-clear texture that the
/// renderer tints like any page. It begins a few rows high and doubles its height, the glyphs kept where they
/// are, when the next row would not fit; when it is as high as it grows and full, the renderer draws what it has
/// queued and starts it afresh.
class GlyphAtlas {
public:
    static constexpr int kWidth = 2048;
    static constexpr int kFirstHeight = 256;
    static constexpr int kMostHeight = 2048;

    explicit GlyphAtlas(GlFunctions& gl);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// The glyph for `key` (see Key), rendering it from `font` the first time; null when the atlas is full.
    /// The atlas may grow on the way: a texel's place stays, its texture coordinate on the height does not.
    const AtlasGlyph* Get(std::uint64_t key, TTF_Font* font, char32_t c);
    void Reset();
    GLuint Texture() const { return texture; }
    int Height() const { return height; }

    static std::uint64_t Key(int face, int pixelSize, int outlinePixels, char32_t c) {
        return (static_cast<std::uint64_t>(face & 1) << 63) | (static_cast<std::uint64_t>(pixelSize & 0xFFF) << 40) |
               (static_cast<std::uint64_t>(outlinePixels & 0xFF) << 32) | static_cast<std::uint64_t>(c);
    }

private:
    /// Doubles the texture's height until `rows` fit, the texels there so far kept; false when they cannot.
    bool GrowTo(int rows);

    GlFunctions& gl;
    GLuint texture = 0;
    int height = 0;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs;
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
};

}  // namespace host
