#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/Gui.h"
#include "engine/Math.h"

namespace Menu {

// The screens' palette: warm wood round cream, dark warm ink, fat glossy buttons.
inline constexpr engine::Color kShadow{0.10f, 0.05f, 0.02f, 0.40f};
inline constexpr engine::Color kWoodOutline{0.33f, 0.18f, 0.07f, 1};
inline constexpr engine::Color kInk{0.36f, 0.22f, 0.12f, 1};
inline constexpr engine::Color kLink{0.66f, 0.32f, 0.10f, 1};
inline constexpr engine::Color kGreenOutline{0.12f, 0.34f, 0.07f, 1};
inline constexpr engine::Color kOrangeOutline{0.45f, 0.20f, 0.03f, 1};
inline constexpr engine::Color kBlueOutline{0.06f, 0.20f, 0.40f, 1};

engine::Rect Inset(engine::Rect r, float left, float top, float right, float bottom);
engine::Rect Inset(engine::Rect r, float all);
engine::Rect Moved(engine::Rect r, float dx, float dy);

/// A filled rectangle with rounded corners on the GUI, in `color`.
void RoundedRect(engine::Gui& gui, engine::Rect rect, float radius, engine::Color color);

/// A drawn wooden frame round a cream card, for when there is no panel picture; the card starts
/// `headerPixels` below the frame's top.
void DrawWoodenPanel(engine::Gui& gui, engine::Rect frame, float headerPixels);

/// The dark veil a dialog lays over the whole screen, which also keeps presses off the board behind; `shown`
/// from 0 (none yet) to 1 (full), so that it comes and goes with the dialog's board.
void DrawVeil(engine::Gui& gui, float shown);

/// The cream card inside a wooden panel drawn over `frame`.
engine::Rect PanelCard(engine::Rect frame, float headerPixels);

/// The wooden panel, nine-sliced from its picture when the assets have it.
void DrawPanel(engine::Gui& gui, engine::Rect frame, float headerPixels);

/// A fat glossy button of the picture `ui/button-<colour>` with a label; true when clicked.
bool PictureButton(engine::Gui& gui, engine::Rect rect, std::string_view label, std::string_view colour,
                   float labelPixels = 64);

/// A round icon button (`ui/icon-<name>`); true when clicked.
bool IconButton(engine::Gui& gui, engine::Rect rect, std::string_view icon);

/// Centred display text with a dark outline, shrunk to fit its box.
void Title(engine::Gui& gui, engine::Rect rect, std::string_view text, float pixels,
           engine::Color color = engine::Color::White());

/// Centred running text in ink, wrapped and shrunk to fit.
void BodyText(engine::Gui& gui, engine::Rect rect, std::string_view text, float pixels, engine::Color color = kInk);

/// A picture by name over `rect`, or nothing when the assets lack it.
void Picture(engine::Gui& gui, engine::Rect rect, std::string_view name,
             engine::ScaleMode mode = engine::ScaleMode::StretchToFill);

}  // namespace Menu

namespace Menu {

/// One round puff standing on a cloud's base; fractions of the cloud's width and height.
struct CloudPuff {
    float centreX = 0;  // from the cloud's centre
    float width = 0;
    float height = 0;
    bool operator==(const CloudPuff&) const = default;
};

/// How a cloud looks: its lit colour, its shaded underside and the puffs on its base.
struct CloudLook {
    engine::Color light{1, 1, 1, 0.92f};
    engine::Color shade{0.80f, 0.88f, 0.96f, 0.92f};
    std::array<CloudPuff, 3> puffs{CloudPuff{-0.14f, 0.36f, 0.6f}, CloudPuff{0.14f, 0.38f, 0.75f}};
    int puffCount = 2;
    bool operator==(const CloudLook&) const = default;
};

/// The looks a sky picks its clouds from: a plain white one, a tall sunlit heap and a thin lilac wisp.
const std::array<CloudLook, 3>& CloudLooks();

/// A soft cloud of puffs centred on `centre`, `width` pixels wide, drawn in its pieces.
void DrawCloud(engine::Gui& gui, engine::Vec2 centre, float width, float height, const CloudLook& look = {});

/// The parts of `area` outside every rectangle of `covers`, as rectangles that do not overlap.
std::vector<engine::Rect> Uncovered(engine::Rect area, std::span<const engine::Rect> covers);

/// Draws `draw(local)` once in a group over each part of `where` outside `covers`, `local` being `where` in the
/// part's own coordinates: what is drawn shows only outside the covers.
template <class Draw>
void DrawUncovered(engine::Gui& gui, engine::Rect where, std::span<const engine::Rect> covers, Draw&& draw) {
    for (const engine::Rect& part : Uncovered(where, covers)) {
        gui.BeginGroup(part);
        draw(engine::Rect{where.x - part.x, where.y - part.y, where.width, where.height});
        gui.EndGroup();
    }
}

/// Two rectangles that together lie inside the rounded rectangle `rect` of corner `radius` shrunk by `inset` on
/// each side: its middle from top to bottom and from side to side, without the corners.
std::array<engine::Rect, 2> RoundedCore(engine::Rect rect, float radius, float inset);

/// A cloud's pixels as one picture, premultiplied RGBA rows from the top; its top left corner lies `offset`
/// from the cloud's centre, one pixel a logical pixel.
struct CloudPixels {
    int width = 0;
    int height = 0;
    engine::Vec2 offset;
    std::vector<std::uint8_t> rgba;
};
CloudPixels PaintCloud(float width, float height, const CloudLook& look = {});

/// A cloud made once into a picture of its own, so that it is drawn as one quad rather than some thirty
/// overlapping pieces, each blended over the others. Without a host that makes pictures it is drawn in pieces.
class CloudPicture {
public:
    CloudPicture() = default;
    CloudPicture(const CloudPicture&) = delete;
    CloudPicture& operator=(const CloudPicture&) = delete;
    ~CloudPicture();

    /// Draws the cloud `width` by `height` centred on `centre`, making its picture the first time. Nothing of it
    /// is drawn inside `coveredBy`, rectangles that what is drawn over it covers wholly in opaque pixels: there
    /// it would show nowhere, but each frame it moves the window would draw again all that lies over it.
    void Draw(engine::Gui& gui, engine::Vec2 centre, float width, float height, const CloudLook& look = {},
              std::span<const engine::Rect> coveredBy = {});
    /// Lets the picture go.
    void Release();

    /// Drawn with its corner on a whole window pixel: it then looks the same wherever it stands, and in a frame
    /// that has not taken it on to the next pixel it draws what it drew in the last.
    bool onWholePixels = false;

private:
    struct Made {
        engine::ITextureFactory* factory = nullptr;
        engine::TextureId texture = 0;
        engine::Vec2 offset;
        engine::Vec2 size;
    };
    std::optional<Made> made;
    bool tried = false;
    float width = 0;
    float height = 0;
    CloudLook look;
};

}  // namespace Menu

namespace Menu {

/// A round button face (`ui/button-<colour>-round`) with a symbol picture or a short label on it.
bool RoundButton(engine::Gui& gui, engine::Rect rect, std::string_view colour, std::string_view symbolPicture,
                 std::string_view label = {});

}  // namespace Menu
