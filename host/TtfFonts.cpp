/*
 * Measures text and supplies glyph fonts through SDL_ttf. Open comes first: it starts the library,
 * records the paths and fills `reference`, without which every measurement is 0. The measuring
 * methods read those reference copies and scale by pixelSize / kReferencePixels, while Sized opens
 * separate copies from the same paths, so resizing one never disturbs a measurement. Width adds up
 * Kerning and Advance over the code points that NextCodePoint yields.
 */
#include "host/TtfFonts.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace host {

using engine::FontFace;

namespace {

/// The code point that starts at `i`, moving `i` past it; a malformed byte is U+FFFD and one byte long.
char32_t NextCodePoint(std::string_view utf8, size_t& i) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    // The top bits of the lead byte tell how many bytes follow: 0xE2 >> 4 is 0xE, so two more. A
    // stray continuation byte such as 0x82 fits no pattern and gives -1.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    // A sequence cut off by the end of the text fails here, before the loop below could read past
    // it.
    if (extra < 0 || i + static_cast<size_t>(extra) >= utf8.size()) {
        ++i;
        return U'\uFFFD';
    }
    // The mask drops the length bits: with extra = 2 it is 0x0F, so E2 82 AC starts as 0x2, grows
    // to 0x82 and ends as 0x20AC.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return U'\uFFFD';
        }
        c = (c << 6) | (next & 0x3F);
    }
    // Surrogates and values above 0x10FFFF are not characters. Every failure moves on by one byte,
    // so the caller's loop ends and decoding resumes at the next byte.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return U'\uFFFD';
    }
    i += static_cast<size_t>(extra) + 1;
    return c;
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view utf8) {
    std::vector<char32_t> out;
    // No code point takes less than one byte, so the byte count is enough room.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) out.push_back(NextCodePoint(utf8, i));
    return out;
}

// The fonts must be closed before TTF_Quit, which runs only if TTF_Init succeeded.
TtfFonts::~TtfFonts() {
    for (auto& [key, copy] : sized) TTF_CloseFont(copy.font);
    for (TTF_Font* font : reference) {
        if (font != nullptr) TTF_CloseFont(font);
    }
    if (initialised) TTF_Quit();
}

bool TtfFonts::Open(const std::string& displayPath, const std::string& bodyPath, std::string& error) {
    if (!initialised) {
        if (TTF_Init() != 0) {
            error = std::string("the font library did not start: ") + TTF_GetError();
            return false;
        }
        initialised = true;
    }
    paths[0] = displayPath;
    paths[1] = bodyPath;
    for (int i = 0; i < 2; ++i) {
        reference[i] = TTF_OpenFont(paths[i].c_str(), kReferencePixels);
        if (reference[i] == nullptr) {
            error = "the font " + paths[i] + " cannot be opened: " + TTF_GetError();
            return false;
        }
        // Unhinted outlines scale linearly, which is what lets one measurement serve every size.
        TTF_SetFontHinting(reference[i], TTF_HINTING_NONE);
        TTF_SetFontKerning(reference[i], 1);
    }
    return true;
}

float TtfFonts::Advance(FontFace face, float pixelSize, char32_t c) {
    TTF_Font* font = Reference(face);
    int advance = 0;
    if (font == nullptr || TTF_GlyphMetrics32(font, c, nullptr, nullptr, nullptr, nullptr, &advance) != 0) return 0;
    // Converted to float before scaling, so fractions survive: 70 units at 20 px give 10.9375.
    return static_cast<float>(advance) * pixelSize / kReferencePixels;
}

float TtfFonts::Kerning(FontFace face, float pixelSize, char32_t previous, char32_t c) {
    TTF_Font* font = Reference(face);
    if (font == nullptr || previous == 0) return 0;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, previous, c)) * pixelSize / kReferencePixels;
}

float TtfFonts::Width(FontFace face, float pixelSize, std::string_view utf8) {
    float width = 0;
    char32_t previous = 0;
    // Decoded as it goes: a label is measured whenever its text changes, and that must not allocate.
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = NextCodePoint(utf8, i);
        width += Kerning(face, pixelSize, previous, c) + Advance(face, pixelSize, c);
        previous = c;
    }
    return width;
}

float TtfFonts::LineHeight(FontFace face, float pixelSize) {
    TTF_Font* font = Reference(face);
    return font == nullptr ? 0 : static_cast<float>(TTF_FontHeight(font)) * pixelSize / kReferencePixels;
}

float TtfFonts::Ascent(FontFace face, float pixelSize) {
    TTF_Font* font = Reference(face);
    return font == nullptr ? 0 : static_cast<float>(TTF_FontAscent(font)) * pixelSize / kReferencePixels;
}

TTF_Font* TtfFonts::Sized(FontFace face, int pixelSize, int outlinePixels) {
    int faceIndex = face == FontFace::Display ? 0 : 1;
    pixelSize = std::clamp(pixelSize, 1, 1024);
    // The size is not part of the key; asking for another size changes the shared copy in place.
    auto key = std::make_pair(faceIndex, outlinePixels);
    auto it = sized.find(key);
    if (it == sized.end()) {
        TTF_Font* font = TTF_OpenFont(paths[faceIndex].c_str(), pixelSize);
        if (font == nullptr) {
            spdlog::error("The font {} cannot be opened at {} px: {}", paths[faceIndex], pixelSize, TTF_GetError());
            return nullptr;
        }
        TTF_SetFontKerning(font, 1);
        if (outlinePixels > 0) TTF_SetFontOutline(font, outlinePixels);
        it = sized.emplace(key, SizedFont{font, pixelSize}).first;
    } else if (it->second.pixelSize != pixelSize) {
        // The same face set to another size draws as a copy opened at that size would.
        if (TTF_SetFontSize(it->second.font, pixelSize) != 0) {
            spdlog::error("The font {} cannot be set to {} px: {}", paths[faceIndex], pixelSize, TTF_GetError());
            return nullptr;
        }
        // Recorded only after the change succeeded, so a failed size is tried again on the next
        // call.
        it->second.pixelSize = pixelSize;
    }
    return it->second.font;
}

}  // namespace host
