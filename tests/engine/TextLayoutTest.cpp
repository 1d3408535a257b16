#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TextLayout.h"
#include "engine/UiTestSupport.h"

namespace engine {
namespace {

using testing::FakeFontMetrics;

// Joins the runs of a line, so the comparison sees where lines break but not how size markup
// splits them.
std::vector<std::string> LineTexts(const TextBlock& block) {
    std::vector<std::string> texts;
    for (const TextLine& line : block.lines) {
        std::string text;
        for (const TextRun& run : line.runs) text += run.text;
        texts.push_back(text);
    }
    return texts;
}

TextStyle Wrapping(float pixelSize) {
    TextStyle style;
    style.pixelSize = pixelSize;
    style.wrap = true;
    return style;
}

// The box height is not part of a case; the test uses 1000 for all of them so that only the width
// matters.
struct WrapCase {
    const char* text;
    float boxWidth;
    std::vector<std::string> lines;
};

TEST(TextLayoutTest, WrapsAtSpacesAndBreaksWordsWiderThanTheBox) {
    // At 20 px every character is 10 px wide.
    const WrapCase cases[] = {
        {"the quick brown fox", 100, {"the quick", "brown fox"}},
        {"the quick brown fox", 1000, {"the quick brown fox"}},
        {"a\n\nb", 1000, {"a", "", "b"}},
        {"abcdefghijklmnop", 50, {"abcde", "fghij", "klmno", "p"}},
        {"go abcdefgh now", 50, {"go", "abcde", "fgh", "now"}},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 30, {"\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"}},
        {"a      b", 30, {"a", "b"}},  // spaces at a wrap are dropped
        {"x", 5, {"x"}},               // a box narrower than one character still shows it
    };
    FakeFontMetrics metrics;
    for (const WrapCase& c : cases) {
        // At 20 px a 50 px box holds five characters. In "go abcdefgh now" the long word does not
        // fit after "go", so it starts a line of its own and breaks into "abcde" and "fgh"; "fgh
        // now" would be 70 px, so "now" moves down too. The accented text has two bytes a
        // character, and its break after three characters shows that widths count characters and
        // that no character is split.
        TextBlock block = LayOutText(metrics, c.text, {0, 0, c.boxWidth, 1000}, Wrapping(20));
        EXPECT_EQ(LineTexts(block), c.lines) << c.text;
    }
}

TEST(TextLayoutTest, WrappedLinesNeverExceedTheBox) {
    FakeFontMetrics metrics;
    const char* texts[] = {"Make 35 combo matches with a move", "Finish a level with less than 2 seconds left",
                           "Supercalifragilisticexpialidocious is long", "x yy zzz wwww vvvvv uuuuuu"};
    for (const char* text : texts) {
        // 25 and 95 are not multiples of the 10 px character, so a line must round down: 25 px
        // holds two characters. The widths must stay at 10 or more, because a narrower box still
        // shows one character, which sticks out.
        for (float width : {25.0f, 60.0f, 95.0f, 170.0f}) {
            TextBlock block = LayOutText(metrics, text, {0, 0, width, 1000}, Wrapping(20));
            for (const TextLine& line : block.lines) {
                EXPECT_LE(line.width, width) << text << " in " << width;
            }
        }
    }
}

TEST(TextLayoutTest, ShrinksToTheLargestWholeSizeThatFits) {
    FakeFontMetrics metrics;
    TextStyle style;
    style.pixelSize = 40;
    style.shrinkToFit = true;

    // "Hello world" is 5.5 px a pixel of size wide: 200 px fits size 36 (198 px) and not 37 (203.5 px).
    TextBlock shrunk = LayOutText(metrics, "Hello world", {0, 0, 200, 60}, style);
    EXPECT_EQ(shrunk.pixelSize, 36);
    EXPECT_TRUE(shrunk.fits);

    TextBlock roomy = LayOutText(metrics, "Hello world", {0, 0, 500, 60}, style);
    EXPECT_EQ(roomy.pixelSize, 40) << "text that fits keeps the asked size";

    // Height limits too: two lines of 1.25 x size in 50 px allow size 20.
    TextBlock tall = LayOutText(metrics, "a\nb", {0, 0, 500, 50}, style);
    // Size 21 would need 2 x 1.25 x 21 = 52.5 px. The width of 500 px plays no part here.
    EXPECT_EQ(tall.pixelSize, 20);
}

TEST(TextLayoutTest, ShrinkingWithWrapKeepsALongWordWholeByShrinkingIt) {
    FakeFontMetrics metrics;
    TextStyle style = Wrapping(40);
    style.shrinkToFit = true;
    // 20 characters in 100 px: whole at size 10 (100 px), never broken.
    TextBlock block = LayOutText(metrics, "Supercalifragilistic", {0, 0, 100, 100}, style);
    // At size 20 the word broken into two lines would be 100 x 50 px and fit the box. Getting 10
    // shows that keeping the word whole comes before keeping the text large.
    EXPECT_EQ(block.pixelSize, 10);
    EXPECT_EQ(LineTexts(block), std::vector<std::string>{"Supercalifragilistic"});
    EXPECT_TRUE(block.fits);

    // Below the smallest size allowed, the word is broken after all rather than spill out.
    style.minPixelSize = 20;
    // At the smallest size, 20, the word is 200 px wide in a box of 100, so shrinking cannot save
    // it and it breaks into lines of at most ten characters.
    TextBlock broken = LayOutText(metrics, "Supercalifragilistic", {0, 0, 100, 1000}, style);
    EXPECT_EQ(broken.pixelSize, 20);
    for (const TextLine& line : broken.lines) EXPECT_LE(line.width, 100);
}

TEST(TextLayoutTest, AlignsLinesInTheBox) {
    FakeFontMetrics metrics;
    TextStyle style;
    style.pixelSize = 20;  // "abcd": 40 x 25
    const Rect box{100, 200, 300, 100};
    struct Case {
        HorizontalAlign horizontal;
        VerticalAlign vertical;
        Vec2 origin;
    };
    // The free space is 300 - 40 = 260 across and 100 - 25 = 75 down. Centred text moves by half
    // of it, to 100 + 130 = 230 and 200 + 37.5 = 237.5; right and bottom take all of it, giving
    // 360 and 275.
    for (Case c : {Case{HorizontalAlign::Left, VerticalAlign::Top, {100, 200}},
                   Case{HorizontalAlign::Center, VerticalAlign::Middle, {230, 237.5f}},
                   Case{HorizontalAlign::Right, VerticalAlign::Bottom, {360, 275}}}) {
        style.horizontal = c.horizontal;
        style.vertical = c.vertical;
        TextBlock block = LayOutText(metrics, "abcd", box, style);
        ASSERT_EQ(block.lines.size(), 1u);
        EXPECT_EQ(block.lines[0].origin, c.origin);
    }
}

TEST(TextLayoutTest, SizeMarkupMakesSmallerRunsOnTheLinesBottom) {
    FakeFontMetrics metrics;
    TextStyle style;
    style.pixelSize = 40;
    TextBlock block = LayOutText(metrics, "<size=50%>x</size> 12", {0, 0, 500, 100}, style);
    ASSERT_EQ(block.lines.size(), 1u);
    const auto& runs = block.lines[0].runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "x");
    EXPECT_EQ(runs[0].pixelSize, 20);
    EXPECT_EQ(runs[0].offset, (Vec2{0, 25}));  // a 25 px line in a 50 px one
    // The space after the closing tag belongs to the second run and takes up width like any other
    // character.
    EXPECT_EQ(runs[1].text, " 12");
    EXPECT_EQ(runs[1].offset, (Vec2{10, 0}));
    // 10 px for the half-size "x" and 3 x 20 = 60 px for " 12".
    EXPECT_EQ(block.lines[0].width, 70);

    // An unknown tag, and a size tag without a number, stay in the text as written and are not
    // swallowed.
    TextBlock literal = LayOutText(metrics, "<b>hi</b> <size=>", {0, 0, 500, 100}, style);
    EXPECT_EQ(LineTexts(literal), std::vector<std::string>{"<b>hi</b> <size=>"}) << "other tags are text";
}

TEST(TextLayoutTest, EmitsOneOutlinedDrawTextARunScaledWithTheShrink) {
    FakeFontMetrics metrics;
    TextStyle style = TextStyle::Display(40, Color{1, 0.5f, 0, 1});
    style.outlinePixels = 4;
    style.shrinkToFit = true;
    // Eleven characters at size 20 are 110 px, exactly the box width; size 21 would need 115.5.
    TextBlock block = LayOutText(metrics, "Hello world", {0, 0, 110, 100}, style);  // shrinks to 20
    DrawList out;
    AppendText(out, block, style, Color{1, 1, 1, 0.5f}, 3);
    ASSERT_EQ(out.commands.size(), 1u);
    const DrawCommand& command = out.commands[0];
    EXPECT_EQ(command.kind, DrawCommand::Kind::Text);
    EXPECT_EQ(command.clip, 3);
    EXPECT_EQ(command.text.face, FontFace::Display);
    EXPECT_EQ(command.text.pixelSize, 20);
    // The outline shrinks with the text: 4 px asked for at size 40 become 4 x 20 / 40 = 2.
    EXPECT_EQ(command.text.outlinePixels, 2);
    // The colour given to AppendText multiplies the style's colour. White leaves red, green and
    // blue alone, and alpha becomes 1 x 0.5.
    EXPECT_EQ(command.text.color, (Color{1, 0.5f, 0, 0.5f}));
    // The characters are looked up through the draw list, so a text command has to be read
    // together with the list it was added to.
    EXPECT_EQ(out.TextOf(command.text), "Hello world");
}

// Every field, so that the layout written in place is known to be the one made afresh.
void ExpectSameBlock(const TextBlock& a, const TextBlock& b, const std::string& label) {
    EXPECT_EQ(a.pixelSize, b.pixelSize) << label;
    EXPECT_EQ(a.fits, b.fits) << label;
    // The count must match before the loop indexes both blocks, hence ASSERT here and EXPECT for
    // plain values. It leaves only this function, so the caller goes on with its next case.
    ASSERT_EQ(a.lines.size(), b.lines.size()) << label;
    for (std::size_t i = 0; i < a.lines.size(); ++i) {
        const TextLine& x = a.lines[i];
        const TextLine& y = b.lines[i];
        EXPECT_EQ(x.origin, y.origin) << label;
        EXPECT_EQ(x.width, y.width) << label;
        EXPECT_EQ(x.height, y.height) << label;
        ASSERT_EQ(x.runs.size(), y.runs.size()) << label;
        for (std::size_t k = 0; k < x.runs.size(); ++k) {
            EXPECT_EQ(x.runs[k].text, y.runs[k].text) << label;
            EXPECT_EQ(x.runs[k].pixelSize, y.runs[k].pixelSize) << label;
            EXPECT_EQ(x.runs[k].offset, y.runs[k].offset) << label;
            EXPECT_EQ(x.runs[k].width, y.runs[k].width) << label;
        }
    }
}

TEST(TextLayoutTest, LayingOutOverAnOldBlockGivesTheFreshLayout) {
    TextStyle plain;
    plain.pixelSize = 20;
    TextStyle shrunk = TextStyle::ButtonLabel(40);
    TextStyle corner = plain;
    corner.horizontal = HorizontalAlign::Right;
    corner.vertical = VerticalAlign::Bottom;
    const TextStyle styles[] = {plain, shrunk, corner, Wrapping(20)};
    const char* texts[] = {"1:05",
                           "12345",
                           "  lead",
                           "trail  ",
                           "   ",
                           "",
                           "a  b",
                           "two\nlines",
                           "<size=50%>x</size>",
                           "\xC3\xA9t\xC3\xA9"};
    // One roomy box, one that holds only a few characters, and one smaller than a single
    // character, where nothing fits.
    const Rect boxes[] = {{10, 20, 300, 100}, {0, 0, 45, 30}, {0, 0, 2, 1}};
    FakeFontMetrics metrics;
    for (const TextStyle& style : styles) {
        for (const char* text : texts) {
            for (const Rect& box : boxes) {
                // The old block holds more lines and longer runs than the new text needs.
                TextBlock reused = LayOutText(metrics, "the quick brown fox\njumps", {0, 0, 60, 500}, Wrapping(20));
                // This overload writes into the block it is given. The old text took five lines at
                // this width, so leftover lines or longer run texts would show as a difference
                // from the fresh block.
                LayOutText(metrics, text, box, style, reused);
                // With 4 styles, 10 texts and 3 boxes there are 120 cases, and the label says
                // which of them failed.
                const std::string label = std::string("\"") + text + "\" in " + std::to_string(box.width) + " x " +
                                          std::to_string(box.height) + (style.shrinkToFit ? ", shrunk" : "") +
                                          (style.wrap ? ", wrapped" : "");
                ExpectSameBlock(reused, LayOutText(metrics, text, box, style), label);
            }
        }
    }
}

}  // namespace
}  // namespace engine
