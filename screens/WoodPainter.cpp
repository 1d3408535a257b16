/*
 * Draws the sample pages' panels, cards, buttons and text with the menu's own paint helpers,
 * through one shared painter object.
 */
#include "screens/WoodPainter.h"

#include <algorithm>

#include "screens/Paint.h"

namespace Menu {

using Kelvora::Quillmere::Samples::PagePainter;
using Kelvora::Quillmere::Samples::Tone;

namespace {

std::string_view Colour(Tone tone) {
    switch (tone) {
        case Tone::Go:
            return "green";
        case Tone::Info:
            return "blue";
        case Tone::Danger:
            return "red";
        case Tone::Neutral:
            break;
    }
    // Neutral ends up here, as would a value outside the enum.
    return "orange";
}

class Wood final : public PagePainter {
public:
    void Panel(engine::Gui& gui, engine::Rect frame, float headerPixels, std::string_view title) const override {
        DrawPanel(gui, frame, headerPixels);
        Title(gui, {frame.x + 150, frame.y + 12, frame.width - 300, headerPixels - 24}, title, headerPixels * 0.6f);
    }
    void Card(engine::Gui& gui, engine::Rect rect) const override {
        // Painted from back to front: the shadow six pixels lower, the darker rim, then the light
        // face six pixels in.
        RoundedRect(gui, Moved(rect, 0, 6), 26, kShadow);
        RoundedRect(gui, rect, 26, {0.96f, 0.86f, 0.66f, 1});
        RoundedRect(gui, Inset(rect, 6), 22, {1.0f, 0.95f, 0.84f, 1});
    }
    bool Button(engine::Gui& gui, engine::Rect rect, std::string_view label, Tone tone) const override {
        // A long label is set smaller rather than run over the button's ends.
        const float fitPixels = rect.width * 1.75f / static_cast<float>(std::max<std::size_t>(label.size(), 1));
        return PictureButton(gui, rect, label, Colour(tone), std::min(rect.height * 0.42f, fitPixels));
    }
    void Text(engine::Gui& gui, engine::Rect rect, std::string_view text, float pixels) const override {
        BodyText(gui, rect, text, pixels);
    }
    void Heading(engine::Gui& gui, engine::Rect rect, std::string_view text, float pixels) const override {
        Title(gui, rect, text, pixels);
    }
};

}  // namespace

const PagePainter& WoodPainter() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const Wood painter;
    return painter;
}

}  // namespace Menu
