#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TestAssets.h"
#include "engine/Assets.h"
#include "host/FolderResources.h"
#include "host/OffscreenRenderer.h"
#include "host/TtfFonts.h"

namespace {

using engine::Color;
using engine::DrawList;
using engine::DrawSprite;
using engine::DrawText;
using engine::Rect;

struct Pixel {
    int r, g, b;
};

/// Draws with the real renderer on the offscreen driver and reads pixels back.
class RendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        assets = new testing_assets::TestAssets("renderer");
        host::FolderResources resources(assets->root);
        std::string error;
        table = new engine::Assets();
        ASSERT_TRUE(table->Load(resources, error)) << error;
        fonts = new host::TtfFonts();
        ASSERT_TRUE(fonts->Open((assets->root / "fonts/Display.ttf").string(),
                                (assets->root / "fonts/Body.ttf").string(), error))
            << error;
        offscreen = new host::OffscreenRenderer();
        ASSERT_TRUE(offscreen->Start(*table, assets->root, *fonts, error)) << error;
    }
    static void TearDownTestSuite() {
        delete offscreen;
        delete fonts;
        delete table;
        delete assets;
    }

    void Render(const DrawList& list) {
        std::string error;
        ASSERT_TRUE(offscreen->Render(list, pixels, error)) << error;
    }
    Pixel At(int x, int y) const {
        const std::uint8_t* p = &pixels[(static_cast<size_t>(y) * engine::kLogicalWidth + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    static DrawSprite Quad(Rect box, Color tint, engine::TextureId texture = engine::kWhiteTexture) {
        DrawSprite s;
        s.texture = texture;
        s.center = box.Center();
        s.size = {box.width, box.height};
        s.tint = tint;
        return s;
    }

    static inline testing_assets::TestAssets* assets = nullptr;
    static inline engine::Assets* table = nullptr;
    static inline host::TtfFonts* fonts = nullptr;
    static inline host::OffscreenRenderer* offscreen = nullptr;
    std::vector<std::uint8_t> pixels;
};

/// The pixel within rounding of an expected colour.
::testing::AssertionResult Near(Pixel p, int r, int g, int b) {
    if (std::abs(p.r - r) <= 3 && std::abs(p.g - g) <= 3 && std::abs(p.b - b) <= 3) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel is (" << p.r << ", " << p.g << ", " << p.b << "), expected (" << r
                                         << ", " << g << ", " << b << ")";
}

TEST_F(RendererTest, DrawsInOrderWithTintsClipsAndHalfAlpha) {
    DrawList list;
    list.clearColor = {0, 0, 1, 1};
    list.AddSprite(Quad({100, 100, 200, 200}, {1, 0, 0, 1}));
    list.AddSprite(Quad({200, 200, 200, 200}, {0, 1, 0, 1}));     // over the red one's corner
    list.AddSprite(Quad({600, 100, 200, 200}, {1, 1, 1, 0.5f}));  // half white over blue
    list.clips.push_back({700, 1000, 50, 50});
    list.AddSprite(Quad({500, 900, 400, 400}, {1, 1, 0, 1}), 0);  // only its clip shows
    Render(list);

    EXPECT_TRUE(Near(At(150, 150), 255, 0, 0));
    EXPECT_TRUE(Near(At(250, 250), 0, 255, 0));  // later commands are on top
    EXPECT_TRUE(Near(At(50, 50), 0, 0, 255));
    EXPECT_TRUE(Near(At(700, 200), 128, 128, 255));
    EXPECT_TRUE(Near(At(720, 1020), 255, 255, 0));
    EXPECT_TRUE(Near(At(690, 1020), 0, 0, 255));
    EXPECT_TRUE(Near(At(760, 1060), 0, 0, 255));
    EXPECT_EQ(offscreen->Renderer().DrawCalls(), 2);  // one batch for the screen, one for the clip
}

TEST_F(RendererTest, PagesRotateMirrorAndKeepSoftEdgesClean) {
    const engine::Picture& flag = table->GetPicture("flag");  // red left half, green right half
    DrawList list;
    list.clearColor = {1, 1, 1, 1};
    DrawSprite plain = Quad({100, 100, 400, 200}, Color::White(), flag.page);
    plain.uv = flag.uv;
    list.AddSprite(plain);
    DrawSprite mirrored = plain;
    mirrored.center.y += 300;
    mirrored.size.x = -mirrored.size.x;
    list.AddSprite(mirrored);
    DrawSprite turned = plain;
    turned.center = {800, 300};
    turned.rotationRadians = 3.14159265f / 2;  // a quarter turn counter-clockwise: the left half goes down
    list.AddSprite(turned);
    // Magnified, the edge between opaque white and clear black is a wide ramp; over white it must stay
    // white all the way, which it does only when the page is premultiplied and blended as such.
    const engine::Picture& edge = table->GetPicture("edge");
    DrawSprite soft = Quad({100, 1000, 800, 400}, Color::White(), edge.page);
    soft.uv = edge.uv;
    list.AddSprite(soft);
    Render(list);

    EXPECT_TRUE(Near(At(150, 200), 255, 0, 0));
    EXPECT_TRUE(Near(At(450, 200), 0, 255, 0));
    EXPECT_TRUE(Near(At(150, 500), 0, 255, 0));
    EXPECT_TRUE(Near(At(450, 500), 255, 0, 0));
    EXPECT_TRUE(Near(At(800, 150), 0, 255, 0));
    EXPECT_TRUE(Near(At(800, 450), 255, 0, 0));
    for (int x = 100; x < 900; x += 10) EXPECT_TRUE(Near(At(x, 1200), 255, 255, 255)) << "at x " << x;
}

TEST_F(RendererTest, BatchesNeighboursThatShareATextureAndAClip) {
    const engine::Picture& flag = table->GetPicture("flag");
    DrawList list;
    list.clips.push_back({0, 0, 500, 500});
    DrawSprite white = Quad({10, 10, 20, 20}, Color::White());
    DrawSprite page = Quad({40, 40, 20, 20}, Color::White(), flag.page);
    DrawText text;
    text.pixelSize = 40;
    text.origin = {100, 600};
    list.AddSprite(page);
    list.AddSprite(page);   // 1: two pages
    list.AddSprite(white);  // 2
    list.AddSprite(white, 0);
    list.AddSprite(white, 0);  // 3: the same texture under a clip is another call
    list.AddText(text, "Hi");
    text.origin.y += 50;
    text.outlinePixels = 3;
    list.AddText(text, "there");  // 4: lines and their outlines share the glyph atlas
    list.AddSprite(page);         // 5
    Render(list);
    EXPECT_EQ(offscreen->Renderer().DrawCalls(), 5);
}

TEST_F(RendererTest, TextInkFillsTheMeasuredBoxAndTheOutlineRingsIt) {
    struct Ink {
        int left = 10000, right = -1, top = 10000, bottom = -1;
    };
    auto inkOf = [this](float outlinePixels) {
        DrawList list;
        DrawText line;
        line.face = engine::FontFace::Display;
        line.pixelSize = 96;
        line.origin = {100, 300};
        line.outlinePixels = outlinePixels;
        line.outlineColor = {1, 0, 0, 1};
        list.AddText(line, "Tumblegrove");
        Render(list);
        Ink ink;
        for (int y = 0; y < 800; ++y) {
            for (int x = 0; x < engine::kLogicalWidth; ++x) {
                if (At(x, y).r < 128) continue;
                ink = {std::min(ink.left, x), std::max(ink.right, x), std::min(ink.top, y), std::max(ink.bottom, y)};
            }
        }
        return ink;
    };
    float width = fonts->Width(engine::FontFace::Display, 96, "Tumblegrove");
    float height = fonts->LineHeight(engine::FontFace::Display, 96);
    Ink fill = inkOf(0);
    EXPECT_NEAR(fill.left, 100, 8);
    EXPECT_NEAR(fill.right, 100 + width, 8);
    EXPECT_GE(fill.top, 300);
    EXPECT_LE(fill.bottom, 300 + height);

    // The outline sits under the fill, as wide on every side.
    Ink outlined = inkOf(6);
    EXPECT_NEAR(fill.left - outlined.left, 6, 2);
    EXPECT_NEAR(outlined.right - fill.right, 6, 2);
    EXPECT_NEAR(fill.top - outlined.top, 6, 2);
    EXPECT_NEAR(outlined.bottom - fill.bottom, 6, 2);
    int white = 0, red = 0;
    for (int y = outlined.top; y <= outlined.bottom; ++y) {
        for (int x = outlined.left; x <= outlined.right; ++x) {
            Pixel p = At(x, y);
            white += p.r > 220 && p.g > 220 && p.b > 220 ? 1 : 0;
            red += p.r > 220 && p.g < 40 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 2000) << "the fill is drawn over the outline";
    EXPECT_GT(red, 2000) << "the outline shows round the fill";
}

TEST_F(RendererTest, MakesTexturesFromDownloadedPictures) {
    int width = 0, height = 0;
    auto id = offscreen->Renderer().CreateFromEncoded(testing_assets::TestAssets::EncodedPicture(8, 4, 0xFF00FFFF),
                                                      width, height);
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(width, 8);
    EXPECT_EQ(height, 4);
    EXPECT_FALSE(offscreen->Renderer().CreateFromEncoded("not a picture", width, height).has_value());

    DrawList list;
    list.AddSprite(Quad({0, 0, 100, 100}, Color::White(), *id));
    Render(list);
    EXPECT_TRUE(Near(At(50, 50), 255, 255, 0));
    offscreen->Renderer().Release(*id);
}

// A picture of red and blue texels in a checkerboard: its first level is the pattern, its coarser ones purple.
// Drawn at its size in one place and at a third of it in another in the same frame, each draw samples the level
// its own scale picks, the first one plainly filtered, the other from the chain.
TEST_F(RendererTest, EachDrawSamplesTheMipmapLevelItsOwnScalePicks) {
    constexpr int kSide = 64;
    std::vector<std::uint32_t> checks(kSide * kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) checks[y * kSide + x] = (x + y) % 2 == 0 ? 0xFF0000FF : 0xFFFF0000;
    }
    int width = 0, height = 0;
    auto id = offscreen->Renderer().CreateFromEncoded(testing_assets::TestAssets::EncodedPixels(kSide, kSide, checks),
                                                      width, height);
    ASSERT_TRUE(id.has_value());
    DrawList list;
    list.AddSprite(Quad({100, 100, kSide, kSide}, Color::White(), *id));
    list.AddSprite(Quad({300, 100, kSide / 3.0f, kSide / 3.0f}, Color::White(), *id));
    // A turned draw at its size samples the first level too.
    DrawSprite turned = Quad({500, 100, kSide, kSide}, Color::White(), *id);
    turned.rotationRadians = 0.3f;
    list.AddSprite(turned);
    Render(list);
    offscreen->Renderer().Release(*id);
    for (int y = 104; y < 160; ++y) {
        for (int x = 104; x < 160; ++x) {
            ASSERT_TRUE((x + y) % 2 == 0 ? Near(At(x, y), 255, 0, 0) : Near(At(x, y), 0, 0, 255))
                << "at " << x << ", " << y;
        }
    }
    for (int y = 103; y < 118; ++y) {
        for (int x = 303; x < 318; ++x) ASSERT_TRUE(Near(At(x, y), 128, 0, 128)) << "at " << x << ", " << y;
    }
    int patterned = 0;
    for (int y = 120; y < 144; ++y) {
        for (int x = 520; x < 544; ++x) patterned += std::abs(At(x, y).r - At(x, y).b) > 80 ? 1 : 0;
    }
    EXPECT_GT(patterned, 24 * 24 / 4) << "the turned draw shows the pattern, not its purple";
}

TEST_F(RendererTest, TheDriverNamesItsGraphicsDevice) {
    EXPECT_FALSE(offscreen->Renderer().DeviceName().empty());
}

TEST_F(RendererTest, APageIsLoadedWhenFirstDrawnAndGoesWithTheScenesThatDrewIt) {
    host::GlRenderer& renderer = offscreen->Renderer();
    const engine::Picture& flag = table->GetPicture("flag");
    const engine::Picture& edge = table->GetPicture("edge");
    auto drawing = [&](const engine::Picture& picture) {
        DrawList list;
        DrawSprite sprite = Quad({0, 0, 400, 200}, Color::White(), picture.page);
        sprite.uv = picture.uv;
        list.AddSprite(sprite);
        return list;
    };
    // Earlier tests drew pages outside any scene: a scene that draws nothing lets them go.
    renderer.BeginScene("none");
    renderer.ReleaseUnusedPages();
    ASSERT_EQ(renderer.ResidentPages(), 0);

    renderer.BeginScene("one");
    Render(drawing(flag));
    EXPECT_TRUE(Near(At(50, 100), 255, 0, 0)) << "the frame that first draws a page waits for it";
    EXPECT_TRUE(Near(At(350, 100), 0, 255, 0));
    EXPECT_EQ(renderer.ResidentPages(), 1);

    renderer.BeginScene("two");
    Render(drawing(edge));
    EXPECT_EQ(renderer.ResidentPages(), 2);
    EXPECT_TRUE(renderer.ReleaseUnusedPages()) << "the first scene's page goes";
    EXPECT_EQ(renderer.ResidentPages(), 1);

    // Back in the first scene its page is drawn whole again, and the second scene's page goes in its turn.
    renderer.BeginScene("one");
    Render(drawing(flag));
    EXPECT_TRUE(Near(At(50, 100), 255, 0, 0));
    EXPECT_TRUE(Near(At(350, 100), 0, 255, 0));
    renderer.ReleaseUnusedPages();
    EXPECT_EQ(renderer.ResidentPages(), 1);

    // A scene that drew a page before keeps it from its first moment, drawn or not yet.
    renderer.BeginScene("one");
    EXPECT_FALSE(renderer.ReleaseUnusedPages());
    EXPECT_EQ(renderer.ResidentPages(), 1);
}

// A picture mostly clear, magnified, drifting a fraction of a pixel a frame in and out from under a solid box, over a
// still background of two layers and a patch that changes colour once: drawn only where it changed, over a copy of what
// lies under it, the frames equal those drawn whole, its filtered edge and all.
TEST_F(RendererTest, OnlyWhatChangedIsDrawnAgainPastClearMarginsAndUnderSolidBoxes) {
    const engine::Picture& margin = table->GetPicture("margin");
    host::GlRenderer changes;
    std::string error;
    ASSERT_TRUE(changes.Start(*table, assets->root, *fonts, error)) << error;
    constexpr int kWidth = 540, kHeight = 960;
    std::vector<std::uint8_t> whole, drawn;
    for (int frame = 0; frame < 100; ++frame) {
        DrawList list;
        list.clearColor = {0.2f, 0.3f, 0.8f, 1};
        list.AddSprite(Quad({0, 0, 1080, 1920}, {0.9f, 0.8f, 0.1f, 0.5f}));
        list.AddSprite(Quad({0, 0, 1080, 1000}, {0.1f, 0.2f, 0.9f, 0.4f}));
        list.AddSprite(Quad({150, 450, 100, 100}, frame < 50 ? Color{0, 0.6f, 0, 1} : Color{0.5f, 0, 0.5f, 0.7f}));
        DrawSprite picture =
            Quad({100 + 7.3f * static_cast<float>(frame), 400, 1280, 320}, Color::White(), margin.page);
        picture.uv = margin.uv;
        list.AddSprite(picture);
        list.AddSprite(Quad({400, 300, 600, 600}, {0.7f, 0.1f, 0.1f, 1}));
        ASSERT_TRUE(offscreen->Renderer().RenderToPixels(list, kWidth, kHeight, whole, error)) << error;
        ASSERT_TRUE(changes.RenderChanges(list, host::Letterbox(kWidth, kHeight, kWidth, kHeight)));
        changes.ReadKeptPicture(drawn);
        ASSERT_EQ(drawn.size(), whole.size());
        for (std::size_t i = 0; i < whole.size(); ++i) {
            ASSERT_EQ(drawn[i], whole[i]) << "frame " << frame << " at " << i / 4 % kWidth << ", " << i / 4 / kWidth
                                          << (changes.DrewWhole() ? ", drawn whole" : ", drawn in part");
        }
        if (frame > 0) EXPECT_FALSE(changes.DrewWhole()) << "frame " << frame;
        // The background and the patch are copied from a picture of their own from a few frames on; the patch's
        // change lets that go, and a new one comes.
        if (frame == 20 || frame == 99) EXPECT_TRUE(changes.HoldsUnderlay()) << "frame " << frame;
        if (frame == 50) EXPECT_FALSE(changes.HoldsUnderlay());
        // The clear three-quarters of the picture change nothing.
        if (frame > 0 && !changes.ChangedBoxes().empty()) {
            EXPECT_LT(changes.PixelsRedrawn(), 300 * 200) << "frame " << frame;
        }
    }
    EXPECT_GT(changes.HiddenChanges(), 10) << "the picture moved wholly under the solid box";
    EXPECT_GT(changes.PartCovers(), 30) << "and partly under it";
    EXPECT_EQ(changes.UnderlayBuilds(), 2);
    EXPECT_GT(changes.UnderlayFrames(), 30);
}

/// A renderer of its own over a fresh assets folder, for tests that watch it from its start.
struct OwnRenderer {
    explicit OwnRenderer(const std::string& name) : assets(name) {
        host::FolderResources resources(assets.root);
        std::string error;
        EXPECT_TRUE(table.Load(resources, error)) << error;
        EXPECT_TRUE(
            fonts.Open((assets.root / "fonts/Display.ttf").string(), (assets.root / "fonts/Body.ttf").string(), error))
            << error;
    }
    bool Start(std::string& error) { return offscreen.Start(table, assets.root, fonts, error); }

    testing_assets::TestAssets assets;
    engine::Assets table;
    host::TtfFonts fonts;
    host::OffscreenRenderer offscreen;
};

TEST(RendererDetailTest, APageHoldsTheDetailItIsDrawnAtFetchingMoreWhenDrawnLargerAndGivingItUpLater) {
    OwnRenderer own("renderer-detail");
    std::string error;
    ASSERT_TRUE(own.Start(error)) << error;
    host::GlRenderer& renderer = own.offscreen.Renderer();
    EXPECT_EQ(renderer.ResidentPages(), 0) << "starting decodes no page";
    renderer.SetCoarsenPeriod(std::chrono::milliseconds(50));

    // The red | green page is 4 x 2: drawn at 1 x 0.5 pixels it needs only its last level, one brown texel.
    const engine::Picture& flag = own.table.GetPicture("flag");
    const std::size_t page = flag.page - 1;
    std::vector<std::uint8_t> pixels;
    auto draw = [&](float width) {
        DrawList list;
        DrawSprite sprite;
        sprite.texture = flag.page;
        sprite.uv = flag.uv;
        sprite.center = {width / 2, width / 4};
        sprite.size = {width, width / 2};
        list.AddSprite(sprite);
        ASSERT_TRUE(own.offscreen.Render(list, pixels, error)) << error;
    };
    auto red = [&] { return pixels[(100 * engine::kLogicalWidth + 50) * 4]; };
    auto green = [&] { return pixels[(100 * engine::kLogicalWidth + 350) * 4 + 1]; };
    // Draws at `width` until the page is at `detail`, for at most ten seconds.
    auto drawUntil = [&](float width, int detail) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (renderer.PageDetail(page) != detail && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            draw(width);
        }
        return renderer.PageDetail(page) == detail;
    };
    renderer.BeginScene("play");
    draw(1);
    EXPECT_EQ(renderer.PageDetail(page), 2);

    // Drawn large, it is shown from the level it has while the rest is decoded again, then whole.
    draw(400);
    EXPECT_EQ(renderer.PageDetail(page), 2);
    EXPECT_LT(red(), 200) << "the one texel mixes red and green";
    ASSERT_TRUE(drawUntil(400, 0));
    draw(400);
    EXPECT_GT(red(), 240);
    EXPECT_GT(green(), 240);

    // Drawn small again for a while, it keeps only its last level: the same mixed texel as decoded.
    ASSERT_TRUE(drawUntil(1, 2));
    draw(400);
    EXPECT_NEAR(red(), 128, 8);
    EXPECT_NEAR(green(), 128, 8);
}

// The glyph atlas begins a few rows high and grows as text of more sizes comes. A frame that makes it grow halfway
// through draws the glyphs it had queued before from their texels in the taller texture, as the next frame does.
TEST(RendererAtlasTest, TheGlyphAtlasGrowsAsItFillsAndTheFrameThatGrowsItDrawsAsTheNext) {
    OwnRenderer own("renderer-atlas");
    std::string error;
    ASSERT_TRUE(own.Start(error)) << error;
    host::GlRenderer& renderer = own.offscreen.Renderer();
    auto lines = [](int sizes) {
        DrawList list;
        for (int i = 0; i < sizes; ++i) {
            DrawText line;
            line.face = i % 2 == 0 ? engine::FontFace::Display : engine::FontFace::Body;
            line.pixelSize = static_cast<float>(24 + 6 * i);
            line.origin = {20, static_cast<float>(40 + 90 * i)};
            line.outlinePixels = i % 3 == 0 ? 3 : 0;
            line.outlineColor = {0.8f, 0.1f, 0.1f, 1};
            list.AddText(line, "Tumblegrove 0123456789 jumps, quickly!");
        }
        return list;
    };
    std::vector<std::uint8_t> first, again;
    ASSERT_TRUE(own.offscreen.Render(lines(1), first, error)) << error;
    EXPECT_EQ(renderer.GlyphAtlasRows(), 256) << "one line of text takes a small atlas";
    ASSERT_TRUE(own.offscreen.Render(lines(20), first, error)) << error;
    EXPECT_GT(renderer.GlyphAtlasRows(), 256);
    ASSERT_TRUE(own.offscreen.Render(lines(20), again, error)) << error;
    ASSERT_EQ(first.size(), again.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < first.size(); ++i) differ += first[i] != again[i] ? 1 : 0;
    EXPECT_EQ(differ, 0u) << "bytes that differ between the frame that grew the atlas and the next";
    int inked = 0;
    for (std::size_t i = 0; i < again.size(); i += 4) inked += again[i] > 128 ? 1 : 0;
    EXPECT_GT(inked, 20000);
}

// A page of red and blue checks, drawn larger than its size for a while, gives up its mipmap chain and draws the
// same; drawn at a third of its size as well, it has the chain made again and draws as a renderer that never gave it
// up: the checks where it is large, their purple where it is small.
TEST(RendererDetailTest, APageDrawnAtItsFirstLevelAloneGivesUpItsChainAndMakesItAgainWhenDrawnSmaller) {
    constexpr int kWidth = 64, kHeight = 16;
    auto checkered = [&](OwnRenderer& own) {
        std::vector<std::uint32_t> checks(kWidth * kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) checks[y * kWidth + x] = (x + y) % 2 == 0 ? 0xFF0000FF : 0xFFFF0000;
        }
        std::ofstream(own.assets.root / "pages/margin.png", std::ios::binary)
            << testing_assets::TestAssets::EncodedPixels(kWidth, kHeight, checks);
        std::string error;
        EXPECT_TRUE(own.Start(error)) << error;
        own.offscreen.Renderer().BeginScene("play");
    };
    auto frame = [](const engine::Picture& picture, bool small) {
        DrawList list;
        DrawSprite large;
        large.texture = picture.page;
        large.uv = picture.uv;
        large.center = {300, 200};
        large.size = {kWidth * 4, kHeight * 4};
        list.AddSprite(large);
        if (small) {
            DrawSprite third = large;
            third.center = {300, 400};
            third.size = {kWidth / 3.0f, kHeight / 3.0f};
            list.AddSprite(third);
        }
        return list;
    };
    std::string error;
    std::vector<std::uint8_t> neverGivenUp;
    {
        OwnRenderer own("renderer-chain-kept");
        checkered(own);
        const engine::Picture& picture = own.table.GetPicture("margin");
        ASSERT_TRUE(own.offscreen.Render(frame(picture, true), neverGivenUp, error)) << error;
    }
    OwnRenderer own("renderer-chain");
    checkered(own);
    host::GlRenderer& renderer = own.offscreen.Renderer();
    renderer.SetCoarsenPeriod(std::chrono::milliseconds(50));
    const engine::Picture& picture = own.table.GetPicture("margin");
    const std::size_t page = picture.page - 1;
    std::vector<std::uint8_t> withChain, alone, again;
    ASSERT_TRUE(own.offscreen.Render(frame(picture, false), withChain, error)) << error;
    EXPECT_TRUE(renderer.PageHasChain(page));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (renderer.PageHasChain(page) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(own.offscreen.Render(frame(picture, false), alone, error)) << error;
    }
    ASSERT_FALSE(renderer.PageHasChain(page)) << "the chain is given up";
    ASSERT_TRUE(own.offscreen.Render(frame(picture, false), alone, error)) << error;
    EXPECT_TRUE(alone == withChain) << "the first level alone draws as it did with its chain";

    ASSERT_TRUE(own.offscreen.Render(frame(picture, true), again, error)) << error;
    EXPECT_TRUE(renderer.PageHasChain(page)) << "drawn smaller, it has its chain again";
    ASSERT_EQ(again.size(), neverGivenUp.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < again.size(); ++i) differ += again[i] != neverGivenUp[i] ? 1 : 0;
    EXPECT_EQ(differ, 0u) << "bytes that differ from a renderer that kept the chain";
    const std::uint8_t* small = &again[(400 * static_cast<std::size_t>(engine::kLogicalWidth) + 300) * 4];
    EXPECT_NEAR(small[0], 128, 8) << "the small draw shows the checks' purple";
    EXPECT_NEAR(small[2], 128, 8);
}

TEST(RendererStartTest, AMissingOrBrokenPageStopsTheStartNamingIt) {
    for (const char* broken : {"missing", "garbled"}) {
        OwnRenderer own(std::string("renderer-") + broken);
        const std::filesystem::path page = own.assets.root / "pages/1.png";
        std::filesystem::remove(page);
        if (std::string(broken) == "garbled") std::ofstream(page) << "not a picture at all";
        std::string error;
        EXPECT_FALSE(own.Start(error)) << broken;
        EXPECT_NE(error.find("pages/1.png"), std::string::npos) << error;
    }
}

}  // namespace
