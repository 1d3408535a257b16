#include <gtest/gtest.h>

#include "host/Letterbox.h"

namespace {

using engine::Vec2;
using host::Letterbox;

struct WindowCase {
    const char* name;
    int windowWidth, windowHeight, drawableWidth, drawableHeight;
    Vec2 click;     // window points
    Vec2 expected;  // logical pixels
};

// Portrait fits, a landscape window with bars left and right, a squat one with bars on top and bottom,
// and the same shapes on a screen with two or one and a half pixels per point.
const WindowCase kCases[] = {
    {"exact", 1080, 1920, 1080, 1920, {540, 960}, {540, 960}},
    {"half size", 540, 960, 540, 960, {270, 0}, {540, 0}},
    {"tall window, bars above and below", 540, 1080, 540, 1080, {270, 60}, {540, 0}},
    {"tall window on HiDPI", 540, 1080, 1080, 2160, {270, 60}, {540, 0}},
    {"landscape, bars left and right", 1920, 1080, 1920, 1080, {656, 0}, {0, 0}},
    {"landscape on HiDPI 1.5", 1280, 720, 1920, 1080, {656 / 1.5f, 1080 / 1.5f}, {0, 1920}},
    {"landscape centre", 1920, 1080, 1920, 1080, {960, 540}, {540, 960}},
};

TEST(Letterbox, ClicksLandOnTheLogicalPixelUnderThem) {
    for (const WindowCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Letterbox box(c.windowWidth, c.windowHeight, c.drawableWidth, c.drawableHeight);
        Vec2 logical = box.WindowToLogical(c.click);
        // One window pixel is up to two logical pixels on the smallest of these windows.
        EXPECT_NEAR(logical.x, c.expected.x, 2.0f);
        EXPECT_NEAR(logical.y, c.expected.y, 2.0f);
    }
}

TEST(Letterbox, MapsBothWaysAtEverySize) {
    const Vec2 points[] = {{0, 0}, {1079, 1919}, {123, 1777}, {540, 960}};
    for (const WindowCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Letterbox box(c.windowWidth, c.windowHeight, c.drawableWidth, c.drawableHeight);
        for (Vec2 p : points) {
            Vec2 back = box.WindowToLogical(box.LogicalToWindow(p));
            EXPECT_NEAR(back.x, p.x, 0.01f);
            EXPECT_NEAR(back.y, p.y, 0.01f);
        }
        // The picture keeps the logical aspect and sits centred in whole pixels.
        EXPECT_NEAR(static_cast<float>(box.ViewportWidth()) / box.ViewportHeight(), 1080.0f / 1920.0f, 0.003f);
        EXPECT_LE(box.ViewportX() * 2 + box.ViewportWidth(), c.drawableWidth);
        EXPECT_LE(box.ViewportY() * 2 + box.ViewportHeight(), c.drawableHeight);
    }
}

TEST(Letterbox, ClicksOnTheBarsFallOutsideTheScreen) {
    Letterbox box(1920, 1080, 1920, 1080);
    EXPECT_LT(box.WindowToLogical({10, 500}).x, 0);
    EXPECT_GT(box.WindowToLogical({1910, 500}).x, 1080);
}

TEST(Letterbox, ClipBoxesBecomeDrawablePixelsInsideThePicture) {
    Letterbox box(540, 1080, 1080, 2160);  // a HiDPI window: one logical pixel is one drawable pixel here
    engine::Rect pixels = box.LogicalToPixels({100, 200, 300, 400});
    EXPECT_FLOAT_EQ(pixels.x, 100);
    EXPECT_FLOAT_EQ(pixels.y, 120 + 200);
    EXPECT_FLOAT_EQ(pixels.width, 300);
    EXPECT_FLOAT_EQ(pixels.height, 400);
    // A box that reaches past the screen is cut at the picture's edge, never drawn on the bars.
    engine::Rect cut = box.LogicalToPixels({-50, 1800, 100, 500});
    EXPECT_FLOAT_EQ(cut.x, 0);
    EXPECT_FLOAT_EQ(cut.width, 50);
    EXPECT_FLOAT_EQ(cut.y + cut.height, 120 + 1920);
}

}  // namespace
