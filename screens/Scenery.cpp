/*
 * Builds the world-space scenery behind the menu screens: a camera, tinted or pictured sprites, a
 * plank wall and a backdrop. The wall and the backdrop go through AddSprite and are laid out in
 * world units round the origin, so they rely on the scale that AddCamera sets.
 */
#include "screens/Scenery.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Sprite.h"

namespace Menu {

using engine::Color;

void AddCamera(engine::World& world, Color background) {
    engine::Object& cameraObject = world.Create("Main Camera");
    auto& camera = cameraObject.Add<engine::Camera>();
    // The orthographic size is half the view's height, so dividing by 200 gives a hundred pixels a
    // unit.
    camera.orthographicSize = engine::kLogicalHeight / 200.0f;
    camera.background = background;
}

engine::Object& AddSprite(engine::World& world, std::string_view name, engine::Vec3 position, engine::Vec2 size,
                          std::string_view picture, Color tint, engine::Object* parent) {
    engine::Object& object = world.Create(std::string(name), parent);
    object.SetPosition(position);
    auto& sprite = object.Add<engine::SpriteRenderer>();
    sprite.material.picture = picture;
    sprite.material.color = tint;
    sprite.size = size;
    return object;
}

void AddPlankWall(engine::World& world) {
    constexpr Color kPlanks[] = {{0.47f, 0.29f, 0.15f, 1}, {0.43f, 0.26f, 0.13f, 1}, {0.50f, 0.31f, 0.16f, 1}};
    constexpr Color kPlankRim{0.57f, 0.37f, 0.20f, 1};
    constexpr int kPlankCount = 6;
    constexpr float kPlankUnits = 10.8f / kPlankCount;
    for (int i = 0; i < kPlankCount; ++i) {
        // Planks are 1.8 units apart, so the centres run from -4.5 to 4.5 and the wall spans 10.8
        // units.
        const float x = -5.4f + kPlankUnits * (static_cast<float>(i) + 0.5f);
        // Each plank is 0.06 narrower than its share; what lies behind shows through as the seam.
        AddSprite(world, "Plank", {x, 0, 20}, {kPlankUnits - 0.06f, 19.2f}, {}, kPlanks[i % 3]);
        // The rim sits just inside the plank's left edge, at depth 19 so that it lies in front of
        // the plank at 20.
        AddSprite(world, "Plank rim", {x - kPlankUnits / 2 + 0.06f, 0, 19}, {0.05f, 19.2f}, {}, kPlankRim);
    }
}

bool EscapeIsBack() {
    const engine::PlatformKind kind = engine::Engine::Current().GetPlatform().facts.platform;
    return kind == engine::PlatformKind::Android || kind == engine::PlatformKind::Windows;
}

void AddBackdrop(engine::World& world, std::string_view picture) {
    AddSprite(world, "Backdrop", {0, 0, 30}, {10.8f, 19.2f}, picture, Color::White());
}

}  // namespace Menu
