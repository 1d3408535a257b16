/*
 * Checks how text is decoded, measured and drawn by the host's font code. Broken UTF-8 must turn
 * into visible marks, widths must scale exactly with the size, and a face shared between sizes
 * must draw the same pixels as one opened for a single size. The fonts are real files found
 * through TestAssets, and glyphs are compared byte by byte using SDL_ttf.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "TestAssets.h"
#include "host/TtfFonts.h"

namespace {

using engine::FontFace;

TEST(DecodeUtf8, KeepsGoodTextAndMarksBrokenBytes) {
    struct Case {
        std::string_view utf8;
        std::u32string expected;
    };
    // A broken sequence gives one U+FFFD for each of its bytes, and reading goes on at the next
    // byte: "\xED\xA0\x80", which would be U+D800, gives three, while the "z" after "\xFF" is
    // kept.
    const Case cases[] = {
        {"abc", U"abc"},
        {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
        {"\xF0\x9F\x8D\x8E", U"\U0001F34E"},
        {"a\xFFz", U"a\uFFFDz"},                  // a byte that starts nothing
        {"\xE2\x82", U"\uFFFD\uFFFD"},            // cut short at the end
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate is no character
    };
    for (const Case& c : cases) {
        std::vector<char32_t> decoded = host::DecodeUtf8(c.utf8);
        EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), c.expected);
    }
}

TEST(TtfFonts, MeasuresInProportionToTheSize) {
    testing_assets::TestAssets assets("fonts");
    host::TtfFonts fonts;
    std::string error;
    ASSERT_TRUE(
        fonts.Open((assets.root / "fonts/Display.ttf").string(), (assets.root / "fonts/Body.ttf").string(), error))
        << error;
    for (FontFace face : {FontFace::Display, FontFace::Body}) {
        // 24 and 72 differ by a factor of three. Advances rounded to whole pixels at each size
        // would break the proportion tested below.
        float small = fonts.Width(face, 24, "Level 12 complete!");
        EXPECT_GT(small, 100);
        // Layout depends on this: text shrunk to fit its box is exactly as much narrower as it was shrunk.
        EXPECT_NEAR(fonts.Width(face, 72, "Level 12 complete!"), small * 3, 0.01f);
        EXPECT_NEAR(fonts.LineHeight(face, 72), fonts.LineHeight(face, 24) * 3, 0.01f);
        EXPECT_EQ(fonts.Width(face, 40, ""), 0);
        EXPECT_LT(fonts.Width(face, 40, "iii"), fonts.Width(face, 40, "WWW"));
    }
    // Fails if both faces were opened from the same file.
    EXPECT_NE(fonts.Width(FontFace::Display, 40, "Play"), fonts.Width(FontFace::Body, 40, "Play"));
}

/// The glyph's picture and the font's ascent, as the glyph atlas takes them.
std::pair<std::vector<std::uint8_t>, int> Drawn(TTF_Font* font, char32_t c) {
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
    // With no picture the ascent is still compared.
    if (surface == nullptr) return {{}, TTF_FontAscent(font)};
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < surface->h; ++y) {
        // Copied row by row without the padding that the pitch may add, since its content could
        // make equal glyphs differ.
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        pixels.insert(pixels.end(), row, row + surface->w * 4);
    }
    // The width tells apart pictures with equally many pixels: 2 by 6 and 3 by 4 both take 48
    // bytes.
    pixels.push_back(static_cast<std::uint8_t>(surface->w));
    SDL_FreeSurface(surface);
    return {pixels, TTF_FontAscent(font)};
}

TEST(TtfFonts, AFaceSetToOneSizeAfterAnotherDrawsAsACopyOpenedAtThatSize) {
    testing_assets::TestAssets assets("fonts");
    host::TtfFonts fonts;
    std::string error;
    const std::string display = (assets.root / "fonts/Display.ttf").string();
    ASSERT_TRUE(fonts.Open(display, (assets.root / "fonts/Body.ttf").string(), error)) << error;
    for (int outline : {0, 2}) {
        // 20 and 37 come back after other sizes, so anything left over from the size before would
        // show in the pixels.
        for (int size : {20, 37, 20, 64, 37}) {
            TTF_Font* fresh = TTF_OpenFont(display.c_str(), size);
            ASSERT_NE(fresh, nullptr);
            TTF_SetFontKerning(fresh, 1);
            if (outline > 0) TTF_SetFontOutline(fresh, outline);
            TTF_Font* shared = fonts.Sized(FontFace::Display, size, outline);
            ASSERT_NE(shared, nullptr);
            for (char32_t c : {U'g', U'W', U'7'}) {
                EXPECT_EQ(Drawn(shared, c), Drawn(fresh, c)) << size << " px, outline " << outline;
            }
            // Only the copy is closed here; `shared` came from `fonts` and is used again on later
            // rounds.
            TTF_CloseFont(fresh);
        }
    }
}

TEST(TtfFonts, NamesTheFontThatWillNotOpen) {
    host::TtfFonts fonts;
    std::string error;
    // Neither file exists, and the error has to name the first one.
    EXPECT_FALSE(fonts.Open("/nonexistent/Display.ttf", "/nonexistent/Body.ttf", error));
    EXPECT_NE(error.find("/nonexistent/Display.ttf"), std::string::npos) << error;
}

}  // namespace
