#include <gtest/gtest.h>

#include "TestAssets.h"
#include "host/TtfFonts.h"

namespace {

using engine::FontFace;

TEST(DecodeUtf8, KeepsGoodTextAndMarksBrokenBytes) {
    struct Case {
        std::string_view utf8;
        std::u32string expected;
    };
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
        float small = fonts.Width(face, 24, "Level 12 complete!");
        EXPECT_GT(small, 100);
        // Layout depends on this: text shrunk to fit its box is exactly as much narrower as it was shrunk.
        EXPECT_NEAR(fonts.Width(face, 72, "Level 12 complete!"), small * 3, 0.01f);
        EXPECT_NEAR(fonts.LineHeight(face, 72), fonts.LineHeight(face, 24) * 3, 0.01f);
        EXPECT_EQ(fonts.Width(face, 40, ""), 0);
        EXPECT_LT(fonts.Width(face, 40, "iii"), fonts.Width(face, 40, "WWW"));
    }
    EXPECT_NE(fonts.Width(FontFace::Display, 40, "Play"), fonts.Width(FontFace::Body, 40, "Play"));
}

TEST(TtfFonts, NamesTheFontThatWillNotOpen) {
    host::TtfFonts fonts;
    std::string error;
    EXPECT_FALSE(fonts.Open("/nonexistent/Display.ttf", "/nonexistent/Body.ttf", error));
    EXPECT_NE(error.find("/nonexistent/Display.ttf"), std::string::npos) << error;
}

}  // namespace
