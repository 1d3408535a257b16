/*
 * Draws panels, cards, buttons and text straight onto the Gui passed in, with a fixed palette. The
 * painter has no fields, so one instance can serve many callers. Panel draws its title through the
 * virtual Heading, so a painter that overrides Heading changes panel titles too.
 */
#include "kit/samples/PagePainter.h"

#include "engine/Engine.h"

namespace Kelvora::Quillmere::Samples {

using engine::Color;
using engine::Rect;

namespace {

constexpr Color kCream{0.99f, 0.94f, 0.82f, 1};
constexpr Color kWood{0.55f, 0.33f, 0.16f, 1};
constexpr Color kInk{0.30f, 0.18f, 0.09f, 1};

Color ToneColour(Tone tone) {
    switch (tone) {
        case Tone::Go:
            return {0.36f, 0.70f, 0.22f, 1};
        case Tone::Info:
            return {0.24f, 0.52f, 0.86f, 1};
        case Tone::Danger:
            return {0.82f, 0.26f, 0.20f, 1};
        case Tone::Neutral:
            // Neutral leaves the switch for the orange below, as would a value outside the enum,
            // so the function returns a colour for whatever it is given.
            break;
    }
    return {0.93f, 0.56f, 0.16f, 1};
}

engine::PanelLook Plain(Color tint) {
    engine::PanelLook look;
    look.tint = tint;
    return look;
}

}  // namespace

// The wood goes first and the cream over it, leaving a 24-pixel border at the sides and bottom. An
// 800 by 600 frame with a header of 100 gets a 752 by 476 inner box and a 560 by 80 title area
// with 55-pixel text. Frames need to be wider than 240 for the title to have room.
void PagePainter::Panel(engine::Gui& gui, Rect frame, float headerPixels, std::string_view title) const {
    gui.Box(frame, Plain(kWood));
    gui.Box({frame.x + 24, frame.y + headerPixels, frame.width - 48, frame.height - headerPixels - 24}, Plain(kCream));
    Heading(gui, {frame.x + 120, frame.y + 10, frame.width - 240, headerPixels - 20}, title, headerPixels * 0.55f);
}

void PagePainter::Card(engine::Gui& gui, Rect rect) const {
    // Drawn only: a card lies under its row's buttons and must not take their presses.
    const Color saved = gui.color;
    // Keeps the alpha already set on the gui, so a card fades along with whatever surrounds it.
    gui.color = {0.96f, 0.86f, 0.66f, saved.a};
    gui.DrawTextureWithTexCoords(rect, engine::kWhiteTexture, {0, 0, 1, 1});
    // Put back because the colour belongs to the gui and would otherwise tint what is drawn next.
    gui.color = saved;
}

bool PagePainter::Button(engine::Gui& gui, Rect rect, std::string_view label, Tone tone) const {
    engine::ButtonStyle style;
    style.look = Plain(ToneColour(tone));
    // The label scales with the button: a height of 60 gives 27-pixel text.
    style.text = engine::TextStyle::ButtonLabel(rect.height * 0.45f);
    return gui.Button(rect, label, style);
}

void PagePainter::Text(engine::Gui& gui, Rect rect, std::string_view text, float pixels) const {
    engine::TextStyle style = engine::TextStyle::Body(pixels, kInk);
    style.horizontal = engine::HorizontalAlign::Center;
    style.vertical = engine::VerticalAlign::Middle;
    style.wrap = true;
    style.shrinkToFit = true;
    gui.Label(rect, text, style);
}

void PagePainter::Heading(engine::Gui& gui, Rect rect, std::string_view text, float pixels) const {
    engine::TextStyle style = engine::TextStyle::Display(pixels, Color::White());
    style.horizontal = engine::HorizontalAlign::Center;
    style.vertical = engine::VerticalAlign::Middle;
    style.shrinkToFit = true;
    gui.Label(rect, text, style);
}

const PagePainter& PlainPainter() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const PagePainter painter;
    return painter;
}

void DrawTexture(engine::Gui& gui, Rect rect, engine::TextureId texture) {
    gui.DrawTextureWithTexCoords(rect, texture, {0, 0, 1, 1});
}

}  // namespace Kelvora::Quillmere::Samples
