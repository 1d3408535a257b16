/*
 * Starts the game without a window and checks what presses on the Loading scene's terms panel do.
 * The fixture starts a host on a small asset folder, diverts the log to memory and steps once; the
 * tests then feed pointer events through Step and read the outcome from the log, the panel's
 * active state, the input's world touches or the shell's opened addresses. Presses and releases go
 * in separate steps, so the game sees them in different frames. A last test without the fixture
 * covers unknown scene names.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/LoadingScene.h"
#include "app/Scenes.h"
#include "engine/Sprite.h"
#include "host/Headless.h"
#include "host/TestAssets.h"

namespace {

using engine::InputEvent;
using engine::Vec2;

InputEvent Pointer(InputEvent::Type type, Vec2 position) {
    InputEvent e;
    e.type = type;
    e.position = position;
    return e;
}

host::HeadlessOptions Over(const testing_assets::TestAssets& assets) {
    host::HeadlessOptions options;
    options.assetsFolder = assets.root;
    return options;
}

/// The game started headless on a small baked folder, with the log kept for reading.
class LoadingSceneTest : public testing::Test {
protected:
    LoadingSceneTest() : assets("loading-scene"), host(Over(assets)) {
        // The logger is swapped before the host starts, so that lines from start-up and the first
        // scene load are caught too. The buffer keeps the last 200 lines; older ones fall out and
        // are no longer counted.
        previousLogger = spdlog::default_logger();
        log = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(200);
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("test", log));
        // Expectations, not assertions: GoogleTest's fatal ASSERT macros cannot be used in a
        // constructor, so the body runs on after a failed start.
        std::string error;
        EXPECT_TRUE(host.Start(error)) << error;
        EXPECT_TRUE(app::StartGame(host.Engine(), {}, error)) << error;
        host.Step();  // the scene is built and its GUI laid out once, so that presses can be judged
        panel = host.Engine().Objects().FindByName("AcceptTermsPanel");
    }
    void TearDown() override { spdlog::set_default_logger(previousLogger); }

    // Counts the lines that contain the text, so a line holding it twice counts once.
    int LogCount(const std::string& text) const {
        std::vector<std::string> lines = log->last_formatted();
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; }));
    }
    engine::Object* Panel() const { return panel.Get(); }

    // Declared before the host, which is built from its folder and, by the reverse order of
    // destruction, goes first.
    testing_assets::TestAssets assets;
    host::HeadlessHost host;
    std::shared_ptr<spdlog::logger> previousLogger;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> log;
    engine::Ref<engine::Object> panel;  // found while it is active; a search skips it once put away
};

TEST_F(LoadingSceneTest, IsTheFirstSceneAndShowsFruitThroughACamera) {
    EXPECT_EQ(app::SceneNames().front(), "Loading");
    EXPECT_EQ(host.Engine().Objects().ActiveSceneName(), "Loading");
    EXPECT_EQ(LogCount("Scene loaded: Loading"), 1);
    ASSERT_NE(engine::Camera::Main(), nullptr);
    EXPECT_EQ(host.Engine().Objects().CountWithTag("Fruit"), 10);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->ActiveInHierarchy());
}

TEST_F(LoadingSceneTest, AClickOnAcceptIsLoggedOnceAndPutsThePanelAway) {
    const Vec2 button = app::TermsPanel::kAcceptButton.Center();
    host.Step({Pointer(InputEvent::Type::PointerDown, button)});
    host.Step({Pointer(InputEvent::Type::PointerUp, button)});
    EXPECT_EQ(LogCount("Terms accepted"), 1);
    EXPECT_FALSE(Panel()->ActiveInHierarchy());
    // The panel's controls are gone with it: another click there accepts nothing.
    host.Step({Pointer(InputEvent::Type::PointerDown, button)});
    host.Step({Pointer(InputEvent::Type::PointerUp, button)});
    EXPECT_EQ(LogCount("Terms accepted"), 1);
}

TEST_F(LoadingSceneTest, APressThatDoesNotBothStartAndEndOnAcceptAcceptsNothing) {
    const engine::Rect b = app::TermsPanel::kAcceptButton;
    const Vec2 on = b.Center();
    const Vec2 beside{b.x - 30, on.y};  // on the cream card, still inside the panel
    struct Case {
        const char* what;
        Vec2 down, up;
    };
    // Both cases share one game, so the second also shows that the first left nothing half
    // pressed.
    for (const Case& c :
         {Case{"pressed beside, released on", beside, on}, Case{"pressed on, released beside", on, beside}}) {
        host.Step({Pointer(InputEvent::Type::PointerDown, c.down)});
        host.Step({Pointer(InputEvent::Type::PointerMove, c.up)});
        host.Step({Pointer(InputEvent::Type::PointerUp, c.up)});
        EXPECT_EQ(LogCount("Terms accepted"), 0) << c.what;
        EXPECT_TRUE(Panel()->ActiveInHierarchy()) << c.what;
    }
}

TEST_F(LoadingSceneTest, ThePanelTakesPressesFromTheWorldAndTheWallDoesNot) {
    host.Step({Pointer(InputEvent::Type::PointerDown, {200, 980})});  // the card, away from any control
    EXPECT_TRUE(host.Engine().Input().WorldTouches().empty());
    // Released first, so that the single touch counted below comes from the press on the wall.
    host.Step({Pointer(InputEvent::Type::PointerUp, {200, 980})});
    host.Step({Pointer(InputEvent::Type::PointerDown, {540, 1600})});  // the wall below the panel
    EXPECT_EQ(host.Engine().Input().WorldTouches().size(), 1u);
}

TEST_F(LoadingSceneTest, ThePrivacyLinkOpensThePrivacyPage) {
    const Vec2 link = app::TermsPanel::kPrivacyLink.Center();
    host.Step({Pointer(InputEvent::Type::PointerDown, link)});
    host.Step({Pointer(InputEvent::Type::PointerUp, link)});
    ASSERT_EQ(host.Shell().openedUrls.size(), 1u);
    EXPECT_NE(host.Shell().openedUrls[0].find("privacy"), std::string::npos);
    // Reading the privacy page does not accept the terms, so the panel has to stay up.
    EXPECT_TRUE(Panel()->ActiveInHierarchy());
}

// A refused start must name the scene it could not find, and must leave the engine usable: after
// two refusals the known scene still opens.
TEST(Scenes, AnUnknownSceneIsRefusedByName) {
    testing_assets::TestAssets assets("unknown-scene");
    host::HeadlessHost host(Over(assets));
    std::string error;
    ASSERT_TRUE(host.Start(error)) << error;
    EXPECT_FALSE(app::StartGame(host.Engine(), {.apiEndpoint = {}, .sceneAfterStartUp = "Nowhere"}, error));
    EXPECT_NE(error.find("\"Nowhere\""), std::string::npos) << error;
    EXPECT_FALSE(app::OpenScene(host.Engine(), "Nowhere", error));
    EXPECT_TRUE(app::OpenScene(host.Engine(), "Loading", error)) << error;
}

}  // namespace
