#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

/// The logical screen every picture is laid out on; the host letterboxes it into the window.
inline constexpr int kLogicalWidth = 1080;
inline constexpr int kLogicalHeight = 1920;

/// Where the logical screen lands in a window of `drawableWidth` x `drawableHeight` pixels: the largest box of its
/// shape in whole pixels, centred, with bars on the long sides.
struct WindowFit {
    int x = 0;
    int y = 0;
    int width = kLogicalWidth;
    int height = kLogicalHeight;
    /// Window pixels per logical pixel, across and down.
    Vec2 Scale() const;
};
WindowFit FitToWindow(int drawableWidth, int drawableHeight);

/// Index into the asset table (Assets); 0 is a plain white texel, so a tinted quad needs no picture.
using TextureId = std::uint32_t;
inline constexpr TextureId kWhiteTexture = 0;

enum class FontFace : std::uint8_t {
    Display,  // rounded bold, drawn with an outline: titles, buttons, numbers
    Body,     // condensed: running text and player names
};

/// One textured quad in logical screen pixels.
struct DrawSprite {
    TextureId texture = kWhiteTexture;
    Vec2 center;
    Vec2 size;                  // may be negative to mirror
    float rotationRadians = 0;  // counter-clockwise as seen on screen
    Rect uv{0, 0, 1, 1};        // normalised texture coordinates, v = 0 at the top of the picture
    Color tint;
};

/// One line of text already laid out by the engine; the host only rasterises it.
struct DrawText {
    FontFace face = FontFace::Body;
    float pixelSize = 32;
    Vec2 origin;  // top-left of the line box
    Color color;
    float outlinePixels = 0;  // 0: no outline
    Color outlineColor = Color::Black();
    std::uint32_t textOffset = 0;  // into DrawList::text
    std::uint32_t textLength = 0;
};

struct DrawCommand {
    enum class Kind : std::uint8_t { Sprite, Text };
    Kind kind = Kind::Sprite;
    std::int16_t clip = -1;  // index into DrawList::clips, -1 for the whole screen
    DrawSprite sprite;
    DrawText text;
};

/// Everything one frame shows, back to front. The engine sorts; the host batches neighbours that share a
/// texture and a clip, and draws in order.
struct DrawList {
    Color clearColor = Color::Black();
    std::vector<DrawCommand> commands;
    std::vector<Rect> clips;
    std::string text;

    void Clear() {
        commands.clear();
        clips.clear();
        text.clear();
    }

    void AddSprite(const DrawSprite& sprite, std::int16_t clip = -1) {
        DrawCommand& c = commands.emplace_back();
        c.kind = DrawCommand::Kind::Sprite;
        c.clip = clip;
        c.sprite = sprite;
    }

    void AddText(DrawText line, std::string_view utf8, std::int16_t clip = -1) {
        line.textOffset = static_cast<std::uint32_t>(text.size());
        line.textLength = static_cast<std::uint32_t>(utf8.size());
        text.append(utf8);
        DrawCommand& c = commands.emplace_back();
        c.kind = DrawCommand::Kind::Text;
        c.clip = clip;
        c.text = line;
    }

    std::string_view TextOf(const DrawText& line) const {
        return std::string_view(text).substr(line.textOffset, line.textLength);
    }
};

/// A hash of all that decides what one command draws: its picture or text and where, its colours, and the box it
/// is clipped to (by value, not by index). Equal keys in two frames draw the same pixels, given the same pages.
std::uint64_t CommandKey(const DrawList& list, const DrawCommand& command);

/// Pairs the commands of the frame before with those of this frame: equal keys, in the same order (a longest
/// such pairing). Where a pixel is covered by paired commands alone it comes out the same, so what changed is
/// the area of the commands left unpaired on either side: those that moved, changed or went, those that came,
/// and those whose depth order changed.
class CommandPairing {
public:
    /// Marks the commands of each frame that are left unpaired. Past `maxUnpaired` in all, the search for the
    /// fewest stops and the commands are paired in place, the extra ones of the longer list taken at one split;
    /// false, with nothing marked, when the lists differ in length by more than `maxUnpaired`.
    bool Pair(const std::vector<std::uint64_t>& before, const std::vector<std::uint64_t>& after,
              std::size_t maxUnpaired);
    const std::vector<bool>& UnpairedBefore() const { return unpairedBefore; }
    const std::vector<bool>& UnpairedAfter() const { return unpairedAfter; }

private:
    void PairInPlace(const std::vector<std::uint64_t>& before, const std::vector<std::uint64_t>& after,
                     std::size_t head, int n, int m);

    std::vector<bool> unpairedBefore;
    std::vector<bool> unpairedAfter;
    std::vector<int> furthest;  // by edits so far, the furthest point reached on each diagonal
    std::vector<int> trace;     // those of each round in turn, to walk back the path that reached the end
};

}  // namespace engine
