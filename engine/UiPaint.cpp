/*
 * Turns rectangles, pictures and panel looks into sprites on a draw list. A panel picks one of
 * three routes: a plain quad, a picture fitted by scale mode, or a nine-slice grid. All of them
 * end in the quad function, which alone adds sprites and drops those that would show nothing, so
 * the callers can pass on empty pieces. Fitting shrinks the rectangle, whereas cropping keeps the
 * rectangle and narrows the texture coordinates.
 */
#include "engine/UiPaint.h"

#include <algorithm>

namespace engine {

// Half the scaled size is taken back from the centre: 100 by 40 at (10, 10) scaled by 0.95 becomes
// 95 by 38 at (12.5, 11).
Rect ScaleRect(Rect rect, float scale) {
    Vec2 centre = rect.Center();
    float w = rect.width * scale;
    float h = rect.height * scale;
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

void AppendQuad(DrawList& out, Rect rect, TextureId texture, Rect uv, Color tint, std::int16_t clip,
                float rotationRadians) {
    // Empty or fully transparent quads add no sprite; nine-slicing relies on this for its
    // collapsed parts.
    if (rect.width <= 0 || rect.height <= 0 || tint.a <= 0) return;
    DrawSprite sprite;
    sprite.texture = texture;
    sprite.center = rect.Center();
    sprite.size = {rect.width, rect.height};
    sprite.rotationRadians = rotationRadians;
    sprite.uv = uv;
    sprite.tint = tint;
    out.AddSprite(sprite, clip);
}

void AppendPicture(DrawList& out, Rect rect, const Picture& picture, ScaleMode mode, Color tint, std::int16_t clip,
                   float rotationRadians) {
    Rect uv = picture.uv;
    Vec2 size = picture.sizePixels;
    // Without positive sizes the aspect divisions below are meaningless, so such a picture is
    // simply stretched.
    if (mode != ScaleMode::StretchToFill && size.x > 0 && size.y > 0 && rect.width > 0 && rect.height > 0) {
        float pictureAspect = size.x / size.y;
        float rectAspect = rect.width / rect.height;
        if (mode == ScaleMode::ScaleToFit) {
            // A 200 by 100 picture in a 100 by 100 rectangle has aspect 2 against 1, so it becomes
            // 100 by 50, moved down 25.
            if (pictureAspect > rectAspect) {
                float h = rect.width / pictureAspect;
                rect = {rect.x, rect.y + (rect.height - h) / 2, rect.width, h};
            } else {
                float w = rect.height * pictureAspect;
                rect = {rect.x + (rect.width - w) / 2, rect.y, w, rect.height};
            }
        } else if (pictureAspect > rectAspect) {
            // Here keep is the share of the picture's width that stays visible. With aspects 2 and
            // 1 it is 0.5, so a quarter is cut from each side.
            float keep = rectAspect / pictureAspect;
            uv = {uv.x + uv.width * (1 - keep) / 2, uv.y, uv.width * keep, uv.height};
        } else {
            float keep = pictureAspect / rectAspect;
            uv = {uv.x, uv.y + uv.height * (1 - keep) / 2, uv.width, uv.height * keep};
        }
    }
    AppendQuad(out, rect, picture.page, uv, tint, clip, rotationRadians);
}

void AppendNineSlice(DrawList& out, Rect rect, const Picture& picture, Insets border, Color tint, std::int16_t clip) {
    Vec2 size = picture.sizePixels;
    // The picture size is a divisor for the texture coordinates below, so a picture without one is
    // stretched whole.
    if (border.IsZero() || size.x <= 0 || size.y <= 0) {
        AppendPicture(out, rect, picture, ScaleMode::StretchToFill, tint, clip);
        return;
    }
    float horizontal = border.left + border.right;
    float vertical = border.top + border.bottom;
    // Each axis shrinks on its own. Left and right borders of 40 in a rectangle 40 wide give 0.5,
    // so each takes 20 and the middle column has no width.
    float shrinkX = horizontal > rect.width && horizontal > 0 ? rect.width / horizontal : 1;
    float shrinkY = vertical > rect.height && vertical > 0 ? rect.height / vertical : 1;
    float xs[4] = {rect.x, rect.x + border.left * shrinkX, rect.x + rect.width - border.right * shrinkX,
                   rect.x + rect.width};
    float ys[4] = {rect.y, rect.y + border.top * shrinkY, rect.y + rect.height - border.bottom * shrinkY,
                   rect.y + rect.height};
    const Rect& uv = picture.uv;
    // Texture cuts use the unshrunk borders, so a squeezed corner still shows its whole artwork. A
    // left border of 10 on a picture 40 wide cuts a quarter of the way across its uv rectangle.
    float us[4] = {uv.x, uv.x + uv.width * border.left / size.x, uv.x + uv.width * (1 - border.right / size.x),
                   uv.x + uv.width};
    float vs[4] = {uv.y, uv.y + uv.height * border.top / size.y, uv.y + uv.height * (1 - border.bottom / size.y),
                   uv.y + uv.height};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            Rect part{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            Rect partUv{us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]};
            AppendQuad(out, part, picture.page, partUv, tint, clip);
        }
    }
}

void AppendPanel(DrawList& out, Rect rect, const PanelLook& look, Color tint, std::int16_t clip) {
    Color color = Multiply(look.tint, tint);
    if (look.picture == nullptr) {
        // The white texture leaves the tint as the colour seen.
        AppendQuad(out, rect, kWhiteTexture, {0, 0, 1, 1}, color, clip);
    } else if (!look.border.IsZero()) {
        AppendNineSlice(out, rect, *look.picture, look.border, color, clip);
    } else {
        AppendPicture(out, rect, *look.picture, look.scaleMode, color, clip);
    }
}

}  // namespace engine
