#pragma once

#include <string_view>

#include "engine/Gui.h"
#include "engine/Math.h"

namespace Kelvora::Quillmere::Samples {

/// What a button is for, which a painter turns into its colour.
enum class Tone : unsigned char { Go, Neutral, Info, Danger };

/// How the kit's test scenes, drawn in immediate mode, draw their parts. They lay themselves out and take
/// their clicks through it; the kit's own painter is plain, and a game hands in its own look. (The kit's
/// pages are UI documents and need no painter.)
class PagePainter {
public:
    virtual ~PagePainter() = default;
    /// The page's frame, with its title in a header band `headerPixels` high.
    virtual void Panel(engine::Gui& gui, engine::Rect frame, float headerPixels, std::string_view title) const;
    /// An inner card on a panel (a row, a well); drawn only, so buttons laid over it take their presses.
    virtual void Card(engine::Gui& gui, engine::Rect rect) const;
    /// True on the pass that completes a click.
    virtual bool Button(engine::Gui& gui, engine::Rect rect, std::string_view label, Tone tone) const;
    /// Running text, centred, wrapped and shrunk to fit.
    virtual void Text(engine::Gui& gui, engine::Rect rect, std::string_view text, float pixels) const;
    /// Display text, centred and shrunk to fit.
    virtual void Heading(engine::Gui& gui, engine::Rect rect, std::string_view text, float pixels) const;
};

/// The kit's plain painter.
const PagePainter& PlainPainter();

/// A whole texture over `rect`.
void DrawTexture(engine::Gui& gui, engine::Rect rect, engine::TextureId texture);

}  // namespace Kelvora::Quillmere::Samples
