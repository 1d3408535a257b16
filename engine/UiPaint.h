#pragma once

#include <cstdint>

#include "engine/Assets.h"
#include "engine/DrawList.h"
#include "engine/Math.h"

// Quads shared by the immediate-mode GUI and the retained canvases.
namespace engine {

/// Channel by channel product, how tints and alphas combine.
constexpr Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

/// A held button is drawn this much smaller about its centre, and shaded, so it reads as pushed in.
inline constexpr float kPressedScale = 0.95f;
inline constexpr Color kPressedShade{0.8f, 0.8f, 0.8f, 1};

/// Border widths of a nine-slice picture, in the picture's own pixels. The corners keep their size, the
/// edges stretch one way and the middle both, so one panel or button picture serves every size.
struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    static constexpr Insets All(float pixels) { return {pixels, pixels, pixels, pixels}; }
    constexpr bool IsZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    friend constexpr bool operator==(Insets, Insets) = default;
};

enum class ScaleMode : std::uint8_t {
    StretchToFill,  // fills the rectangle, aspect ignored
    ScaleToFit,     // whole picture, aspect kept, centred inside the rectangle
    ScaleAndCrop,   // fills the rectangle, aspect kept, the overhang cut off evenly
};

/// How a picture is painted: plain, fitted or nine-sliced, tinted.
struct PanelLook {
    const Picture* picture = nullptr;  // none: a plain quad of `tint`
    Insets border;                     // non-zero: nine-sliced, whatever the scale mode
    ScaleMode scaleMode = ScaleMode::StretchToFill;
    Color tint = Color::White();
};

Rect ScaleRect(Rect rect, float scale);  // about its centre

void AppendQuad(DrawList& out, Rect rect, TextureId texture, Rect uv, Color tint, std::int16_t clip,
                float rotationRadians = 0);
void AppendPicture(DrawList& out, Rect rect, const Picture& picture, ScaleMode mode, Color tint, std::int16_t clip,
                   float rotationRadians = 0);
/// Draws the nine parts; borders wider than the rectangle shrink in proportion so the corners never overlap.
void AppendNineSlice(DrawList& out, Rect rect, const Picture& picture, Insets border, Color tint, std::int16_t clip);
void AppendPanel(DrawList& out, Rect rect, const PanelLook& look, Color tint, std::int16_t clip);

}  // namespace engine
