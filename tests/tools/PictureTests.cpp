/*
 * Checks how posed drawings become sheets of frames. ParseRecipe turns JSON into a PictureRecipe,
 * and RenderPicture draws the SVG once per frame, with that frame's poses applied to parts found
 * by their id. The rendering tests build recipes directly with Pose and Sheet and then probe
 * single pixels, while the parsing tests need no drawing. PoseTransform is checked as text, since
 * the order of its steps decides where a part lands.
 */
#include <gtest/gtest.h>

#include "tools/bake/Picture.h"

namespace bake {
namespace {

// A 40-unit drawing drawn at one pixel a unit: a red 10 x 10 box at the origin, and a blue one that the
// drawing itself moves 5 units right.
constexpr const char* kDrawing =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 40" width="40" height="40">
  <rect id="box" x="0" y="0" width="10" height="10" fill="#ff0000"/>
  <g id="moved" transform="translate(5 0)"><rect y="20" width="10" height="10" fill="#0000ff"/></g>
</svg>)svg";

// Leaves the remaining fields at their defaults, so a test sets just the one it is about.
PartPose Pose(std::string part, double translateX = 0, double translateY = 0) {
    PartPose pose;
    pose.part = std::move(part);
    pose.translateX = translateX;
    pose.translateY = translateY;
    return pose;
}

// The cell is 40 pixels square to match the 40-unit drawing, so drawing coordinates can be used
// directly as pixel offsets within a frame.
PictureRecipe Sheet(int columns, int rows, std::vector<FramePose> frames) {
    PictureRecipe recipe;
    recipe.drawing = "test.svg";
    recipe.cellWidth = 40;
    recipe.cellHeight = 40;
    recipe.columns = columns;
    recipe.rows = rows;
    recipe.frames = std::move(frames);
    return recipe;
}

// Frames run left to right, then down. With 3 columns, frame 4 is column 1 of row 1, so its point
// (5, 5) is sheet pixel (45, 45).
std::uint8_t AlphaAt(const Image& sheet, int frame, int columns, int x, int y) {
    return Image::Alpha(sheet.At((frame % columns) * 40 + x, (frame / columns) * 40 + y));
}

TEST(RenderPicture, PosesMoveRotateScaleFadeAndHideNamedParts) {
    PartPose moved = Pose("box", 20, 20);
    PartPose turned = Pose("box");
    turned.rotateDegrees = 90;
    // A quarter turn about the box's own bottom right corner carries it from 0..10 to 10..20
    // across and leaves it at 0..10 down.
    turned.aboutX = turned.aboutY = 10;
    PartPose grown = Pose("box");
    grown.scaleX = grown.scaleY = 2;
    PartPose faded = Pose("box");
    faded.opacity = 0.5;
    PartPose hidden = Pose("box");
    hidden.hidden = true;
    // The pose works in the parent's coordinates, on top of the part's own move: 5..15 doubles to 10..30.
    PartPose grownOnTop = Pose("moved");
    // Scaling inside the part's own move would give 5..25 instead, so the probes at 7 and 27 tell
    // the two orders apart.
    grownOnTop.scaleX = 2;
    PictureRecipe recipe = Sheet(3, 2, {{moved}, {turned}, {grown}, {faded}, {hidden}, {grownOnTop}});

    Image sheet;
    std::string error;
    ASSERT_TRUE(RenderPicture(recipe, kDrawing, sheet, error)) << error;
    ASSERT_EQ(sheet.width, 120);
    ASSERT_EQ(sheet.height, 80);

    struct Probe {
        int frame, x, y;
        bool filled;
    };
    // The points lie well inside or outside a shape, where smoothed edges cannot affect them.
    // Frame 3 is left out because its half opacity fits neither side of the threshold.
    const Probe probes[] = {
        {0, 5, 5, false},  {0, 25, 25, true},                    // moved
        {1, 5, 5, false},  {1, 15, 5, true},                     // a quarter turn about (10, 10)
        {2, 15, 15, true}, {2, 25, 25, false},                   // twice the size from the origin
        {4, 5, 5, false},                                        // hidden
        {5, 7, 25, false}, {5, 27, 25, true},  {5, 5, 5, true},  // scaled outside its own transform
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(AlphaAt(sheet, p.frame, 3, p.x, p.y) > 200, p.filled)
            << "frame " << p.frame << " at " << p.x << "," << p.y;
    }
    // Half of 255 is 127.5, and the tolerance allows for rounding.
    EXPECT_NEAR(AlphaAt(sheet, 3, 3, 5, 5), 128, 2);
}

TEST(RenderPicture, AFrameNeverSpillsIntoItsNeighbour) {
    // The 10-unit box now spans 35..45 in a 40-pixel cell, so its last 5 pixels must be cut off.
    PartPose pushedOut = Pose("box", 35);
    Image sheet;
    std::string error;
    // The empty second frame has no poses and shows the drawing as it is.
    ASSERT_TRUE(RenderPicture(Sheet(2, 1, {{pushedOut}, {}}), kDrawing, sheet, error)) << error;
    EXPECT_GT(AlphaAt(sheet, 0, 2, 37, 5), 200);
    EXPECT_EQ(AlphaAt(sheet, 1, 2, 20, 5), 0);             // nothing of frame 0 past its edge, at this frame's middle
    EXPECT_EQ(Image::Alpha(sheet.At(40, 5)) > 200, true);  // frame 1's own box
    EXPECT_EQ(Image::Alpha(sheet.At(50, 5)), 0);           // ends at 10, so 0 beyond: no 5-pixel spill
}

// A pose finds its part by id. No match and two matches are both errors, so a misspelt or repeated
// id cannot quietly pose nothing or the wrong shape.
TEST(RenderPicture, NamesAMissingOrAmbiguousPart) {
    const char* twice = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4">
      <rect id="eye" width="1" height="1"/><rect id="eye" x="2" width="1" height="1"/></svg>)";
    struct Case {
        const char* drawing;
        const char* part;
        const char* message;
    };
    for (const Case& c : {Case{kDrawing, "tail", "no part \"tail\""}, Case{twice, "eye", "more than one part"}}) {
        Image sheet;
        std::string error;
        PartPose pose = Pose(c.part, 1);
        EXPECT_FALSE(RenderPicture(Sheet(1, 1, {{pose}}), c.drawing, sheet, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(ParseRecipe, ReadsASheetOfPoses) {
    PictureRecipe recipe;
    std::string error;
    ASSERT_TRUE(ParseRecipe(R"({"drawing": "fruit.svg", "cell": [96, 128], "columns": 2, "rows": 1, "frames": [
        {}, {"body": {"scale": [1.1, 0.9], "about": [50, 90], "rotate": -5, "translate": [1, 2], "opacity": 0.5},
             "eye": {"hidden": true}}]})",
                            recipe, error))
        << error;
    EXPECT_EQ(recipe.drawing, "fruit.svg");
    EXPECT_EQ(recipe.cellWidth, 96);
    EXPECT_EQ(recipe.cellHeight, 128);
    ASSERT_EQ(recipe.frames.size(), 2U);
    EXPECT_TRUE(recipe.frames[0].empty());
    ASSERT_EQ(recipe.frames[1].size(), 2U);
    const PartPose& body = recipe.frames[1][0];
    EXPECT_EQ(body.part, "body");
    // SVG applies the list from right to left: the point (50, 90) moves to the origin, the part is
    // scaled and turned there, and then it moves back with the translation added, 50 + 1 and 90 +
    // 2.
    EXPECT_EQ(PoseTransform(body), "translate(51 92) rotate(-5) scale(1.1 0.9) translate(-50 -90)");
    EXPECT_EQ(body.opacity, 0.5);
    EXPECT_EQ(recipe.frames[1][1].hidden, true);
}

TEST(ParseRecipe, RefusesWhatWouldBakeWrongQuietly) {
    // Besides missing or badly typed values, the list holds unknown keys such as "colour" and
    // "rotation", three frames for a sheet of two columns, and a sheet 4 x 1024 = 4096 pixels
    // wide.
    const char* bad[] = {
        R"([])",
        R"({"cell": 96})",
        R"({"drawing": "a.svg"})",
        R"({"drawing": "a.svg", "cell": 0})",
        R"({"drawing": "a.svg", "cell": 96.5})",
        R"({"drawing": "a.svg", "cell": 96, "colour": "red"})",
        R"({"drawing": "a.svg", "cell": 96, "columns": 2, "frames": [{}, {}, {}]})",
        R"({"drawing": "a.svg", "cell": 96, "frames": [{"body": {"rotation": 5}}]})",
        R"({"drawing": "a.svg", "cell": 96, "frames": [{"body": {"scale": "big"}}]})",
        R"({"drawing": "a.svg", "cell": 96, "frames": [{"body": {"opacity": 2}}]})",
        R"({"drawing": "a.svg", "cell": 1024, "columns": 4})",
    };
    for (const char* text : bad) {
        PictureRecipe recipe;
        std::string error;
        EXPECT_FALSE(ParseRecipe(text, recipe, error)) << text;
        // A refusal must also give a reason.
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
}  // namespace bake
