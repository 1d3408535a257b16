#include <gtest/gtest.h>

#include <cmath>

#include "ScreenFixture.h"
#include "engine/Engine.h"
#include "engine/Gui.h"
#include "screens/Paint.h"

namespace screens_test {

namespace {

engine::Rect Bounds(const engine::DrawSprite& s) {
    return {s.center.x - s.size.x / 2, s.center.y - s.size.y / 2, s.size.x, s.size.y};
}

float Area(engine::Rect r) {
    return r.width > 0 && r.height > 0 ? r.width * r.height : 0;
}

}  // namespace

class PaintTest : public ScreenTest {};

// The pieces of a rounded shape must cover its rectangle once: a gap shows the sky through, an overlap blends a
// translucent cloud twice and shows as a seam.
TEST_F(PaintTest, ARoundedShapeIsAFewPiecesOfTheDiscThatTileItsRectangleOnce) {
    Launch();
    const engine::Picture* disc = Engine().GetAssets().FindPicture("ui/disc");
    ASSERT_NE(disc, nullptr);
    struct Case {
        const char* name;
        engine::Rect rect;
        float radius;
    };
    const Case cases[] = {
        {"a card", {100, 200, 400, 200}, 28},
        {"a disc", {10, 10, 100, 100}, 50},
        {"a pill, its radius cut to half its height", {50, 60, 300, 60}, 100},
        {"a tall bar", {700, 100, 60, 300}, 30},
    };
    constexpr engine::Color kTint{0.8f, 0.9f, 1, 0.92f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Gui gui(Engine().GetAssets(), Engine().Fonts());
        engine::DrawList list;
        gui.BeginPass({});
        Menu::RoundedRect(gui, c.rect, c.radius, kTint);
        gui.EndPass(list);

        ASSERT_FALSE(list.commands.empty());
        EXPECT_LE(list.commands.size(), 7u);
        float covered = 0;
        for (std::size_t i = 0; i < list.commands.size(); ++i) {
            const engine::DrawSprite& piece = list.commands[i].sprite;
            EXPECT_EQ(piece.texture, disc->page);
            EXPECT_EQ(piece.tint, kTint);
            const engine::Rect r = Bounds(piece);
            EXPECT_GE(r.x, c.rect.x - 0.01f);
            EXPECT_GE(r.y, c.rect.y - 0.01f);
            EXPECT_LE(r.x + r.width, c.rect.x + c.rect.width + 0.01f);
            EXPECT_LE(r.y + r.height, c.rect.y + c.rect.height + 0.01f);
            covered += Area(r);
            for (std::size_t j = i + 1; j < list.commands.size(); ++j) {
                EXPECT_LT(Area(r.Intersect(Bounds(list.commands[j].sprite))), 0.01f) << "pieces " << i << ", " << j;
            }
        }
        EXPECT_NEAR(covered, Area(c.rect), 0.5f);
    }
}

}  // namespace screens_test
