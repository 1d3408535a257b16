/*
 * Works out where the logical picture lies in the drawable and converts between window points,
 * drawable pixels and logical units. The constructor settles the scales and the viewport once and
 * the const methods reuse them, so a resized window calls for a new object. Drawable pixels are
 * the middle step of both point conversions, which undo each other apart from float rounding.
 */
#include "host/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace host {

using engine::kLogicalHeight;
using engine::kLogicalWidth;

Letterbox::Letterbox(int windowWidthPoints, int windowHeightPoints, int drawableWidthPixels, int drawableHeightPixels)
    : drawableWidth(std::max(1, drawableWidthPixels)), drawableHeight(std::max(1, drawableHeightPixels)) {
    // Clamping to 1 keeps a window reported as zero-sized from dividing by zero. A window 1080
    // points wide with 2160 drawable pixels gives 2 pixels per point.
    pointsToPixelsX = static_cast<float>(drawableWidth) / static_cast<float>(std::max(1, windowWidthPoints));
    pointsToPixelsY = static_cast<float>(drawableHeight) / static_cast<float>(std::max(1, windowHeightPoints));
    const engine::WindowFit fit = engine::FitToWindow(drawableWidth, drawableHeight);
    viewportWidth = fit.width;
    viewportHeight = fit.height;
    viewportX = fit.x;
    viewportY = fit.y;
    pixelsPerLogical = static_cast<float>(viewportWidth) / kLogicalWidth;
}

engine::Vec2 Letterbox::WindowToLogical(engine::Vec2 windowPoint) const {
    float px = windowPoint.x * pointsToPixelsX;
    float py = windowPoint.y * pointsToPixelsY;
    return {(px - static_cast<float>(viewportX)) * kLogicalWidth / static_cast<float>(viewportWidth),
            (py - static_cast<float>(viewportY)) * kLogicalHeight / static_cast<float>(viewportHeight)};
}

engine::Vec2 Letterbox::LogicalToWindow(engine::Vec2 logical) const {
    float px = static_cast<float>(viewportX) + logical.x * static_cast<float>(viewportWidth) / kLogicalWidth;
    float py = static_cast<float>(viewportY) + logical.y * static_cast<float>(viewportHeight) / kLogicalHeight;
    return {px / pointsToPixelsX, py / pointsToPixelsY};
}

engine::Rect Letterbox::LogicalToPixels(engine::Rect logical) const {
    // The viewport is whole pixels, so the two scales may differ slightly and each axis uses its
    // own.
    float sx = static_cast<float>(viewportWidth) / kLogicalWidth;
    float sy = static_cast<float>(viewportHeight) / kLogicalHeight;
    engine::Rect pixels{static_cast<float>(viewportX) + logical.x * sx, static_cast<float>(viewportY) + logical.y * sy,
                        logical.width * sx, logical.height * sy};
    return pixels.Intersect({static_cast<float>(viewportX), static_cast<float>(viewportY),
                             static_cast<float>(viewportWidth), static_cast<float>(viewportHeight)});
}

}  // namespace host
