/*
 * Checks the way from boxes to an atlas that the engine can load. PackBoxes places boxes on pages,
 * CopyExtruded draws a picture with its edges repeated around it, and WriteAtlas writes page
 * images and a manifest. The packing and copying tests work on values in memory. The WriteAtlas
 * tests use the fixture's scratch directory, and one of them reads the result back through
 * engine::Assets, so baker and engine must agree on page numbers and frame coordinates.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Assets.h"
#include "tools/bake/Atlas.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

// The right and bottom edges are exclusive, so rectangles that merely touch do not overlap: for
// 0..10 and 10..20 the test 10 < 10 is false.
struct Rect {
    int x0, y0, x1, y1;
    bool Overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

TEST(PackBoxes, PaddedBoxesNeverOverlapAndStayOnTheirGroupsPages) {
    struct Case {
        const char* what;
        std::vector<Box> boxes;
        size_t expectedPages;
    };
    // The page counts follow from the sizes. Thirty boxes of 900 pixels go two by two, four to a
    // page, so seven pages hold 28 and an eighth takes the last two. The 2044-pixel box leaves no
    // room for the 8-pixel one beside it.
    std::vector<Case> cases = {
        {"one box", {{"pieces", 192, 192}}, 1},
        {"mixed sizes", {{"a", 192, 192}, {"a", 50, 300}, {"a", 768, 384}, {"a", 1, 1}, {"a", 600, 20}}, 1},
        {"two groups never share", {{"a", 10, 10}, {"b", 10, 10}, {"a", 10, 10}}, 2},
        {"overflow starts a page", std::vector<Box>(30, Box{"big", 900, 900}), 8},
        {"a box of a whole page", {{"full", 2044, 2044}, {"full", 8, 8}}, 2},
    };
    PackOptions options;
    for (const Case& c : cases) {
        Packing packing;
        std::string error;
        ASSERT_TRUE(PackBoxes(c.boxes, options, packing, error)) << c.what << ": " << error;
        EXPECT_EQ(packing.pages.size(), c.expectedPages) << c.what;
        std::vector<Rect> padded;
        // An empty name means that no box has been seen on that page yet; after that, each box
        // must match the group already noted.
        std::vector<std::string> pageGroup(packing.pages.size());
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            const Placement& at = packing.placements[i];
            // Guards the indexing below. The cast also catches a negative page, which turns into a
            // huge unsigned value.
            ASSERT_LT(static_cast<size_t>(at.page), packing.pages.size()) << c.what;
            const PageSize& page = packing.pages[static_cast<size_t>(at.page)];
            int p = options.paddingPixels;
            // A placement gives the corner of the picture itself, and the padding lies outside it
            // on all four sides.
            Rect r{at.x - p, at.y - p, at.x + c.boxes[i].width + p, at.y + c.boxes[i].height + p};
            EXPECT_TRUE(r.x0 >= 0 && r.y0 >= 0 && r.x1 <= page.width && r.y1 <= page.height) << c.what << " box " << i;
            EXPECT_LE(page.width, options.maxPageSide);
            EXPECT_LE(page.height, options.maxPageSide);
            std::string& group = pageGroup[static_cast<size_t>(at.page)];
            EXPECT_TRUE(group.empty() || group == c.boxes[i].group) << c.what << ": groups share a page";
            group = c.boxes[i].group;
            // At this point padded holds boxes 0 to i - 1, so each pair is compared once.
            // Coordinates are local to a page, hence the page check first.
            for (size_t j = 0; j < padded.size(); ++j) {
                if (packing.placements[j].page == at.page) {
                    EXPECT_FALSE(r.Overlaps(padded[j])) << c.what << ": boxes " << j << " and " << i;
                }
            }
            padded.push_back(r);
        }
    }
}

// A width of 2046 is just 2 more than the box accepted above under the same default options. The
// error must name the group, and a box without area is refused too.
TEST(PackBoxes, RefusesABoxThatCannotFitAPage) {
    Packing packing;
    std::string error;
    EXPECT_FALSE(PackBoxes({{"ok", 10, 10}, {"huge", 2046, 10}}, PackOptions{}, packing, error));
    EXPECT_NE(error.find("huge"), std::string::npos) << error;
    EXPECT_FALSE(PackBoxes({{"empty", 0, 10}}, PackOptions{}, packing, error));
}

TEST(CopyExtruded, RepeatsEdgePixelsIntoThePadding) {
    Image picture(2, 2);
    picture.At(0, 0) = 0xff000001;
    picture.At(1, 0) = 0xff000002;
    picture.At(0, 1) = 0xff000003;
    picture.At(1, 1) = 0xff000004;
    Image page(8, 8);
    // The 2 x 2 picture goes to (3, 3) with 2 pixels of padding, so it covers 1 up to but not
    // including 7 on both axes. The outermost ring of the page must stay 0.
    CopyExtruded(picture, page, 3, 3, 2);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            bool inside = x >= 1 && x < 7 && y >= 1 && y < 7;
            // Clamping finds the nearest picture pixel: page (6, 3) gives (3, 0), which clamps to
            // (1, 0), the top right pixel.
            std::uint32_t expected = inside ? picture.At(std::clamp(x - 3, 0, 1), std::clamp(y - 3, 0, 1)) : 0;
            EXPECT_EQ(page.At(x, y), expected) << x << "," << y;
        }
    }
}

// Gives each test an empty directory named after the process, cleared beforehand in case an
// earlier run left one behind. The pages folder is made here because a test puts a file in it
// before the bake.
class WriteAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("atlas-test-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "pages");
    }
    void TearDown() override { fs::remove_all(dir); }

    static Image Filled(int w, int h, std::uint32_t pixel) {
        Image image(w, h);
        std::fill(image.argb.begin(), image.argb.end(), pixel);
        return image;
    }
    std::string Read(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir;
};

TEST_F(WriteAtlasTest, TheEngineFindsEachFrameWhereTheBakerPutIt) {
    // A 2 x 1 sheet whose right frame is green, and a picture of another group.
    Image sheet = Filled(20, 10, 0xffff0000);
    for (int y = 0; y < 10; ++y) {
        for (int x = 10; x < 20; ++x) sheet.At(x, y) = 0xff00ff00;
    }
    std::vector<BakedPicture> pictures = {{"pieces/blink", sheet, 2, 1},
                                          {"blockers/crate", Filled(6, 6, 0xff0000ff), 1, 1}};
    std::vector<BakedClip> clips = {{"effects/pop", "audio/effects/pop.ogg", 0.25}};
    // The temporary stream closes at the end of this statement, so the stale page is on disk
    // before WriteAtlas runs.
    std::ofstream(dir / "pages" / "7.png") << "left from a bake with more pages";

    std::string error;
    ASSERT_TRUE(WriteAtlas(pictures, clips, {{"display", "fonts/D.ttf"}, {"body", "fonts/B.ttf"}}, dir.string(),
                           PackOptions{}, error))
        << error;
    EXPECT_FALSE(fs::exists(dir / "pages" / "7.png"));

    engine::Assets assets;
    ASSERT_TRUE(assets.Parse(Read(dir / "manifest.json"), error)) << error;
    ASSERT_EQ(assets.Pages().size(), 2U);
    const engine::Picture* blink = assets.FindPicture("pieces/blink");
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->columns, 2);
    EXPECT_NE(blink->page, assets.GetPicture("blockers/crate").page);

    Image page;
    // Page numbers in the manifest count from 1, while the list of pages counts from 0.
    ASSERT_TRUE(LoadPng((dir / assets.Pages()[blink->page - 1]).string(), page, error)) << error;
    auto pixelAt = [&](float u, float v) {
        return page.At(static_cast<int>(u * static_cast<float>(page.width)),
                       static_cast<int>(v * static_cast<float>(page.height)));
    };
    engine::Rect right = blink->Frame(1, 0);
    EXPECT_EQ(pixelAt(right.x + right.width / 2, right.y + right.height / 2), 0xff00ff00U);
    engine::Rect left = blink->Frame(0, 0);
    // Half a pixel inward keeps rounding in the float product from landing on the column to the
    // left.
    EXPECT_EQ(pixelAt(left.x + 0.5f / static_cast<float>(page.width), left.y), 0xffff0000U);
    // The sheet is 20 pixels wide with 2 columns, so a frame is 10 wide and includes no padding.
    EXPECT_FLOAT_EQ(right.width * static_cast<float>(page.width), 10);

    const engine::Clip* pop = assets.FindClip("effects/pop");
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->file, "audio/effects/pop.ogg");
    EXPECT_DOUBLE_EQ(pop->seconds, 0.25);
    EXPECT_EQ(assets.FontFile(engine::FontFace::Display), "fonts/D.ttf");
}

// The clash must be found before the manifest is written, so that a refused bake leaves none
// behind.
TEST_F(WriteAtlasTest, RefusesTwoPicturesOfOneName) {
    std::vector<BakedPicture> pictures = {{"pieces/red", Filled(4, 4, 0), 1, 1}, {"pieces/red", Filled(4, 4, 0), 1, 1}};
    std::string error;
    EXPECT_FALSE(WriteAtlas(pictures, {}, {}, dir.string(), PackOptions{}, error));
    EXPECT_NE(error.find("pieces/red"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "manifest.json"));
}

}  // namespace
}  // namespace bake
