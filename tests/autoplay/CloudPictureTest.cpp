#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/Scenes.h"
#include "engine/Engine.h"
#include "engine/Gui.h"
#include "host/GlRenderer.h"
#include "host/Headless.h"
#include "host/OffscreenRenderer.h"
#include "screens/MapScreens.h"
#include "screens/MenuGui.h"
#include "screens/Paint.h"
#include "screens/PngBytes.h"

namespace {

constexpr engine::Color kSky{0.55f, 0.80f, 0.95f, 1};

/// The game without a window and a renderer of its pictures, which also makes those the game makes at run time.
struct DrawnGame {
    // The renderer outlives the game, whose pictures go back to it as its scenes go.
    host::OffscreenRenderer renderer;
    host::HeadlessHost game;
    std::string error;

    bool Start() {
        if (!game.LoadAssets(error) ||
            !renderer.Start(game.Assets(), host::HeadlessOptions{}.assetsFolder, game.Fonts(), error))
            return false;
        game.UseTextures(&renderer.Renderer());
        return game.Start(error);
    }
};

// A cloud made into one picture must look as its pieces did over the sky: the same colours where the shapes
// overlap and where they do not, the same outline, at the window's own scale and at a smaller one, and wherever
// it stands between two pixels.
TEST(CloudPicture, LooksAsItsPiecesDidOverTheSky) {
    DrawnGame drawn;
    ASSERT_TRUE(drawn.Start()) << drawn.error;
    host::HeadlessHost& game = drawn.game;
    host::OffscreenRenderer& renderer = drawn.renderer;
    std::string& error = drawn.error;

    struct Case {
        const char* name;
        float width;
        float height;
        engine::Vec2 centre;
    };
    const Case cases[] = {
        {"the chapters' cloud", 300, 150, {540, 810}},
        {"a small menu cloud between pixels", 360, 110, {300.3f, 500.7f}},
        {"a large menu cloud", 900, 275, {520.5f, 900.25f}},
    };
    struct Window {
        int width;
        int height;
    };
    for (const Window window : {Window{1080, 1920}, Window{918, 1632}}) {
        for (const Menu::CloudLook& look : Menu::CloudLooks()) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(window.width) + " across, look " +
                             std::to_string(&look - Menu::CloudLooks().data()));
                Menu::CloudPicture picture;
                std::vector<std::uint8_t> pixels[2];
                for (const bool made : {false, true}) {
                    engine::Gui gui(game.Assets(), game.Fonts());
                    engine::DrawList list;
                    gui.BeginPass({});
                    gui.color = kSky;
                    gui.DrawTextureWithTexCoords({0, 0, 1080, 1920}, engine::kWhiteTexture, {0, 0, 1, 1});
                    gui.color = engine::Color::White();
                    if (made) {
                        picture.Draw(gui, c.centre, c.width, c.height, look);
                    } else {
                        Menu::DrawCloud(gui, c.centre, c.width, c.height, look);
                    }
                    gui.EndPass(list);
                    if (made) ASSERT_EQ(list.commands.size(), 2u) << "the sky and one quad";
                    ASSERT_TRUE(renderer.Renderer().RenderToPixels(list, window.width, window.height,
                                                                   pixels[made ? 1 : 0], error))
                        << error;
                }
                // Inside the shapes and on the sky every pixel keeps its colour; along the outline the pieces'
                // hard straight sides and the picture's filtered ones part by a fraction of a pixel.
                long total = 0;
                int far = 0;
                for (std::size_t i = 0; i < pixels[0].size(); ++i) {
                    const int d = std::abs(int{pixels[0][i]} - int{pixels[1][i]});
                    total += d;
                    if (d > 6) ++far;
                }
                const double scale = static_cast<double>(window.width) / 1080;
                const double outline = 2 * (c.width + 2 * c.height) * scale * 3;  // pixels along it, three channels
                EXPECT_LT(far, outline) << "channels far apart";
                EXPECT_LT(static_cast<double>(total), outline * 40) << "summed difference";
            }
        }
    }
}

// The bytes are a PNG file the host's decoder reads back to the same pixels.
TEST(CloudPicture, ItsPngBytesDecodeToTheSamePixels) {
    DrawnGame game;
    ASSERT_TRUE(game.Start()) << game.error;
    host::OffscreenRenderer& renderer = game.renderer;
    std::string& error = game.error;
    // Wider than one stored block of the file's stream, opaque so that what comes back is what went in.
    constexpr int kWidth = 300;
    constexpr int kHeight = 70;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(i * 7 % 251);
    int width = 0;
    int height = 0;
    const auto texture = renderer.Renderer().CreateFromEncoded(Menu::PngBytes(rgba, kWidth, kHeight), width, height);
    ASSERT_TRUE(texture);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    engine::DrawList list;
    engine::DrawCommand command;
    command.sprite.texture = *texture;
    command.sprite.center = {kWidth / 2.0f, kHeight / 2.0f};
    command.sprite.size = {kWidth, kHeight};
    list.commands.push_back(command);
    std::vector<std::uint8_t> drawn;
    ASSERT_TRUE(renderer.Renderer().RenderToPixels(list, 1080, 1920, drawn, error)) << error;
    renderer.Renderer().Release(*texture);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (int k = 0; k < 4; ++k) {
                const std::uint8_t want = rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4 + k];
                const std::uint8_t got = drawn[(static_cast<std::size_t>(y) * 1080 + x) * 4 + k];
                ASSERT_EQ(int{got}, int{want}) << "at " << x << ", " << y << " channel " << k;
            }
        }
    }
}

/// The pictures of a scene's first `frames` frames from its load, every `every`th, drawn whole, with what
/// passes behind its controls drawn only where it shows or drawn whole.
std::vector<std::vector<std::uint8_t>> SceneFrames(std::string_view scene, bool clipped, int frames, int every) {
    DrawnGame drawn;
    std::vector<std::vector<std::uint8_t>> pictures;
    EXPECT_TRUE(drawn.Start()) << drawn.error;
    host::HeadlessHost& game = drawn.game;
    host::OffscreenRenderer& renderer = drawn.renderer;
    std::string& error = drawn.error;
    EXPECT_TRUE(app::OpenScene(game.Engine(), scene, error)) << error;
    game.Step();
    const engine::World& world = game.Engine().Objects();
    if (scene == "Chapters") {
        engine::Object* screen = world.FindByName("Chapters");
        auto* chapters = screen != nullptr ? screen->Get<Menu::Chapters>() : nullptr;
        EXPECT_NE(chapters, nullptr);
        if (chapters == nullptr) return pictures;
        chapters->clipCloudsToWhatShows = clipped;
    } else {
        engine::Object* animation = world.FindByName("MainMenuAnimation");
        auto* menu = animation != nullptr ? animation->Get<Menu::MainMenuAnimation>() : nullptr;
        EXPECT_NE(menu, nullptr);
        if (menu == nullptr) return pictures;
        menu->clipToWhatShows = clipped;
    }
    for (int i = 0; i < frames; ++i) {
        game.Step();
        if (i % every != 0) continue;
        // At the scale of a window a little smaller than the screen and at one well under half.
        const bool small = i / every % 2 == 1;
        pictures.emplace_back();
        EXPECT_TRUE(renderer.Renderer().RenderToPixels(game.Draw(), small ? 405 : 918, small ? 700 : 1632,
                                                       pictures.back(), error))
            << error;
    }
    return pictures;
}

// The clouds of the chapters and the menu, and the menu's falling fruit, are drawn only where the header, the
// cards and the menu's controls leave them room to show: every pixel is as it was with them drawn whole under
// those, as the cards drop in and as the clouds and the fruit pass behind.
TEST(CloudPicture, WhatPassesBehindTheControlsClippedToWhatShowsLooksAsItDidWhole) {
    for (const std::string_view scene : {"Chapters", "LevelMenu"}) {
        SCOPED_TRACE(scene);
        // The menu's first cloud comes at two seconds, and takes some fifteen to reach the middle.
        const int frames = scene == "Chapters" ? 900 : 1500;
        constexpr int kEvery = 9;
        const auto clipped = SceneFrames(scene, true, frames, kEvery);
        const auto whole = SceneFrames(scene, false, frames, kEvery);
        ASSERT_EQ(clipped.size(), whole.size());
        ASSERT_EQ(clipped.size(), static_cast<std::size_t>((frames + kEvery - 1) / kEvery));
        for (std::size_t f = 0; f < clipped.size(); ++f) {
            for (std::size_t i = 0; i < clipped[f].size(); ++i) {
                if (clipped[f][i] == whole[f][i]) continue;
                const std::size_t pixel = i / 4;
                const std::size_t width = f % 2 == 1 ? 405 : 918;
                FAIL() << "frame " << f * kEvery << " differs first at " << pixel % width << ", " << pixel / width
                       << ": " << int{clipped[f][i]} << " clipped, " << int{whole[f][i]} << " whole";
            }
        }
    }
}

}  // namespace
