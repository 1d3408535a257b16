#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Scenes.h"
#include "host/GlRenderer.h"
#include "host/Headless.h"
#include "host/OffscreenRenderer.h"
#include "tools/autoplay/Run.h"

namespace {

// Narrower than the logical screen's shape, so the picture has bars and a scale well below one.
constexpr int kWidth = 405;
constexpr int kHeight = 700;

/// Draws each frame twice: whole, and by the window's way of drawing only what changed over the picture it
/// kept. Counts the frames, those drawn in part, and how often the underlay (the picture of what lies under all
/// that changes, copied into the changed boxes) was drawn, used and let go.
class BothWays {
public:
    explicit BothWays(host::HeadlessHost& game) {
        std::string error;
        const host::HeadlessOptions defaults;
        // One context for both renderers: the second starts on the one the first made current.
        started = whole.Start(game.Assets(), defaults.assetsFolder, game.Fonts(), error) &&
                  changes.Start(game.Assets(), defaults.assetsFolder, game.Fonts(), error);
        EXPECT_TRUE(started) << error;
        // Both hold each page at the same detail on every frame, whatever the decoders' and the clock's pace.
        for (host::GlRenderer* renderer : {&whole.Renderer(), &changes})
            renderer->SetCoarsenPeriod(std::chrono::hours(1));
    }

    /// False at the first frame whose pixels differ, having said where.
    bool Compare(const engine::DrawList& list) {
        if (!started) return false;
        std::string error;
        if (!whole.Renderer().RenderToPixels(list, kWidth, kHeight, expected, error)) {
            ADD_FAILURE() << error;
            return false;
        }
        if (!changes.RenderChanges(list, host::Letterbox(kWidth, kHeight, kWidth, kHeight))) {
            ADD_FAILURE() << "no target for the kept picture";
            return false;
        }
        changes.ReadKeptPicture(drawn);
        drops += held && !changes.HoldsUnderlay() ? 1 : 0;
        held = changes.HoldsUnderlay();
        whole.Renderer().AwaitFinerDetail();
        changes.AwaitFinerDetail();
        ++frames;
        if (!changes.DrewWhole()) ++inPart;
        if (!changes.DrewWhole() && changes.ChangedBoxes().empty()) ++unchanged;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (drawn[i] == expected[i]) continue;
            const std::size_t pixel = i / 4;
            ADD_FAILURE() << "frame " << frames << " differs first at " << pixel % kWidth << ", " << pixel / kWidth
                          << " (channel " << i % 4 << ": " << int{drawn[i]} << " drawn, " << int{expected[i]}
                          << " whole), drawn " << (changes.DrewWhole() ? "whole" : "in part");
            return false;
        }
        return true;
    }

    /// Pictures the game makes at run time, made in both renderers under the same number.
    engine::ITextureFactory& Textures() { return textures; }
    int PicturesMade() const { return textures.made; }
    int PicturesReleased() const { return textures.released; }

    int Builds() const { return changes.UnderlayBuilds(); }
    bool Holds() const { return held; }
    int FromUnderlay() const { return changes.UnderlayFrames(); }
    int Hidden() const { return changes.HiddenChanges(); }
    int Covered() const { return changes.CoveredBoxes(); }
    int Parts() const { return changes.PartCovers(); }

    int frames = 0;
    int inPart = 0;
    int unchanged = 0;  // frames in which no pixel changed
    int drops = 0;

private:
    class BothFactories : public engine::ITextureFactory {
    public:
        BothFactories(host::GlRenderer& a, host::GlRenderer& b) : a(a), b(b) {}
        std::optional<engine::TextureId> CreateFromEncoded(std::string_view bytes, int& width, int& height) override {
            const auto first = a.CreateFromEncoded(bytes, width, height);
            const auto second = b.CreateFromEncoded(bytes, width, height);
            EXPECT_EQ(first, second);
            made += first ? 1 : 0;
            return first;
        }
        void Release(engine::TextureId id) override {
            a.Release(id);
            b.Release(id);
            ++released;
        }

        int made = 0;
        int released = 0;

    private:
        host::GlRenderer& a;
        host::GlRenderer& b;
    };

    bool started = false;
    host::OffscreenRenderer whole;
    host::GlRenderer changes;
    BothFactories textures{whole.Renderer(), changes};
    std::vector<std::uint8_t> expected;
    std::vector<std::uint8_t> drawn;
    bool held = false;
};

// The busiest board of the third chapter from its load: the goals sliding in and out, the first swaps and
// their cascades, the coral and the bubbles.
TEST(DamageDrawing, ACascadeAndADialogSlidingInMatchAWholeRedrawPixelForPixel) {
    std::unique_ptr<BothWays> both;
    autoplay::RunSettings settings;
    settings.level = 541;
    settings.seed = 5;
    int frame = 0;
    settings.watch = [&](host::HeadlessHost& game) {
        if (!both) both = std::make_unique<BothWays>(game);
        if (!both->Compare(game.Draw())) return true;
        return ++frame >= 900;
    };
    std::string error;
    const auto result = autoplay::PlayLevel(settings, error);
    ASSERT_TRUE(result) << error;
    ASSERT_TRUE(both);
    EXPECT_EQ(both->frames, 900);
    // Most frames change a part of the board, not the whole picture. A board in play lets the picture under what
    // moves go soon after it is drawn, so it is drawn seldom: each that goes early makes the next wait longer.
    EXPECT_GT(both->inPart, both->frames / 3);
    EXPECT_GE(both->drops, 1);
    EXPECT_LE(both->Builds(), 4);
}

// The first start's terms panel over the shelves, then the main menu with its falling fruit and clouds, then the
// chapters, whose clouds drift behind the cards and the header.
TEST(DamageDrawing, TheStartTheMainMenuAndTheChaptersMatchAWholeRedrawPixelForPixel) {
    // The renderers outlive the game, whose pictures go back to them as its scenes go.
    std::optional<BothWays> renderers;
    // The game is told the window it is drawn in, so that what it puts on whole pixels lands on the picture's.
    host::HeadlessOptions window;
    window.windowWidth = kWidth;
    window.windowHeight = kHeight;
    host::HeadlessHost game(window);
    std::string error;
    ASSERT_TRUE(game.LoadAssets(error)) << error;
    BothWays& both = renderers.emplace(game);
    // The clouds are pictures made at run time.
    game.UseTextures(&both.Textures());
    ASSERT_TRUE(game.Start(error)) << error;
    ASSERT_TRUE(app::OpenScene(game.Engine(), "Loading", error)) << error;
    // A round of the shelf pieces' turns to sway and the start of the next.
    for (int i = 0; i < 600; ++i) {
        game.Step();
        ASSERT_TRUE(both.Compare(game.Draw()));
    }
    // The swaying pieces are drawn over a copy of the wood, the shelves and the pieces standing still before
    // them in the list, made again as the turns move on along the shelves: each copy serves many poses.
    EXPECT_GT(both.FromUnderlay(), 120);
    EXPECT_LT(both.Builds() * 10, both.FromUnderlay());
    const int builtOnTheStart = both.Builds();
    const int droppedOnTheStart = both.drops + (both.Holds() ? 1 : 0);
    ASSERT_TRUE(app::OpenScene(game.Engine(), "LevelMenu", error)) << error;
    for (int i = 0; i < 600; ++i) {
        game.Step();
        ASSERT_TRUE(both.Compare(game.Draw()));
    }
    EXPECT_GT(both.inPart, both.frames / 2);
    // The new scene let the shelves' picture go; the clouds and the fruit move over the sky alone, one layer, which
    // is drawn rather than copied.
    EXPECT_EQ(both.drops, droppedOnTheStart);
    EXPECT_EQ(both.Builds(), builtOnTheStart);
    // The sky is solid: the boxes over it are drawn from it up, with nothing cleared or drawn under it.
    EXPECT_GT(both.Covered(), both.inPart / 2);
    // Each cloud is one picture, made as it first shows; those that drifted off were let go.
    EXPECT_GE(both.PicturesMade(), 2);
    EXPECT_GE(both.PicturesReleased(), 1);
    const int madeOnTheMenu = both.PicturesMade();
    const int hiddenOnTheMenu = both.Hidden();
    const int partsOnTheMenu = both.Parts();
    const int unchangedOnTheMenu = both.unchanged;
    ASSERT_TRUE(app::OpenScene(game.Engine(), "Chapters", error)) << error;
    for (int i = 0; i < 900; ++i) {
        game.Step();
        ASSERT_TRUE(both.Compare(game.Draw()));
    }
    // A cloud wholly behind a card or the header changes nothing there; where it is partly behind, the part of its
    // box that the card or the header hides is drawn from them up.
    EXPECT_GT(both.Hidden(), hiddenOnTheMenu + 100);
    // The clouds drift slowly, each drawn on whole pixels of the window: in many frames none reaches the next.
    EXPECT_GT(both.unchanged, unchangedOnTheMenu + 200);
    // The chapters' three clouds are alike: one picture.
    EXPECT_EQ(both.PicturesMade(), madeOnTheMenu + 1);
    EXPECT_GT(both.Parts(), partsOnTheMenu + 60);
}

}  // namespace
