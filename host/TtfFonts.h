#pragma once

#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Platform.h"

namespace host {

/// Decodes UTF-8 into code points; a malformed byte becomes U+FFFD rather than ending the text.
std::vector<char32_t> DecodeUtf8(std::string_view utf8);

/// The game's two faces through SDL_ttf. Layout is measured on one large unhinted copy of each face and
/// scaled, and drawing places glyphs with the very same advances, so a line is as wide on screen as the
/// engine measured it at any window size. Glyph pictures come from copies opened at the device pixel size.
/// Needs no window, so headless runs measure text exactly as the game does.
class TtfFonts : public engine::IFontMetrics {
public:
    TtfFonts() = default;
    ~TtfFonts() override;
    TtfFonts(const TtfFonts&) = delete;
    TtfFonts& operator=(const TtfFonts&) = delete;

    /// Opens both faces from their files; on failure says which file and why.
    bool Open(const std::string& displayPath, const std::string& bodyPath, std::string& error);

    float Width(engine::FontFace face, float pixelSize, std::string_view utf8) override;
    float LineHeight(engine::FontFace face, float pixelSize) override;

    /// Distance from the top of the line box to the baseline.
    float Ascent(engine::FontFace face, float pixelSize);
    /// How far the pen moves past `c`, at `pixelSize`.
    float Advance(engine::FontFace face, float pixelSize, char32_t c);
    /// The pair adjustment before `c` when it follows `previous` (0 for the first glyph).
    float Kerning(engine::FontFace face, float pixelSize, char32_t previous, char32_t c);
    /// The face at a whole pixel size, with an outline of `outlinePixels` when above 0. Owned here; null when it
    /// cannot be opened. One copy serves every size of a face and outline (each opened copy held some 100 KB,
    /// and a game shows some forty sizes), so the font is good until the next call.
    TTF_Font* Sized(engine::FontFace face, int pixelSize, int outlinePixels);

private:
    static constexpr int kReferencePixels = 128;
    TTF_Font* Reference(engine::FontFace face) { return reference[face == engine::FontFace::Display ? 0 : 1]; }

    std::string paths[2];
    TTF_Font* reference[2] = {nullptr, nullptr};
    struct SizedFont {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
    };
    std::map<std::pair<int, int>, SizedFont> sized;  // by face and outline
    bool initialised = false;
};

}  // namespace host
