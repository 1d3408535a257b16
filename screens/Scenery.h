#pragma once

#include <string_view>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace Menu {

inline constexpr engine::Color kPlanksSeam{0.24f, 0.13f, 0.06f, 1};

/// The screens' camera: a hundred logical pixels a world unit, the origin at the screen's centre.
void AddCamera(engine::World& world, engine::Color background);

/// A world sprite of a baked picture or, with no picture, a plain tinted quad.
engine::Object& AddSprite(engine::World& world, std::string_view name, engine::Vec3 position, engine::Vec2 size,
                          std::string_view picture, engine::Color tint = engine::Color::White(),
                          engine::Object* parent = nullptr);

/// A wall of upright planks, each lit along its left edge, with dark seams between.
void AddPlankWall(engine::World& world);

/// Whether the Escape key is the device's back key here (Android and the Windows player), so that screens
/// leave or quit with it.
bool EscapeIsBack();

/// A full-screen backdrop picture behind everything.
void AddBackdrop(engine::World& world, std::string_view picture);

}  // namespace Menu
