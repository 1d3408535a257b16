/*
 * Runs an immediate-mode GUI in passes: between BeginPass and EndPass widget calls append draw
 * commands to a pending list, and buttons and boxes also register hit areas. EndPass hands the
 * commands over sorted by depth and keeps the areas. Presses and clicks are judged against the
 * areas of the previous finished pass, because a later widget may still cover the current one. A
 * button recognises its press by id, so widgets need a steady calling order from pass to pass.
 */
#include "engine/Gui.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace engine {

namespace {

// A label not shown for this many passes is forgotten; a text that changes every frame, a counter, leaves
// at most this many behind.
constexpr std::uint32_t kForgetAfterPasses = 64;

// Only narrows the search: LayOut still compares text, box and style, so a collision costs time,
// not a wrong label. The style is left out of the hash.
std::size_t HashOf(std::string_view text, Rect box) {
    std::size_t h = std::hash<std::string_view>{}(text);
    for (float f : {box.x, box.y, box.width, box.height}) h = h * 1'000'003u ^ std::hash<float>{}(f);
    return h;
}

}  // namespace

Gui::Gui(const Assets& assets, IFontMetrics& fonts) : assets(assets), fonts(fonts) {}

void Gui::BeginPass(const PointerFrame& frame, bool takenAbove) {
    pointer = frame;
    pending.Clear();
    pendingDepth.clear();
    regions.clear();
    countAtDepth.clear();
    groups.clear();
    callOrder = 0;
    depth = 0;
    // The sweep runs only every 64th pass, so a label can outlive the limit: one last shown in
    // pass 64 survives the sweep at 128, being exactly 64 old, and goes at 192.
    if (++passNumber % kForgetAfterPasses == 0) {
        std::erase_if(laidOut, [&](const LaidOutText& t) { return passNumber - t.lastPass > kForgetAfterPasses; });
    }
    color = Color::White();
    contentColor = Color::White();
    if (pointer.began) {
        // The id outlives this pass while the finger is held. A press on a box, on nothing or on a
        // layer above stores 0, which no region has, since indices start at 1.
        const Region* top = takenAbove ? nullptr : TopmostAt(pointer.position);
        pressedId = top != nullptr && top->pressable ? top->id : 0;
    }
}

void Gui::EndPass(DrawList& out) {
    if (!groups.empty()) {
        spdlog::error("A GUI pass ended with {} group(s) still open", groups.size());
        groups.clear();
    }
    // Components are called deepest first, so the calls mostly come in drawing order already.
    const bool inOrder = std::is_sorted(pendingDepth.begin(), pendingDepth.end(), std::greater<>());
    if (inOrder && out.commands.empty() && out.clips.empty() && out.text.empty()) {
        // Nothing to reorder and nothing in front: the pass's list becomes `out` whole, and `out`'s memory is
        // kept for the next pass.
        std::swap(out.commands, pending.commands);
        std::swap(out.clips, pending.clips);
        std::swap(out.text, pending.text);
    } else {
        std::vector<std::size_t>& orderOfDrawing = drawingOrder;
        orderOfDrawing.resize(pending.commands.size());
        std::iota(orderOfDrawing.begin(), orderOfDrawing.end(), 0);
        if (!inOrder) {
            std::sort(orderOfDrawing.begin(), orderOfDrawing.end(), [&](size_t a, size_t b) {
                return pendingDepth[a] != pendingDepth[b] ? pendingDepth[a] > pendingDepth[b] : a < b;
            });
        }
        auto clipBase = static_cast<std::int16_t>(out.clips.size());
        out.clips.insert(out.clips.end(), pending.clips.begin(), pending.clips.end());
        for (size_t i : orderOfDrawing) {
            const DrawCommand& command = pending.commands[i];
            std::int16_t clip = command.clip < 0 ? command.clip : static_cast<std::int16_t>(command.clip + clipBase);
            if (command.kind == DrawCommand::Kind::Text) {
                out.AddText(command.text, pending.TextOf(command.text), clip);
            } else {
                out.AddSprite(command.sprite, clip);
            }
        }
    }

    shown = regions;
    // Topmost first: the lowest depth leads, and within a depth the latest call, as it is drawn
    // last. TopmostAt relies on this to stop at its first hit.
    std::sort(shown.begin(), shown.end(), [](const Region& a, const Region& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.order > b.order;
    });
    // Cleared only now, after the widgets have run, because Clicked still needs the id in the pass
    // where the finger lifts.
    if (!pointer.held) pressedId = 0;
}

Rect Gui::ToScreen(Rect rect) const {
    // Group origins are stored in screen coordinates, so the innermost one is enough: a group at
    // 10 inside a group at 100 has origin 110.
    if (groups.empty()) return rect;
    return {rect.x + groups.back().origin.x, rect.y + groups.back().origin.y, rect.width, rect.height};
}

Vec2 Gui::OnWholePixel(Vec2 point) const {
    const Vec2 origin = groups.empty() ? Vec2{} : groups.back().origin;
    // The window's picture starts on a whole pixel, so a whole pixel is a whole number of window pixels from
    // the logical screen's corner. Nought rather than minus nought: the two draw alike, but the picture's key
    // would tell them apart.
    const auto snap = [](float screen, float scale) {
        // With a scale of 2 and no group, 10.3 becomes 20.6 pixels, rounds to 21 and returns as
        // 10.5. The scale must not be zero.
        const float pixels = std::round(screen * scale);
        return (pixels == 0 ? 0.0f : pixels) / scale;
    };
    return {snap(point.x + origin.x, windowScale.x) - origin.x, snap(point.y + origin.y, windowScale.y) - origin.y};
}

// Has to follow each append before depth changes: resize gives just the new commands the current
// depth, so pendingDepth stays parallel to the commands that EndPass sorts.
void Gui::Record() {
    pendingDepth.resize(pending.commands.size(), depth);
}

std::uint64_t Gui::Register(Rect screenRect, bool pressable) {
    auto counter =
        std::find_if(countAtDepth.begin(), countAtDepth.end(), [&](const auto& entry) { return entry.first == depth; });
    if (counter == countAtDepth.end()) counter = countAtDepth.insert(countAtDepth.end(), {depth, 0});
    // Counting per depth keeps ids steady when widgets come or go at another depth. The third area
    // at depth 2 gets 2 * 2^32 + 3, or 8589934595.
    std::uint32_t index = ++counter->second;
    std::uint64_t id = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(depth)) << 32) | index;
    Rect hit = groups.empty() ? screenRect : screenRect.Intersect(groups.back().clip);
    regions.push_back({hit, depth, callOrder++, id, pressable});
    return id;
}

const Gui::Region* Gui::TopmostAt(Vec2 point) const {
    for (const Region& region : shown) {
        if (region.hit.Contains(point)) return &region;
    }
    return nullptr;
}

// A click needs the press and the release on the same button, still topmost in the previous pass
// and still under the finger where it is now placed.
bool Gui::Clicked(std::uint64_t id, Rect screenRect) const {
    if (!pointer.ended || pressedId != id) return false;
    const Region* top = TopmostAt(pointer.position);
    return top != nullptr && top->id == id && screenRect.Contains(pointer.position);
}

void Gui::DrawPanel(Rect screenRect, const PanelLook& look, Color tint) {
    AppendPanel(pending, screenRect, look, Multiply(color, tint), Clip());
    Record();
}

void Gui::Label(Rect rect, std::string_view text, const TextStyle& style) {
    if (text.empty()) return;
    const TextBlock& block = LayOut(text, ToScreen(rect), style);
    AppendText(pending, block, style, Multiply(color, contentColor), Clip());
    Record();
}

bool Gui::Button(Rect rect, std::string_view label, const ButtonStyle& style) {
    Rect screenRect = ToScreen(rect);
    std::uint64_t id = Register(screenRect, true);
    bool held = pointer.held && pressedId == id && screenRect.Contains(pointer.position);
    // Only the picture shrinks; hit testing keeps the full rectangle, so a finger near the edge
    // does not lose the button.
    Rect drawn = held ? ScaleRect(screenRect, kPressedScale) : screenRect;
    DrawPanel(drawn, style.look, held ? kPressedShade : Color::White());
    if (!label.empty()) {
        const TextBlock& block = LayOut(label, drawn, style.text);
        Color tint = Multiply(Multiply(color, contentColor), held ? kPressedShade : Color::White());
        AppendText(pending, block, style.text, tint, Clip());
        Record();
    }
    return Clicked(id, screenRect);
}

const TextBlock& Gui::LayOut(std::string_view text, Rect box, const TextStyle& style) {
    const std::size_t hash = HashOf(text, box);
    LaidOutText* replaced = nullptr;
    for (LaidOutText& t : laidOut) {
        if (t.hash == hash && t.box == box && t.style == style && t.text == text) {
            t.lastPass = passNumber;
            return t.block;
        }
        // A label in the same place and style, not yet drawn in this pass, is the same label with a new text
        // (a clock's tick, a counter): it is laid out again in its own memory.
        if (replaced == nullptr && t.lastPass != passNumber && t.box == box && t.style == style) replaced = &t;
    }
    if (replaced == nullptr) replaced = &laidOut.emplace_back();
    replaced->hash = hash;
    replaced->text.assign(text);
    replaced->box = box;
    replaced->style = style;
    replaced->lastPass = passNumber;
    LayOutText(fonts, text, box, style, replaced->block);
    return replaced->block;
}

bool Gui::InvisibleButton(Rect rect) {
    Rect screenRect = ToScreen(rect);
    return Clicked(Register(screenRect, true), screenRect);
}

// Registered as not pressable: it takes the press from whatever lies below without ever reporting
// a click.
void Gui::Box(Rect rect, const PanelLook& look) {
    Rect screenRect = ToScreen(rect);
    Register(screenRect, false);
    DrawPanel(screenRect, look, Color::White());
}

void Gui::DrawTexture(Rect rect, const Picture& picture, ScaleMode mode) {
    AppendPicture(pending, ToScreen(rect), picture, mode, color, Clip());
    Record();
}

void Gui::DrawTexture(Rect rect, const Picture& picture, Insets border) {
    AppendNineSlice(pending, ToScreen(rect), picture, border, color, Clip());
    Record();
}

void Gui::DrawTexture(Rect rect, std::string_view pictureName, ScaleMode mode) {
    DrawTexture(rect, assets.GetPicture(pictureName), mode);
}

void Gui::DrawTextureWithTexCoords(Rect rect, TextureId page, Rect uv) {
    AppendQuad(pending, ToScreen(rect), page, uv, color, Clip());
    Record();
}

void Gui::BeginGroup(Rect rect) {
    Rect screenRect = ToScreen(rect);
    Rect clip = groups.empty() ? screenRect : screenRect.Intersect(groups.back().clip);
    pending.clips.push_back(clip);
    groups.push_back({{screenRect.x, screenRect.y}, clip, static_cast<std::int16_t>(pending.clips.size() - 1)});
}

void Gui::EndGroup() {
    if (groups.empty()) {
        spdlog::error("GUI EndGroup without a BeginGroup");
        return;
    }
    // The clip stays in the pending list, because commands already recorded refer to it by index.
    groups.pop_back();
}

// Answers from the last finished pass, so boxes and buttons count while labels and textures do
// not.
bool Gui::Claimed(Vec2 point) const {
    return TopmostAt(point) != nullptr;
}

}  // namespace engine
