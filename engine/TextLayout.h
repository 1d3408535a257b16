#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Math.h"
#include "engine/Platform.h"

namespace engine {

enum class HorizontalAlign : std::uint8_t { Left, Center, Right };
enum class VerticalAlign : std::uint8_t { Top, Middle, Bottom };

/// How a piece of text looks and how it treats a box it does not fit.
struct TextStyle {
    FontFace face = FontFace::Body;
    float pixelSize = 32;
    Color color = Color::White();
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    /// Breaks lines at spaces, and inside a word that is wider than the box by itself.
    bool wrap = false;
    /// Uses the largest whole pixel size, not above pixelSize, at which the text fits the box.
    bool shrinkToFit = false;
    float minPixelSize = 6;
    float outlinePixels = 0;  // at pixelSize; a shrunk text gets a proportionally thinner outline
    Color outlineColor = Color::Black();

    friend bool operator==(const TextStyle&, const TextStyle&) = default;

    /// The rounded display face with its dark outline, as titles, buttons and numbers use it.
    static TextStyle Display(float pixelSize, Color color = Color::White());
    static TextStyle Body(float pixelSize, Color color = Color::Black());
    /// Display text centred on a button, shrunk rather than spilling over its edges.
    static TextStyle ButtonLabel(float pixelSize = 48);
};

/// A stretch of one line in one size. `<size=70%>x</size>` markup makes lines of several runs.
struct TextRun {
    std::string text;
    float pixelSize = 0;
    Vec2 offset;  // of the run's top-left from the line's origin; smaller runs sit on the line's bottom
    float width = 0;
};

struct TextLine {
    Vec2 origin;  // top-left, in the same space as the box
    float width = 0;
    float height = 0;
    std::vector<TextRun> runs;
};

struct TextBlock {
    float pixelSize = 0;  // the size used, below the asked one when shrunk
    std::vector<TextLine> lines;
    bool fits = true;  // every line within the box's width and all of them within its height
};

/// Lays out UTF-8 text in a box, measured the way the host will draw it. Hard line breaks are "\n".
TextBlock LayOutText(IFontMetrics& metrics, std::string_view utf8, Rect box, const TextStyle& style);
/// The same layout written over `out`. A single line of plain text (no markup, no line break, no wrapping, as
/// counters and clocks are) reuses `out`'s memory, so relaying it out as it changes allocates nothing.
void LayOutText(IFontMetrics& metrics, std::string_view utf8, Rect box, const TextStyle& style, TextBlock& out);

/// Appends one DrawText a run, coloured by the style and then by `tint`.
void AppendText(DrawList& out, const TextBlock& block, const TextStyle& style, Color tint = Color::White(),
                std::int16_t clip = -1);

}  // namespace engine
