/*
 * Turns the live sprites and texts of a world into draw commands for the logical screen, and
 * converts points between the two. These conversions take their centre and scale from ViewOf, so a
 * world point looked up from the screen agrees with what is drawn there. DrawWorld gathers what is
 * visible in one pass, sorts it by depth and only then appends to the caller's draw list.
 */
#include "engine/Sprite.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <numbers>
#include <unordered_set>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/World.h"

namespace engine {

// Offsets count from the bottom but rows from the top, hence the 1 - h. Frame 5 of a 4 x 2 sheet
// is column 1, row 1: scale (0.25, 0.5), offset (0.25, 0). Callers keep `frame` within 0 to
// columns * rows - 1, as it is neither wrapped nor clamped here.
void Material::ShowSheetFrame(int frame, int columns, int rows) {
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    const int column = frame % columns;
    const int row = frame / columns;
    const float w = 1.0f / static_cast<float>(columns);
    const float h = 1.0f / static_cast<float>(rows);
    textureScale = {w, h};
    textureOffset = {static_cast<float>(column) * w, 1 - h - static_cast<float>(row) * h};
}

namespace {

struct View {
    Vec2 center;
    float pixelsPerUnit = 1;

    Vec2 ToScreen(Vec3 p) const {
        return {kLogicalWidth / 2.0f + (p.x - center.x) * pixelsPerUnit,
                kLogicalHeight / 2.0f - (p.y - center.y) * pixelsPerUnit};
    }
};

View ViewOf(const Camera* camera) {
    View view;
    const float size = camera ? camera->orthographicSize : 5.0f;
    // Size 5 spreads the logical height over 10 world units. A size of zero or less falls back to
    // 1, which keeps the division in ScreenToWorld off zero.
    view.pixelsPerUnit = size > 0 ? kLogicalHeight / (2 * size) : 1;
    if (camera) {
        Vec3 p = camera->GetObject().Position();
        view.center = {p.x, p.y};
    }
    return view;
}

/// Cuts the part of an unturned sprite, centred at world height `y` and `height` tall, that lies above `clipY`,
/// from its quad and its picture alike. False when nothing of it is left to draw.
bool ClipAbove(DrawSprite& s, float y, float height, float clipY) {
    // Turned sprites, and ones whose height is zero or negative, pass through uncut.
    if (s.rotationRadians != 0 || height <= 0 || s.size.y <= 0) return true;
    const float bottom = y - height / 2;
    const float top = y + height / 2;
    if (bottom >= clipY) return false;
    if (top <= clipY) return true;
    // The share is found in world units and applied to pixels. With y 0, height 2 and clipY 0.5,
    // bottom is -1 and kept is 0.75, so a quad 200 pixels tall loses 50 and its centre moves down
    // 25.
    const float kept = (clipY - bottom) / height;
    const float cut = s.size.y * (1 - kept);
    s.center.y += cut / 2;  // screen y runs down: the top is cut, the bottom stays
    s.size.y -= cut;
    // Uses the full window height, so it must come before that height is shrunk.
    s.uv.y += s.uv.height * (1 - kept);
    s.uv.height *= kept;
    return true;
}

}  // namespace

float Camera::PixelsPerUnit() const {
    return ViewOf(this).pixelsPerUnit;
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    return ViewOf(this).ToScreen(world);
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
    View view = ViewOf(this);
    return {view.center.x + (screen.x - kLogicalWidth / 2.0f) / view.pixelsPerUnit,
            view.center.y - (screen.y - kLogicalHeight / 2.0f) / view.pixelsPerUnit, 0};
}

Camera* Camera::Main() {
    if (!Engine::Exists()) return nullptr;
    Camera* found = nullptr;
    // The visit cannot stop early; the null test is what keeps the first live camera.
    Engine::Current().Objects().ForEachComponent([&](Component& c) {
        if (found == nullptr && c.IsLive()) found = dynamic_cast<Camera*>(&c);
    });
    return found;
}

void DrawWorld(const World& world, const Camera* camera, const Assets& assets, IFontMetrics* fonts, DrawList& out,
               std::unordered_set<std::string>& reportedMissing) {
    struct Entry {
        float z;
        std::uint64_t order;
        DrawCommand command;
        std::string_view text;  // the label's own, which lives through the call
    };
    const View view = ViewOf(camera);
    // Kept from picture to picture, so that building the picture of a still board allocates nothing.
    thread_local std::vector<Entry> entries;
    entries.clear();
    std::uint64_t order = 0;
    world.ForEachComponent([&](Component& c) {
        // Counted before anything is skipped, so each entry has its own number in visiting order.
        ++order;
        if (!c.IsLive()) return;
        const Object& object = c.GetObject();
        if (auto* sprite = dynamic_cast<SpriteRenderer*>(&c)) {
            const Vec3 position = object.Position();
            const Vec3 scale = object.Scale();
            DrawSprite s;
            s.center = view.ToScreen(position);
            s.size = {sprite->size.x * scale.x * view.pixelsPerUnit, sprite->size.y * scale.y * view.pixelsPerUnit};
            s.rotationRadians = object.Rotation() * std::numbers::pi_v<float> / 180.0f;
            s.tint = sprite->material.color;
            const Material& m = sprite->material;
            if (!m.picture.empty()) {
                // A missing picture leaves texture and window at their defaults. The insert
                // succeeds only the first time a name is seen, which keeps later calls from
                // logging it again.
                if (const Picture* picture = assets.FindPicture(m.picture)) {
                    s.texture = picture->page;
                    s.uv = picture->Window(m.textureOffset, m.textureScale);
                } else if (reportedMissing.insert(m.picture).second) {
                    spdlog::error("No picture named \"{}\" in the assets (object \"{}\")", m.picture, object.Name());
                }
            }
            // Has to follow the picture lookup, because clipping trims the picture's window as
            // well as the quad.
            if (sprite->clipAboveY != SpriteRenderer::kNoClip &&
                !ClipAbove(s, position.y, sprite->size.y * scale.y, sprite->clipAboveY)) {
                return;
            }
            Entry& e = entries.emplace_back();
            e.z = position.z;
            e.order = order;
            e.command.kind = DrawCommand::Kind::Sprite;
            e.command.sprite = s;
        } else if (auto* label = dynamic_cast<WorldText*>(&c)) {
            if (label->text.empty()) return;
            const Vec3 position = object.Position();
            const float pixelSize = label->lineHeight * object.Scale().y * view.pixelsPerUnit;
            // Without metrics the width is a guess of half the text height per byte: 5 ASCII
            // letters at 40 pixels come to 100.
            const float width = fonts ? fonts->Width(label->face, pixelSize, label->text)
                                      : 0.5f * pixelSize * static_cast<float>(label->text.size());
            const float height = fonts ? fonts->LineHeight(label->face, pixelSize) : pixelSize;
            DrawText t;
            t.face = label->face;
            t.pixelSize = pixelSize;
            const Vec2 center = view.ToScreen(position);
            t.origin = {center.x - width / 2, center.y - height / 2};
            t.color = label->color;
            t.outlinePixels = label->outlinePixels;
            t.outlineColor = label->outlineColor;
            Entry& e = entries.emplace_back();
            e.z = position.z;
            e.order = order;
            e.command.kind = DrawCommand::Kind::Text;
            e.command.text = t;
            e.text = label->text;
        }
    });
    // Equal depths fall back to the visiting number. As no two entries share one, the result is
    // fixed even though std::sort is not stable.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.z != b.z ? a.z > b.z : a.order < b.order; });
    for (const Entry& e : entries) {
        if (e.command.kind == DrawCommand::Kind::Sprite) {
            out.AddSprite(e.command.sprite);
        } else {
            out.AddText(e.command.text, e.text);
        }
    }
}

}  // namespace engine
