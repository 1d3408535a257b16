/*
 * Draws the menu's panels, buttons, texts and clouds through the Gui, taking pictures from the
 * assets by name and falling back on tints or stacked shapes where one is missing. RoundedRect
 * carries the panels and the clouds drawn in pieces, tinting through gui.color and putting it back
 * afterwards. CloudShapes describes a cloud once for two users: DrawCloud lays the shapes on the
 * screen, and PaintCloud blends them into pixels. CloudPicture::Draw turns those pixels into a
 * texture on its first call, keeps it while size and look stay the same, and leaves out what the
 * given covers hide.
 */
#include "screens/Paint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "screens/PngBytes.h"

namespace Menu {

using engine::Color;
using engine::Rect;

namespace {

constexpr Color kWoodRim{0.88f, 0.63f, 0.36f, 1};
constexpr Color kWood{0.76f, 0.50f, 0.25f, 1};
constexpr Color kWoodGrain{0.68f, 0.43f, 0.20f, 1};
constexpr Color kCardEdge{0.47f, 0.28f, 0.12f, 1};
constexpr Color kCreamShade{0.93f, 0.84f, 0.67f, 1};
constexpr Color kCream{1.00f, 0.96f, 0.86f, 1};

// Without the disc picture, rounded corners are stacked strips this many pixels high.
constexpr float kStripPixels = 1.5f;

// The picture is looked up anew at each call, and callers must expect null: each one tests the
// pointer and has its own way of doing without the picture.
const engine::Picture* Find(std::string_view name) {
    return engine::Engine::Current().GetAssets().FindPicture(name);
}

/// The border of a nine-sliced picture: a third of its shorter side keeps the corners whole.
engine::Insets BorderOf(const engine::Picture& picture) {
    // A picture of 90 by 60 gets a border of 20 on every side, which leaves 50 by 20 in the middle
    // to stretch.
    return engine::Insets::All(std::min(picture.sizePixels.x, picture.sizePixels.y) / 3);
}

}  // namespace

// Negative amounts grow the rectangle. Sizes are not held at zero, so insets larger than the
// rectangle give a negative width or height.
Rect Inset(Rect r, float left, float top, float right, float bottom) {
    return {r.x + left, r.y + top, r.width - left - right, r.height - top - bottom};
}

Rect Inset(Rect r, float all) {
    return Inset(r, all, all, all, all);
}

Rect Moved(Rect r, float dx, float dy) {
    return {r.x + dx, r.y + dy, r.width, r.height};
}

namespace {

/// The rounded rectangle stacked of strips, for when the assets lack the disc picture.
void RoundedRectOfStrips(engine::Gui& gui, Rect rect, float radius) {
    const Rect whole{0, 0, 1, 1};
    // At least one strip, so that a radius of 0 does not divide by zero below; the strips then
    // have no height and the middle block is the whole rectangle.
    const int strips = std::max(1, static_cast<int>(std::ceil(radius / kStripPixels)));
    // The strips are thinned to fill the radius exactly: a radius of 10 takes 7 strips of about
    // 1.43 pixels, not 6.67 strips of 1.5.
    const float stripHeight = radius / static_cast<float>(strips);
    for (int i = 0; i < strips; ++i) {
        // Height of the strip's middle above the corner circle's centre. Pythagoras then gives how
        // far the strip is drawn in: for a radius of 10 the outermost strip has 9.29 here and an
        // inset of 6.29, the innermost 0.71 and about 0.03. The max keeps rounding from handing
        // sqrt a negative number.
        const float fromEdge = radius - (static_cast<float>(i) + 0.5f) * stripHeight;
        const float inset = radius - std::sqrt(std::max(0.0f, radius * radius - fromEdge * fromEdge));
        const float width = rect.width - 2 * inset;
        const float offset = static_cast<float>(i) * stripHeight;
        gui.DrawTextureWithTexCoords({rect.x + inset, rect.y + offset, width, stripHeight}, engine::kWhiteTexture,
                                     whole);
        // The same strip mirrored at the bottom edge, so one pass shapes all four corners.
        gui.DrawTextureWithTexCoords({rect.x + inset, rect.y + rect.height - offset - stripHeight, width, stripHeight},
                                     engine::kWhiteTexture, whole);
    }
    gui.DrawTextureWithTexCoords({rect.x, rect.y + radius, rect.width, rect.height - 2 * radius}, engine::kWhiteTexture,
                                 whole);
}

/// The rounded rectangle in at most seven pieces: the disc's quarters at the corners, its middle column stretched
/// between them along the top and the bottom, and a plain block across the middle.
void RoundedRectOfDisc(engine::Gui& gui, Rect rect, float radius, const engine::Picture& disc) {
    // The disc may be one part of a larger page, so every source rectangle is reckoned from its uv
    // and not from 0 to 1.
    const Rect& uv = disc.uv;
    const float half = uv.width / 2;
    const float halfHigh = uv.height / 2;
    const float between = rect.width - 2 * radius;
    const auto piece = [&](Rect where, Rect from) {
        // Empty pieces are skipped: when the radius is half the width there is nothing between the
        // corners, and when it is half the height there is no middle block.
        if (where.width > 0 && where.height > 0) gui.DrawTextureWithTexCoords(where, disc.page, from);
    };
    for (const bool top : {true, false}) {
        const float y = top ? rect.y : rect.y + rect.height - radius;
        const float v = top ? uv.y : uv.y + halfHigh;
        piece({rect.x, y, radius, radius}, {uv.x, v, half, halfHigh});
        // A source of no width samples just the disc's middle column, which is solid from the rim
        // to the centre, so it can be stretched to any length without a curve showing.
        piece({rect.x + radius, y, between, radius}, {uv.x + half, v, 0, halfHigh});
        piece({rect.x + rect.width - radius, y, radius, radius}, {uv.x + half, v, half, halfHigh});
    }
    // The source is the single point at the disc's centre, which gives a solid fill.
    piece({rect.x, rect.y + radius, rect.width, rect.height - 2 * radius}, {uv.x + half, uv.y + halfHigh, 0, 0});
}

}  // namespace

void RoundedRect(engine::Gui& gui, Rect rect, float radius, Color color) {
    // Corners may not overlap: a rectangle of 200 by 40 asked for a radius of 60 gets 20, and its
    // ends become half circles.
    radius = std::min({radius, rect.width / 2, rect.height / 2});
    const Color saved = gui.color;
    // Multiplied with the colour already set, so a fade or tint the caller has put on the Gui also
    // reaches this shape.
    gui.color = engine::Multiply(saved, color);
    if (const engine::Picture* disc = Find("ui/disc"); disc != nullptr && radius > 0) {
        RoundedRectOfDisc(gui, rect, radius, *disc);
    } else {
        RoundedRectOfStrips(gui, rect, radius);
    }
    gui.color = saved;
}

// DrawWoodenPanel places its card with this too, so contents laid out from the same frame and
// header height land on the drawn card. A frame of 800 by 600 at the origin with a header of 150
// gives a card at (36, 150), 728 by 414.
Rect PanelCard(Rect frame, float headerPixels) {
    return Inset(frame, 36, headerPixels, 36, 36);
}

void DrawWoodenPanel(engine::Gui& gui, Rect frame, float headerPixels) {
    // Painted from back to front, each layer covering all but a rim of the one before, so the
    // order of these calls is what makes the outline, the light and the card's edge. The radii
    // shrink along with the insets to keep the rims about even round the corners.
    RoundedRect(gui, Moved(frame, 0, 18), 60, kShadow);
    RoundedRect(gui, frame, 60, kWoodOutline);
    const Rect wood = Inset(frame, 9);
    RoundedRect(gui, wood, 52, kWoodRim);  // shows as a rim of light along the top and left
    RoundedRect(gui, Inset(wood, 6, 6, 0, 0), 48, kWood);
    for (int i = 0; i < 3; ++i) {
        // The lines start 34, 72 and 110 below the wood's top, indented by 70, 160 and 70. The
        // card is painted later, so with a header under 133 pixels its edge cuts into the lowest
        // line.
        const float y = wood.y + 34 + static_cast<float>(i) * 38;
        const float indent = 70 + static_cast<float>(i % 2) * 90;
        RoundedRect(gui, {wood.x + indent, y, wood.width - 2 * indent, 7}, 3.5f, kWoodGrain);
    }
    const Rect card = PanelCard(frame, headerPixels);
    // The negative inset makes this 7 pixels larger than the card on every side, and that border
    // is all that stays visible of it.
    RoundedRect(gui, Inset(card, -7), 34, kCardEdge);
    RoundedRect(gui, card, 28, kCreamShade);
    RoundedRect(gui, Inset(card, 0, 0, 0, 8), 28, kCream);  // the shade stays as a lip along the bottom
}

void DrawVeil(engine::Gui& gui, float shown) {
    constexpr float kFullVeil = 0.45f;
    engine::PanelLook veil;
    // Values of shown outside 0 to 1 are clamped, so an overshooting animation is harmless;
    // halfway, at 0.5, the black has an alpha of 0.225.
    veil.tint = {0, 0, 0, kFullVeil * std::clamp(shown, 0.0f, 1.0f)};
    gui.Box({0, 0, engine::kLogicalWidth, engine::kLogicalHeight}, veil);
}

void DrawPanel(engine::Gui& gui, Rect frame, float headerPixels) {
    // The drawn panel keeps the header band of wood above the card, which the nine-sliced picture lacks.
    DrawWoodenPanel(gui, frame, headerPixels);
}

bool PictureButton(engine::Gui& gui, Rect rect, std::string_view label, std::string_view colour, float labelPixels) {
    engine::ButtonStyle style;
    style.text = engine::TextStyle::ButtonLabel(labelPixels);
    // Any colour name other than orange and blue gets the green outline, while the picture is
    // still looked up under the name as given.
    style.text.outlineColor = colour == "orange" ? kOrangeOutline : colour == "blue" ? kBlueOutline : kGreenOutline;
    const std::string name = "ui/button-" + std::string(colour);
    if (const engine::Picture* picture = Find(name)) {
        style.look.picture = picture;
        style.look.border = BorderOf(*picture);
    } else {
        style.look.tint = {0.42f, 0.77f, 0.20f, 1};
    }
    return gui.Button(rect, label, style);
}

bool IconButton(engine::Gui& gui, Rect rect, std::string_view icon) {
    engine::ButtonStyle style;
    const std::string name = "ui/icon-" + std::string(icon);
    if (const engine::Picture* picture = Find(name)) {
        style.look.picture = picture;
        style.look.scaleMode = engine::ScaleMode::ScaleToFit;
        // With its picture the button needs no label; without it, the icon's name is written on
        // the button below so that it can still be told from the others.
        return gui.Button(rect, "", style);
    }
    style.look.tint = {0.42f, 0.77f, 0.20f, 1};
    style.text = engine::TextStyle::ButtonLabel(40);
    return gui.Button(rect, icon, style);
}

void Title(engine::Gui& gui, Rect rect, std::string_view text, float pixels, Color color) {
    engine::TextStyle style = engine::TextStyle::Display(pixels, color);
    style.horizontal = engine::HorizontalAlign::Center;
    style.vertical = engine::VerticalAlign::Middle;
    style.shrinkToFit = true;
    gui.Label(rect, text, style);
}

void BodyText(engine::Gui& gui, Rect rect, std::string_view text, float pixels, Color color) {
    engine::TextStyle style = engine::TextStyle::Body(pixels, color);
    style.horizontal = engine::HorizontalAlign::Center;
    style.vertical = engine::VerticalAlign::Middle;
    style.wrap = true;
    style.shrinkToFit = true;
    gui.Label(rect, text, style);
}

void Picture(engine::Gui& gui, Rect rect, std::string_view name, engine::ScaleMode mode) {
    if (const engine::Picture* picture = Find(name)) gui.DrawTexture(rect, *picture, mode);
}

}  // namespace Menu

namespace Menu {

const std::array<CloudLook, 3>& CloudLooks() {
    // Built at the first call and kept until the program ends, so references to the looks stay
    // valid. The empty first entry is CloudLook's own defaults.
    static const std::array<CloudLook, 3> looks = {
        CloudLook{},
        CloudLook{{1, 0.98f, 0.94f, 0.94f},
                  {0.95f, 0.83f, 0.78f, 0.92f},
                  {CloudPuff{-0.26f, 0.30f, 0.55f}, CloudPuff{0.02f, 0.40f, 0.90f}, CloudPuff{0.27f, 0.28f, 0.60f}},
                  3},
        CloudLook{{0.97f, 0.96f, 1, 0.82f}, {0.80f, 0.80f, 0.94f, 0.82f}, {CloudPuff{-0.05f, 0.55f, 0.5f}}, 1},
    };
    return looks;
}

namespace {

// The rectangle is relative to the cloud's centre, and the radius is only a wish: RoundedRect and
// Coverage both cap it at half the shorter side, so the two ways of drawing a cloud agree.
struct CloudShape {
    Rect rect;
    float radius = 0;
    Color color;
};

/// The rounded shapes of a cloud centred on the origin, in the order they are laid one over another.
std::vector<CloudShape> CloudShapes(float w, float h, const CloudLook& look) {
    std::vector<CloudShape> shapes;
    // For a cloud of 200 by 100 the base runs from -15 to 35 down and has corners of 25. Its shade
    // goes first, 8 pixels lower whatever the cloud's size, so that only a lower rim of it shows.
    const Rect base{-w / 2, -h * 0.15f, w, h * 0.5f};
    shapes.push_back({Moved(base, 0, 8), h * 0.25f, look.shade});
    // The puffs stand on the base's middle, so the base hides where they meet it.
    const float puffBottom = h * 0.17f;
    for (int i = 0; i < look.puffCount; ++i) {
        const CloudPuff& puff = look.puffs[static_cast<std::size_t>(i)];
        // Puff sizes and centres are fractions of the cloud. In a cloud of 200 by 100, a puff with
        // centreX -0.25, width 0.3 and height 0.5 spans -80 to -20 across and -33 to 17 down.
        const float puffWidth = w * puff.width;
        const float puffHeight = h * puff.height;
        shapes.push_back({{w * puff.centreX - puffWidth / 2, puffBottom - puffHeight, puffWidth, puffHeight},
                          std::min(puffWidth, puffHeight) / 2,
                          look.light});
    }
    shapes.push_back({base, h * 0.25f, look.light});
    return shapes;
}

/// The rectangle round all the shapes.
Rect Bounds(const std::vector<CloudShape>& shapes) {
    // Needs at least one shape, which CloudShapes always provides with its shade and base.
    // Starting from a shape's corner rather than from 0 keeps the origin out of the bounds unless
    // a shape reaches it.
    float left = shapes.front().rect.x, top = shapes.front().rect.y, right = left, bottom = top;
    for (const CloudShape& shape : shapes) {
        left = std::min(left, shape.rect.x);
        top = std::min(top, shape.rect.y);
        right = std::max(right, shape.rect.x + shape.rect.width);
        bottom = std::max(bottom, shape.rect.y + shape.rect.height);
    }
    return {left, top, right - left, bottom - top};
}

/// How much of the pixel centred on (x, y) the rounded rectangle covers: its edge softened over one pixel.
float Coverage(const CloudShape& shape, float x, float y) {
    const float radius = std::min({shape.radius, shape.rect.width / 2, shape.rect.height / 2});
    const engine::Vec2 c = shape.rect.Center();
    // The absolute values fold the four quarters into one. qx and qy then measure how far the
    // point lies beyond the inner rectangle whose corners are the centres of the corner circles.
    const float qx = std::abs(x - c.x) - (shape.rect.width / 2 - radius);
    const float qy = std::abs(y - c.y) - (shape.rect.height / 2 - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // Signed distance to the outline, negative inside. For a shape of 100 by 50 with radius 25, a
    // point 50.2 right of the centre has qx 25.2 and qy 0, so the distance is 0.2 and the coverage
    // 0.3; right on the edge it is 0.5.
    const float distance = outside + std::min(std::max(qx, qy), 0.0f) - radius;
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

}  // namespace

void DrawCloud(engine::Gui& gui, engine::Vec2 centre, float w, float h, const CloudLook& look) {
    for (const CloudShape& shape : CloudShapes(w, h, look))
        RoundedRect(gui, Moved(shape.rect, centre.x, centre.y), shape.radius, shape.color);
}

CloudPixels PaintCloud(float w, float h, const CloudLook& look) {
    const std::vector<CloudShape> shapes = CloudShapes(w, h, look);
    // A clear pixel all round, so that filtering fades the edges as the pieces' own did.
    constexpr float kMargin = 2;
    const Rect bounds = Bounds(shapes);
    CloudPixels pixels;
    // Whole numbers, so the size below is whole as well and the casts lose nothing: bounds from
    // -100.3 to 100.3 give an offset of -103 and a width of 206.
    pixels.offset = {std::floor(bounds.x) - kMargin, std::floor(bounds.y) - kMargin};
    pixels.width = static_cast<int>(std::ceil(bounds.x + bounds.width) + kMargin - pixels.offset.x);
    pixels.height = static_cast<int>(std::ceil(bounds.y + bounds.height) + kMargin - pixels.offset.y);
    const auto count = static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height);
    // Kept in floats until every shape is laid, so rounding to bytes happens once and not at each
    // layer.
    std::vector<std::array<float, 4>> laid(count, {0, 0, 0, 0});
    // Shapes must be taken in CloudShapes' order, since later ones hide earlier ones. Only the
    // shape's own box is visited, a pixel wider for the softened edge and clamped to the buffer.
    for (const CloudShape& shape : shapes) {
        // Each shape over what lies under it, as the pieces blend: premultiplied, source over.
        const int x0 = std::max(0, static_cast<int>(std::floor(shape.rect.x - pixels.offset.x)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(shape.rect.y - pixels.offset.y)) - 1);
        const int x1 =
            std::min(pixels.width, static_cast<int>(std::ceil(shape.rect.x + shape.rect.width - pixels.offset.x)) + 1);
        const int y1 = std::min(pixels.height,
                                static_cast<int>(std::ceil(shape.rect.y + shape.rect.height - pixels.offset.y)) + 1);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // The half takes the sample at the pixel's centre, and the offset turns buffer
                // positions into positions relative to the cloud's centre.
                const float cover = Coverage(shape, pixels.offset.x + static_cast<float>(x) + 0.5f,
                                             pixels.offset.y + static_cast<float>(y) + 0.5f);
                if (cover <= 0) continue;
                const float alpha = shape.color.a * cover;
                auto& p = laid[static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) +
                               static_cast<std::size_t>(x)];
                // The colours are already multiplied by alpha here, so what lies beneath is only
                // scaled by what shows through: an alpha of 0.4 over 0.5 gives 0.4 + 0.5 * 0.6 =
                // 0.7.
                p = {shape.color.r * alpha + p[0] * (1 - alpha), shape.color.g * alpha + p[1] * (1 - alpha),
                     shape.color.b * alpha + p[2] * (1 - alpha), alpha + p[3] * (1 - alpha)};
            }
        }
    }
    pixels.rgba.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t k = 0; k < 4; ++k)
            pixels.rgba[i * 4 + k] = static_cast<std::uint8_t>(std::lround(std::clamp(laid[i][k], 0.0f, 1.0f) * 255));
    }
    return pixels;
}

// The texture goes back through the factory that made it, so that factory must outlive this
// object.
CloudPicture::~CloudPicture() {
    Release();
}

void CloudPicture::Release() {
    if (made) made->factory->Release(made->texture);
    made.reset();
    // Lets the next Draw make a texture again, also after an earlier attempt failed.
    tried = false;
}

std::vector<Rect> Uncovered(Rect area, std::span<const Rect> covers) {
    // Two parts meet on a cover's edge, and each is clipped to whole pixels on its own: a cover drawn in from
    // whole logical pixels by this much keeps that edge off the middle of a pixel at the usual scales, where
    // the two might round apart and leave a row of the cloud drawn twice or not at all.
    constexpr float kOffTheHalf = 0.37f;
    std::vector<Rect> parts;
    if (area.width > 0 && area.height > 0) parts.push_back(area);
    // Each cover is cut out of the parts the earlier ones left, so parts never overlap even where
    // covers do; a translucent cloud would show any overlap as a darker or denser patch. Once no
    // part is left the result is empty, meaning that all of the area is hidden.
    for (const Rect& wholeCover : covers) {
        const Rect cover = Inset(wholeCover, kOffTheHalf);
        std::vector<Rect> left;
        for (const Rect& part : parts) {
            const Rect inside = part.Intersect(cover);
            if (inside.width <= 0 || inside.height <= 0) {
                left.push_back(part);
                continue;
            }
            // Above and below the cover across the part's width, then beside it within the cover's height.
            const float bottom = part.y + part.height;
            const float right = part.x + part.width;
            // At most four pieces per part. An area of 100 by 100 with a cover of 20 by 20 at (40,
            // 40) leaves bands 40.37 high above and below, and blocks 40.37 wide by 19.26 high at
            // the sides.
            const Rect pieces[] = {
                {part.x, part.y, part.width, inside.y - part.y},
                {part.x, inside.y + inside.height, part.width, bottom - inside.y - inside.height},
                {part.x, inside.y, inside.x - part.x, inside.height},
                {inside.x + inside.width, inside.y, right - inside.x - inside.width, inside.height},
            };
            for (const Rect& piece : pieces) {
                // A cover that reaches past an edge of the part leaves no piece on that side.
                if (piece.width > 0 && piece.height > 0) left.push_back(piece);
            }
        }
        parts = std::move(left);
    }
    return parts;
}

std::array<Rect, 2> RoundedCore(Rect rect, float radius, float inset) {
    // Two crossing rectangles that leave out the corner squares, where what lies behind can show
    // past the curve. A rectangle of 200 by 100 at the origin with radius 30 and inset 5 gives
    // {30, 5, 140, 90} and {5, 30, 190, 40}.
    const Rect r = Inset(rect, inset);
    radius = std::max(0.0f, radius - inset);
    return {Rect{r.x + radius, r.y, r.width - 2 * radius, r.height},
            Rect{r.x, r.y + radius, r.width, r.height - 2 * radius}};
}

void CloudPicture::Draw(engine::Gui& gui, engine::Vec2 centre, float w, float h, const CloudLook& cloudLook,
                        std::span<const Rect> coveredBy) {
    // The sizes are compared exactly, so a cloud whose size changed at every call would be painted
    // and encoded anew each time. Moving the centre costs nothing.
    if (tried && (w != width || h != height || !(cloudLook == look))) Release();
    if (!tried) {
        // Set before the attempt, so a failure is not repeated at every draw; the cloud is then
        // drawn in pieces until its size or look changes or Release is called.
        tried = true;
        width = w;
        height = h;
        look = cloudLook;
        if (engine::ITextureFactory* factory = engine::Engine::Current().GetPlatform().textures) {
            CloudPixels pixels = PaintCloud(w, h, cloudLook);
            // The file holds straight colours; the host multiplies them by alpha again as it loads them.
            for (std::size_t i = 0; i + 3 < pixels.rgba.size(); i += 4) {
                // Undoes the multiplication, rounding to the nearest: a channel of 64 under alpha
                // 128 becomes (64 * 255 + 64) / 128 = 128. Fully clear pixels are left alone, as
                // they would divide by zero.
                const int alpha = pixels.rgba[i + 3];
                for (std::size_t k = 0; k < 3 && alpha > 0; ++k) {
                    pixels.rgba[i + k] =
                        static_cast<std::uint8_t>(std::min(255, (pixels.rgba[i + k] * 255 + alpha / 2) / alpha));
                }
            }
            int madeWidth = 0;
            int madeHeight = 0;
            if (const auto texture = factory->CreateFromEncoded(PngBytes(pixels.rgba, pixels.width, pixels.height),
                                                                madeWidth, madeHeight)) {
                made = Made{factory,
                            *texture,
                            pixels.offset,
                            {static_cast<float>(pixels.width), static_cast<float>(pixels.height)}};
            }
        }
    }
    const auto placed = [&](Rect rect) {
        if (!onWholePixels) return rect;
        // Only the corner is moved to a whole pixel; the size is kept, so the cloud is not
        // stretched.
        const engine::Vec2 corner = gui.OnWholePixel({rect.x, rect.y});
        return Rect{corner.x, corner.y, rect.width, rect.height};
    };
    if (!made) {
        // The bounds start left of and above the cloud's centre, so taking their corner away from
        // the local one finds the centre again: with bounds.x at -100 and local.x at 0 the centre
        // is at 100.
        const Rect bounds = Bounds(CloudShapes(w, h, cloudLook));
        DrawUncovered(gui, placed(Moved(bounds, centre.x, centre.y)), coveredBy,
                      [&](Rect local) { DrawCloud(gui, {local.x - bounds.x, local.y - bounds.y}, w, h, cloudLook); });
        return;
    }
    const Rect where = placed({centre.x + made->offset.x, centre.y + made->offset.y, made->size.x, made->size.y});
    // With nothing over the cloud, a single unclipped quad is enough.
    if (coveredBy.empty()) {
        gui.DrawTextureWithTexCoords(where, made->texture, {0, 0, 1, 1});
        return;
    }
    // Each part that can show is the same quad, clipped to that part.
    DrawUncovered(gui, where, coveredBy,
                  [&](Rect local) { gui.DrawTextureWithTexCoords(local, made->texture, {0, 0, 1, 1}); });
}

}  // namespace Menu

namespace Menu {

bool RoundButton(engine::Gui& gui, Rect rect, std::string_view colour, std::string_view symbolPicture,
                 std::string_view label) {
    engine::ButtonStyle style;
    // The label follows the button's size: a height of 190 gives letters of 57 pixels.
    style.text = engine::TextStyle::ButtonLabel(rect.height * 0.3f);
    const std::string face = "ui/button-" + std::string(colour) + "-round";
    if (const engine::Picture* picture = Find(face)) {
        style.look.picture = picture;
        style.look.scaleMode = engine::ScaleMode::ScaleToFit;
    } else {
        style.look.tint = {0.95f, 0.55f, 0.15f, 1};
    }
    // The click is kept and returned at the end, because the symbol has to be drawn after the face
    // to lie on top of it, also in the frame of the click.
    const bool clicked = gui.Button(rect, label, style);
    if (!symbolPicture.empty())
        Picture(gui, Inset(rect, rect.width * 0.24f), symbolPicture, engine::ScaleMode::ScaleToFit);
    return clicked;
}

}  // namespace Menu
