#include "host/GlyphAtlas.h"

#include <algorithm>
#include <vector>

namespace host {

namespace {
constexpr int kPadding = 1;  // keeps linear filtering from borrowing a neighbour's edge
}

GlyphAtlas::GlyphAtlas(GlFunctions& gl) : gl(gl) {
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    GrowTo(kFirstHeight);
    for (GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
        gl.TexParameteri(GL_TEXTURE_2D, channel, GL_RED);
    }
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    Reset();
}

bool GlyphAtlas::GrowTo(int rows) {
    if (rows > kMostHeight) return false;
    int grown = std::max(height, kFirstHeight);
    while (grown < rows) grown *= 2;
    if (grown == height) return true;
    // One byte of coverage a texel, read as white ink with premultiplied alpha: a quarter of the memory of RGBA.
    // The rows so far are read back and given again with the clear ones below; the texture's settings stay.
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(kWidth) * static_cast<std::size_t>(grown), 0);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    if (height > 0) {
        gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
        gl.GetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
    }
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, kWidth, grown, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
    height = grown;
    return true;
}

GlyphAtlas::~GlyphAtlas() {
    gl.DeleteTextures(1, &texture);
}

void GlyphAtlas::Reset() {
    glyphs.clear();
    shelfX = 0;
    shelfY = 0;
    shelfHeight = 0;
}

const AtlasGlyph* GlyphAtlas::Get(std::uint64_t key, TTF_Font* font, char32_t c) {
    if (auto it = glyphs.find(key); it != glyphs.end()) return &it->second;

    AtlasGlyph glyph;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
    SDL_Surface* surface =
        rendered != nullptr ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (rendered != nullptr) SDL_FreeSurface(rendered);
    if (surface == nullptr) return &glyphs.emplace(key, glyph).first->second;

    // Trim the empty margin around the ink: the surface is a whole line high.
    auto alphaAt = [surface](int x, int y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
    };
    int left = surface->w, right = -1, top = surface->h, bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) {
        SDL_FreeSurface(surface);
        return &glyphs.emplace(key, glyph).first->second;
    }
    int w = right - left + 1;
    int h = bottom - top + 1;
    if (w + kPadding > kWidth || h + kPadding > kMostHeight) {
        SDL_FreeSurface(surface);
        return &glyphs.emplace(key, glyph).first->second;  // larger than the atlas: drawn as nothing
    }
    if (shelfX + w + kPadding > kWidth) {
        shelfX = 0;
        shelfY += shelfHeight;
        shelfHeight = 0;
    }
    if (!GrowTo(shelfY + h + kPadding)) {
        SDL_FreeSurface(surface);
        return nullptr;
    }

    // The coverage alone: the texture reads it as white ink, so one tint colours it like any sprite.
    std::vector<std::uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                alphaAt(left + x, top + y);
        }
    }
    SDL_FreeSurface(surface);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, shelfX, shelfY, w, h, GL_RED, GL_UNSIGNED_BYTE, pixels.data());

    glyph.x = shelfX;
    glyph.y = shelfY;
    glyph.width = w;
    glyph.height = h;
    glyph.offsetX = left;
    glyph.offsetY = top;
    shelfX += w + kPadding;
    shelfHeight = std::max(shelfHeight, h + kPadding);
    return &glyphs.emplace(key, glyph).first->second;
}

}  // namespace host
