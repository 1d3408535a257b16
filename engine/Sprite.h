#pragma once

#include <limits>
#include <string>
#include <unordered_set>

#include "engine/DrawList.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Assets;
class IFontMetrics;

/// What a sprite shows: a picture of the assets, the window of it set by a texture offset and scale
/// (v counted from the bottom, as materials do), and a tint whose alpha fades it.
struct Material {
    std::string picture;  // empty: a plain tinted quad
    Vec2 textureOffset{0, 0};
    Vec2 textureScale{1, 1};
    Color color = Color::White();

    /// Shows frame `frame` of a sheet of `columns` x `rows` cells: column frame mod columns, row
    /// frame / columns counted from the top.
    void ShowSheetFrame(int frame, int columns, int rows);
};

/// Draws its material in the world at its object's position, rotation and scale. Greater z is further
/// back; sprites at one depth keep the order they were made in.
class SpriteRenderer : public Component {
public:
    /// No clip: the whole sprite is drawn.
    static constexpr float kNoClip = std::numeric_limits<float>::infinity();

    Material material;
    Vec2 size{1, 1};  // world units at scale 1; negative mirrors
    /// World height above which an unturned sprite is cut off, so that it can slide in from behind an edge.
    float clipAboveY = kNoClip;
};

/// The view of the world: an orthographic camera whose size is half the visible height in world units,
/// looking at its object's position. The first live camera is the one drawn with.
class Camera : public Component {
public:
    float orthographicSize = 5;
    Color background{0.1f, 0.08f, 0.06f, 1};

    float PixelsPerUnit() const;
    Vec2 WorldToScreen(Vec3 world) const;
    /// The world point under a logical screen position, at z 0.
    Vec3 ScreenToWorld(Vec2 screen) const;
    /// The camera that draws: the first live one, or nullptr.
    static Camera* Main();
};

/// One line of text standing in the world, centred on its object.
class WorldText : public Component {
public:
    std::string text;
    FontFace face = FontFace::Display;
    float lineHeight = 0.5f;  // world units at scale 1
    Color color = Color::White();
    float outlinePixels = 0;
    Color outlineColor = Color::Black();
};

/// Appends the world's sprites and texts, back to front, seen through `camera` (a default view without one).
/// A picture missing from the assets is drawn as a plain quad and named in the log once, through
/// `reportedMissing`.
void DrawWorld(const World& world, const Camera* camera, const Assets& assets, IFontMetrics* fonts, DrawList& out,
               std::unordered_set<std::string>& reportedMissing);

}  // namespace engine
