#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/DrawList.h"
#include "engine/Math.h"

namespace host {

/// A box of drawable pixels, y growing downwards; empty when x1 <= x0 or y1 <= y0.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    std::int64_t Area() const { return Empty() ? 0 : static_cast<std::int64_t>(x1 - x0) * (y1 - y0); }
    PixelBox Intersect(const PixelBox& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    PixelBox Union(const PixelBox& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
};

/// Where the 1080 x 1920 logical screen sits inside a window: the largest whole-pixel box of the logical
/// aspect, centred, with bars on the two long sides. Window points are what SDL reports for the mouse;
/// drawable pixels are what GL draws (more of them than points on a HiDPI screen).
class Letterbox {
public:
    Letterbox()
        : Letterbox(engine::kLogicalWidth, engine::kLogicalHeight, engine::kLogicalWidth, engine::kLogicalHeight) {}
    Letterbox(int windowWidthPoints, int windowHeightPoints, int drawableWidthPixels, int drawableHeightPixels);

    /// A window point (mouse, or a touch's normalised position times the window size) in logical pixels.
    /// Points on the bars map outside the logical screen; the engine ignores them.
    engine::Vec2 WindowToLogical(engine::Vec2 windowPoint) const;
    engine::Vec2 LogicalToWindow(engine::Vec2 logical) const;
    /// A logical box in drawable pixels, y growing downwards, clipped to the picture.
    engine::Rect LogicalToPixels(engine::Rect logical) const;

    /// The picture's box in drawable pixels, top-left origin.
    int ViewportX() const { return viewportX; }
    int ViewportY() const { return viewportY; }
    int ViewportWidth() const { return viewportWidth; }
    int ViewportHeight() const { return viewportHeight; }
    int DrawableWidth() const { return drawableWidth; }
    int DrawableHeight() const { return drawableHeight; }
    /// Drawable pixels per logical pixel: below 1 when the window is smaller than the logical screen.
    float PixelsPerLogical() const { return pixelsPerLogical; }

private:
    float pointsToPixelsX = 1;
    float pointsToPixelsY = 1;
    int drawableWidth = 0;
    int drawableHeight = 0;
    int viewportX = 0;
    int viewportY = 0;
    int viewportWidth = 0;
    int viewportHeight = 0;
    float pixelsPerLogical = 1;
};

}  // namespace host
