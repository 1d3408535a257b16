#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Assets.h"
#include "engine/DrawList.h"
#include "engine/Math.h"
#include "engine/Platform.h"
#include "engine/TextLayout.h"
#include "engine/UiPaint.h"
#include "engine/UiPointer.h"

namespace engine {

struct ButtonStyle {
    PanelLook look;  // the fat glossy button; a pressed button is drawn darker and slightly smaller
    TextStyle text = TextStyle::ButtonLabel();
};

/// The immediate-mode GUI: every component that draws on it calls it once per GUI pass, in logical screen
/// pixels (y down), and learns from the same calls whether its buttons were clicked.
///
/// Depth. Each call takes the current `depth`; a lower depth is drawn on top. Commands of one pass are sorted
/// by depth when the pass ends, and keep their call order within a depth.
///
/// Clicks. A press belongs to the topmost control under it as the previous pass laid the screen out (what
/// the player saw when touching), so a button under another button or under a Box never fires. A click is a
/// press and a release both inside the same button. Controls are known from pass to pass by their depth and
/// their call order within that depth, so a pressed button must keep its place among its depth's calls.
class Gui {
public:
    Gui(const Assets& assets, IFontMetrics& fonts);

    /// `takenAbove`: a page drawn over the GUI has this press, so no control of this pass gets it.
    void BeginPass(const PointerFrame& pointer, bool takenAbove = false);
    /// Appends the pass's commands, sorted by depth, after what `out` already holds.
    void EndPass(DrawList& out);

    static constexpr float ScreenWidth() { return static_cast<float>(kLogicalWidth); }
    static constexpr float ScreenHeight() { return static_cast<float>(kLogicalHeight); }

    /// Set by each component before its calls; it holds until changed and is 0 when a pass begins.
    int depth = 0;
    Color color = Color::White();         // tints everything drawn, alpha included
    Color contentColor = Color::White();  // tints text on top of `color`

    void Label(Rect rect, std::string_view text, const TextStyle& style);
    /// True on the pass that sees the release of a press that began on it. An empty label draws no text.
    bool Button(Rect rect, std::string_view label, const ButtonStyle& style);
    /// A button with nothing drawn, laid over a picture that shows it.
    bool InvisibleButton(Rect rect);
    /// A panel that also takes every press that lands on it, so nothing behind it can be pressed.
    void Box(Rect rect, const PanelLook& look);

    void DrawTexture(Rect rect, const Picture& picture, ScaleMode mode = ScaleMode::StretchToFill);
    /// Nine-sliced: the border keeps its pixel size whatever the rectangle's.
    void DrawTexture(Rect rect, const Picture& picture, Insets border);
    void DrawTexture(Rect rect, std::string_view pictureName, ScaleMode mode = ScaleMode::StretchToFill);
    /// `uv` in page coordinates, as Picture::Frame and Picture::Window give them.
    void DrawTextureWithTexCoords(Rect rect, TextureId page, Rect uv);

    /// Window pixels per logical pixel, across and down, as the host fits the logical screen into the window;
    /// the engine sets it from the machine's facts.
    Vec2 windowScale{1, 1};
    /// The point nearest `point`, in the current group, that lies on a whole window pixel. A picture drawn from
    /// there covers the same pixels in the same way wherever it stands, and one that has moved by less than a
    /// pixel since the last frame draws what it drew then.
    Vec2 OnWholePixel(Vec2 point) const;

    /// Rectangles inside a group are relative to its corner, and drawing and presses are clipped to it.
    void BeginGroup(Rect rect);
    void EndGroup();

    /// Whether a control or box of the last finished pass covers the point, so the touch is not the world's.
    bool Claimed(Vec2 point) const;

private:
    struct Region {
        Rect hit;  // screen rectangle, already clipped
        /// Set by each component before its calls; it holds until changed and is 0 when a pass begins.
        int depth = 0;
        std::uint32_t order = 0;  // call order in its pass: later is on top within a depth
        std::uint64_t id = 0;
        bool pressable = false;
    };
    /// A label laid out on an earlier pass. Most text stays the same from frame to frame, so it is laid out
    /// once and not again, nor allocated again, while it is shown.
    struct LaidOutText {
        std::size_t hash = 0;
        std::string text;
        Rect box;
        TextStyle style;
        TextBlock block;
        std::uint32_t lastPass = 0;
    };
    struct Group {
        Vec2 origin;
        Rect clip;
        std::int16_t clipIndex = -1;
    };

    Rect ToScreen(Rect rect) const;
    std::int16_t Clip() const { return groups.empty() ? -1 : groups.back().clipIndex; }
    void Record();
    /// Takes the next id at the current depth and notes the control for the next pass's presses.
    std::uint64_t Register(Rect screenRect, bool pressable);
    const Region* TopmostAt(Vec2 point) const;
    bool Clicked(std::uint64_t id, Rect screenRect) const;
    void DrawPanel(Rect screenRect, const PanelLook& look, Color tint);
    const TextBlock& LayOut(std::string_view text, Rect box, const TextStyle& style);

    const Assets& assets;
    IFontMetrics& fonts;
    PointerFrame pointer;
    std::vector<Group> groups;
    DrawList pending;
    std::vector<int> pendingDepth;  // one a command of `pending`
    std::vector<Region> regions;    // this pass, in call order
    std::vector<Region> shown;      // the last finished pass, topmost first
    std::vector<std::pair<int, std::uint32_t>> countAtDepth;
    std::uint32_t callOrder = 0;
    std::uint64_t pressedId = 0;            // 0: none
    std::vector<std::size_t> drawingOrder;  // of `pending`, kept to spare an allocation each pass
    std::vector<LaidOutText> laidOut;
    std::uint32_t passNumber = 0;
};

}  // namespace engine
