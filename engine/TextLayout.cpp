/*
 * Breaks marked-up UTF-8 text into lines inside a box, picks a size at which it fits, and emits
 * the result as draw commands. Text is first cut into words, spaces and breaks; those tokens do
 * not depend on the pixel size, so one list serves every size tried. LineBuilder fills lines from
 * them, and Arrange measures and aligns the lines and reports whether they fit. A second path
 * handles plain single-line text by measurement alone and reuses the caller's block; its size
 * search and fit test have to stay in step with the general path, or the same text would come out
 * differently.
 */
#include "engine/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/UiPaint.h"

namespace engine {

TextStyle TextStyle::Display(float pixelSize, Color color) {
    TextStyle style;
    style.face = FontFace::Display;
    style.pixelSize = pixelSize;
    style.color = color;
    // The outline is 8% of the size in whole pixels, never under 1: size 40 gives 3.2 and so 3,
    // size 5 gives 0.4 and is raised to 1.
    style.outlinePixels = std::max(1.0f, std::round(pixelSize * 0.08f));
    style.outlineColor = Color{0.27f, 0.14f, 0.05f, 1};  // dark warm brown, the panels' own shade
    return style;
}

TextStyle TextStyle::Body(float pixelSize, Color color) {
    TextStyle style;
    style.face = FontFace::Body;
    style.pixelSize = pixelSize;
    style.color = color;
    return style;
}

TextStyle TextStyle::ButtonLabel(float pixelSize) {
    TextStyle style = Display(pixelSize);
    style.horizontal = HorizontalAlign::Center;
    style.vertical = VerticalAlign::Middle;
    style.shrinkToFit = true;
    return style;
}

namespace {

// Slack in pixels for rounding in summed float widths, so that text exactly as wide as its box
// still counts as fitting. The general and the single-line path must use the same value.
constexpr float kTolerance = 0.01f;

/// Bytes in the UTF-8 sequence that starts with `lead`; a stray byte counts as one, so bad input never stalls.
size_t SequenceLength(unsigned char lead) {
    // Covers ASCII as well as continuation bytes met out of place.
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

// `at` must lie inside `s`. The clamp keeps a sequence cut off by the end of the text from
// reaching past it.
size_t NextBoundary(std::string_view s, size_t at) {
    return std::min(s.size(), at + SequenceLength(static_cast<unsigned char>(s[at])));
}

// A stretch of text at one scale, relative to the pixel size being tried rather than in pixels.
struct Fragment {
    std::string text;
    float scale = 1;
};

struct Token {
    enum class Kind : std::uint8_t { Word, Space, Break };
    Kind kind = Kind::Word;
    std::vector<Fragment> parts;  // a word may change size in its middle
};

/// Reads "<size=N%>" and "</size>"; any other '<' is text.
bool ReadSizeTag(std::string_view s, size_t at, size_t& length, std::optional<float>& scale) {
    // On success `length` is the whole tag's length, and an empty `scale` marks a closing tag. On
    // failure the caller treats the '<' as an ordinary character.
    constexpr std::string_view open = "<size=";
    constexpr std::string_view close = "</size>";
    if (s.substr(at, close.size()) == close) {
        length = close.size();
        scale.reset();
        return true;
    }
    if (s.substr(at, open.size()) != open) return false;
    size_t end = s.find("%>", at + open.size());
    if (end == std::string_view::npos) return false;
    int percent = 0;
    const char* first = s.data() + at + open.size();
    auto [ptr, ec] = std::from_chars(first, s.data() + end, percent);
    // The number must run right up to the "%>", so a match found further along in the text is
    // refused. The sign check is needed because from_chars accepts a minus.
    if (ec != std::errc{} || ptr != s.data() + end || percent <= 0) return false;
    // For "<size=50%>" at 0, `end` is 8 and the length 10.
    length = end + 2 - at;
    scale = static_cast<float>(percent) / 100.0f;
    return true;
}

std::vector<Token> Tokenise(std::string_view s) {
    std::vector<Token> tokens;
    // The base scale at the bottom is never popped, so back() and front() are valid even when
    // closing tags outnumber opening ones.
    std::vector<float> scales{1.0f};
    auto append = [&](Token::Kind kind, std::string_view piece) {
        float scale = scales.back();
        if (kind == Token::Kind::Break) {
            tokens.push_back({kind, {}});
            return;
        }
        // Word characters join the word before them, while each space gets a token of its own. A
        // size tag adds no token, so "a<size=50%>b" stays one word with two parts and cannot be
        // wrapped at the tag.
        if (tokens.empty() || tokens.back().kind != kind || kind == Token::Kind::Space) {
            tokens.push_back({kind, {}});
        }
        auto& parts = tokens.back().parts;
        if (parts.empty() || parts.back().scale != scale) parts.push_back({std::string(), scale});
        parts.back().text.append(piece);
    };
    for (size_t i = 0; i < s.size();) {
        size_t tagLength = 0;
        std::optional<float> scale;
        if (s[i] == '<' && ReadSizeTag(s, i, tagLength, scale)) {
            if (scale) {
                // Scales are taken from the base, not from the enclosing tag: 50% inside 200%
                // gives 0.5, not 1. The closing tag then returns to 200%.
                scales.push_back(*scale * scales.front());
            } else if (scales.size() > 1) {
                // A closing tag with nothing open is swallowed without effect.
                scales.pop_back();
            }
            i += tagLength;
            continue;
        }
        size_t next = NextBoundary(s, i);
        if (s[i] == '\n') {
            append(Token::Kind::Break, {});
        } else if (s[i] == ' ') {
            append(Token::Kind::Space, " ");
        } else {
            append(Token::Kind::Word, s.substr(i, next - i));
        }
        i = next;
    }
    return tokens;
}

/// Lines under construction at one pixel size.
class LineBuilder {
public:
    LineBuilder(IFontMetrics& metrics, const TextStyle& style, float pixelSize, float maxWidth, bool wrap,
                bool breakWords)
        : metrics(metrics), style(style), pixelSize(pixelSize), maxWidth(maxWidth), wrap(wrap), breakWords(breakWords) {
        // There is at least one line from the start, so empty text still yields one line with a
        // height.
        lines.emplace_back();
    }

    void Add(const Token& token) {
        switch (token.kind) {
            case Token::Kind::Break:
                // Spaces still pending belong to the line being ended and are dropped rather than
                // carried to the next.
                lines.emplace_back();
                pendingSpaces.clear();
                break;
            case Token::Kind::Space:
                // Spaces that would end a wrapped line are dropped with it.
                for (const Fragment& f : token.parts) pendingSpaces.push_back(f);
                break;
            case Token::Kind::Word:
                AddWord(token.parts);
                break;
        }
    }

    std::vector<std::vector<Fragment>> lines;

    float Width(const std::vector<Fragment>& line) const {
        float width = 0;
        for (const Fragment& f : line) width += metrics.Width(style.face, pixelSize * f.scale, f.text);
        return width;
    }

private:
    // Merging equal scales lets neighbouring text be measured as a single string, and gives one
    // run per scale change.
    static void Append(std::vector<Fragment>& line, const Fragment& f) {
        if (!line.empty() && line.back().scale == f.scale) {
            line.back().text += f.text;
        } else {
            line.push_back(f);
        }
    }

    void AddWord(const std::vector<Fragment>& word) {
        std::vector<Fragment>& line = lines.back();
        // The word is tried on a copy, spaces included, so the line stays untouched if it turns
        // out too wide.
        std::vector<Fragment> candidate = line;
        for (const Fragment& f : pendingSpaces) Append(candidate, f);
        for (const Fragment& f : word) Append(candidate, f);
        bool lineHasWord = std::any_of(line.begin(), line.end(), [](const Fragment& f) {
            return f.text.find_first_not_of(' ') != std::string::npos;
        });
        // Cleared on either outcome: the copy already holds them if the word stays, and they
        // vanish at the wrap if it moves.
        pendingSpaces.clear();
        if (!wrap || Width(candidate) <= maxWidth + kTolerance) {
            line = std::move(candidate);
            return;
        }
        // An empty line is used as it is, which avoids a blank line above a very wide word. Adding
        // a line may reallocate `lines` and leave `line` dangling, so the last line is fetched
        // again below.
        if (lineHasWord) lines.emplace_back();
        std::vector<Fragment>& fresh = lines.back();
        candidate = fresh;
        for (const Fragment& f : word) Append(candidate, f);
        // With breakWords off, a word that is too wide stays whole and overflows. Arrange then
        // reports that the block does not fit, which is what drives the shrinking.
        if (!breakWords || Width(candidate) <= maxWidth + kTolerance) {
            fresh = std::move(candidate);
            return;
        }
        BreakWord(word);
    }

    /// Puts a word that is wider than the box on as many lines as it needs, at least one character a line.
    void BreakWord(const std::vector<Fragment>& word) {
        for (const Fragment& f : word) {
            for (size_t i = 0; i < f.text.size();) {
                size_t next = NextBoundary(f.text, i);
                Fragment piece{f.text.substr(i, next - i), f.scale};
                std::vector<Fragment> candidate = lines.back();
                Append(candidate, piece);
                // An empty line takes its character even when that alone is too wide, so the loop
                // always advances. With characters 10 wide and a box of 25, "abcde" becomes "ab",
                // "cd" and "e".
                if (!lines.back().empty() && Width(candidate) > maxWidth + kTolerance) {
                    lines.emplace_back();
                    candidate.clear();
                    Append(candidate, piece);
                }
                lines.back() = std::move(candidate);
                i = next;
            }
        }
    }

    IFontMetrics& metrics;
    // Held by reference, as the metrics are, so both must outlive the builder.
    const TextStyle& style;
    float pixelSize;
    float maxWidth;
    bool wrap;
    bool breakWords;
    std::vector<Fragment> pendingSpaces;
};

TextBlock Arrange(IFontMetrics& metrics, const std::vector<Token>& tokens, Rect box, const TextStyle& style,
                  float pixelSize, bool breakWords) {
    LineBuilder builder(metrics, style, pixelSize, box.width, style.wrap, breakWords);
    for (const Token& token : tokens) builder.Add(token);

    TextBlock block;
    block.pixelSize = pixelSize;
    float totalHeight = 0;
    for (const auto& fragments : builder.lines) {
        TextLine& line = block.lines.emplace_back();
        // A blank line is as tall as the base size. Other lines start from 0, so one made only of
        // small runs is not held up to the base height.
        line.height = fragments.empty() ? metrics.LineHeight(style.face, pixelSize) : 0;
        for (const Fragment& f : fragments) {
            TextRun& run = line.runs.emplace_back();
            run.text = f.text;
            run.pixelSize = pixelSize * f.scale;
            run.offset.x = line.width;
            run.width = metrics.Width(style.face, run.pixelSize, run.text);
            run.offset.y = metrics.LineHeight(style.face, run.pixelSize);  // height for now, offset below
            line.width += run.width;
            line.height = std::max(line.height, run.offset.y);
        }
        // Lines up the bottoms of the runs: heights 40 and 20 in one line give offsets 0 and 20.
        // It needs the finished line height, hence the second loop.
        for (TextRun& run : line.runs) run.offset.y = line.height - run.offset.y;
        totalHeight += line.height;
        if (line.width > box.width + kTolerance) block.fits = false;
    }
    if (totalHeight > box.height + kTolerance) block.fits = false;

    auto share = [](auto align, auto centre, auto end) { return align == centre ? 0.5f : align == end ? 1.0f : 0.0f; };
    // `share` is the part of the free space put before the text. Text 60 tall in a box of 100
    // starts 20 down when centred; in a box of 40 it starts at -10 and overhangs both ends
    // equally.
    float y = box.y + (box.height - totalHeight) * share(style.vertical, VerticalAlign::Middle, VerticalAlign::Bottom);
    for (TextLine& line : block.lines) {
        float x =
            box.x + (box.width - line.width) * share(style.horizontal, HorizontalAlign::Center, HorizontalAlign::Right);
        line.origin = {x, y};
        y += line.height;
    }
    return block;
}

}  // namespace

TextBlock LayOutText(IFontMetrics& metrics, std::string_view utf8, Rect box, const TextStyle& style) {
    std::vector<Token> tokens = Tokenise(utf8);
    if (!style.shrinkToFit) return Arrange(metrics, tokens, box, style, style.pixelSize, true);

    // Shrinking keeps words whole for as long as some size lets them fit.
    TextBlock best = Arrange(metrics, tokens, box, style, style.pixelSize, false);
    if (best.fits) return best;
    // The floor of the search is a whole size, raised to at least 1 but not above the style's own
    // size rounded down.
    float low = std::min(std::floor(style.pixelSize), std::max(1.0f, std::floor(style.minPixelSize)));
    TextBlock smallest = Arrange(metrics, tokens, box, style, low, false);
    // Not even the smallest size holds the words whole, so they may be split there. The block can
    // still come back with `fits` false.
    if (!smallest.fits) return Arrange(metrics, tokens, box, style, low, true);
    // Invariant: `low` fits and `high` does not; the answer is the largest whole size between them.
    float high = style.pixelSize;
    best = std::move(smallest);
    for (;;) {
        // Without low + 1 the midpoint of neighbouring sizes would round back to `low` and the
        // loop would never end. From 10 to 24 with 17 the largest that fits, it tries 17, 20 and
        // 18, then stops with 17.
        float middle = std::max(low + 1, std::floor((low + high) / 2));
        if (middle >= high) break;
        TextBlock attempt = Arrange(metrics, tokens, box, style, middle, false);
        if (attempt.fits) {
            low = middle;
            best = std::move(attempt);
        } else {
            high = middle;
        }
    }
    return best;
}

namespace {

/// Text that lays out as one run on one line: unwrapped ASCII without markup or line breaks. Such a text is its
/// own line, less any spaces at its end, which no word follows.
bool IsOneLine(std::string_view utf8, const TextStyle& style) {
    if (style.wrap) return false;
    // Bytes from 0x80 up are left to the general path, where a lead byte takes the bytes after it
    // into the word, even a space that trimming here would cut off.
    return std::none_of(utf8.begin(), utf8.end(),
                        [](char c) { return static_cast<unsigned char>(c) >= 0x80 || c == '<' || c == '\n'; });
}

/// Whether one line of `text` fits the box at `pixelSize`, measured as Arrange measures it.
bool LineFits(IFontMetrics& metrics, std::string_view text, Rect box, const TextStyle& style, float pixelSize) {
    const float lineHeight = metrics.LineHeight(style.face, pixelSize);
    // Arrange starts a line with runs at height 0 and takes the maximum, but uses the plain line
    // height for an empty one.
    const float height = text.empty() ? lineHeight : std::max(0.0f, lineHeight);
    const float width = text.empty() ? 0 : metrics.Width(style.face, pixelSize, text);
    return width <= box.width + kTolerance && height <= box.height + kTolerance;
}

/// What Arrange makes of one line of `text`, written over `out` in place.
void ArrangeLine(IFontMetrics& metrics, std::string_view text, Rect box, const TextStyle& style, float pixelSize,
                 TextBlock& out) {
    out.pixelSize = pixelSize;
    out.fits = true;
    // Resizing rather than rebuilding keeps the strings of an earlier layout, so their storage can
    // be reused. Every result field set here must therefore be overwritten, `fits` and the width
    // included.
    out.lines.resize(1);
    TextLine& line = out.lines.front();
    line.width = 0;
    if (text.empty()) {
        line.runs.clear();
        line.height = metrics.LineHeight(style.face, pixelSize);
    } else {
        line.runs.resize(1);
        TextRun& run = line.runs.front();
        run.text.assign(text);
        run.pixelSize = pixelSize;
        run.offset.x = 0;
        run.width = metrics.Width(style.face, run.pixelSize, run.text);
        const float runHeight = metrics.LineHeight(style.face, run.pixelSize);
        line.width = run.width;
        line.height = std::max(0.0f, runHeight);
        run.offset.y = line.height - runHeight;
    }
    if (line.width > box.width + kTolerance || line.height > box.height + kTolerance) out.fits = false;
    auto share = [](auto align, auto centre, auto end) { return align == centre ? 0.5f : align == end ? 1.0f : 0.0f; };
    line.origin = {
        box.x + (box.width - line.width) * share(style.horizontal, HorizontalAlign::Center, HorizontalAlign::Right),
        box.y + (box.height - line.height) * share(style.vertical, VerticalAlign::Middle, VerticalAlign::Bottom)};
}

}  // namespace

void LayOutText(IFontMetrics& metrics, std::string_view utf8, Rect box, const TextStyle& style, TextBlock& out) {
    if (!IsOneLine(utf8, style)) {
        out = LayOutText(metrics, utf8, box, style);
        return;
    }
    // Text of spaces only finds nothing, and npos + 1 wraps to 0, giving an empty view. Leading
    // spaces stay, since a word follows them.
    const std::string_view text = utf8.substr(0, utf8.find_last_not_of(' ') + 1);
    // The size LayOutText settles on, found by measuring alone; the line is built once, at that size.
    float size = style.pixelSize;
    if (style.shrinkToFit && !LineFits(metrics, text, box, style, size)) {
        float low = std::min(std::floor(style.pixelSize), std::max(1.0f, std::floor(style.minPixelSize)));
        if (LineFits(metrics, text, box, style, low)) {
            float high = style.pixelSize;
            for (;;) {
                const float middle = std::max(low + 1, std::floor((low + high) / 2));
                if (middle >= high) break;
                if (LineFits(metrics, text, box, style, middle)) {
                    low = middle;
                } else {
                    high = middle;
                }
            }
        }
        // Reached with the largest size that fits, or with the smallest allowed when none does.
        // Unwrapped text is never split into words, so no second attempt is needed as in the
        // general path.
        size = low;
    }
    ArrangeLine(metrics, text, box, style, size, out);
}

void AppendText(DrawList& out, const TextBlock& block, const TextStyle& style, Color tint, std::int16_t clip) {
    Color color = Multiply(style.color, tint);
    // The outline takes only the tint's alpha: it fades with the text but keeps its own colour.
    Color outline = Multiply(style.outlineColor, Color{1, 1, 1, tint.a});
    for (const TextLine& line : block.lines) {
        for (const TextRun& run : line.runs) {
            // A run of spaces draws nothing, and its width is already counted in the offsets of
            // the runs after it.
            if (run.text.find_first_not_of(' ') == std::string::npos) continue;
            DrawText text;
            text.face = style.face;
            text.pixelSize = run.pixelSize;
            text.origin = line.origin + run.offset;
            text.color = color;
            // The outline keeps its proportion to the run: 4 pixels at style size 40 become 2 for
            // a run at 20. The test guards the division against a style size of zero.
            text.outlinePixels = style.pixelSize > 0 ? style.outlinePixels * run.pixelSize / style.pixelSize : 0;
            text.outlineColor = outline;
            out.AddText(text, run.text, clip);
        }
    }
}

}  // namespace engine
