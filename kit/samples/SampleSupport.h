#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "engine/Gui.h"
#include "engine/Math.h"
#include "engine/UiElement.h"
#include "kit/samples/PagePainter.h"

namespace Kelvora::Quillmere::Samples {

/// Loads the scene that follows the active one in build order, the first after the last.
void LoadNextScene();

/// A list view that glides: a wheel turn over it adds speed, and a drag that lets go keeps the finger's
/// speed; either way the list loses `damping` of its speed each frame.
struct ListGlide {
    float velocity = 0;  // pixels a frame
    float damping = 0.2f;

    /// Speed a wheel turn adds, in pixels a frame per unit of InputEvent::wheelDelta.
    static constexpr float kWheelPixels = 500;

    /// Takes the list's wheel turns.
    void Attach(engine::UiListView& list);
    /// Once a frame, before the list handles the pointer.
    void Update(engine::UiListView& list);

private:
    float lastOffset = 0;
    bool wasHeld = false;
};

/// Downloaded textures as pictures that elements can show, kept while their owner lives.
class TexturePictures {
public:
    const engine::Picture& For(engine::TextureId texture, engine::Vec2 sizePixels);

private:
    std::map<engine::TextureId, engine::Picture> pictures;
};

/// The debug lines of a test scene: written to the log, and the latest kept for the screen.
class SampleLog {
public:
    void Write(std::string line);
    void Draw(engine::Gui& gui, const PagePainter& painter, engine::Rect rect, float linePixels) const;
    const std::deque<std::string>& Lines() const { return lines; }

private:
    std::deque<std::string> lines;
};

std::string_view TrueFalse(bool value);

/// A button drawn under a tint (its state's colour, or grey while it is off); the GUI's colour is kept.
bool TintedButton(engine::Gui& gui, const PagePainter& painter, engine::Rect rect, std::string_view label,
                  engine::Color tint, Tone tone);

}  // namespace Kelvora::Quillmere::Samples

namespace Kelvora::Quillmere::Samples {

/// The layout that the test scenes share: a title, a status line, a log and two columns of buttons.
struct TestLayout {
    static constexpr engine::Rect kFrame{30, 40, 1020, 1700};
    static constexpr engine::Rect kStatus{80, 200, 920, 90};
    static constexpr engine::Rect kLog{70, 300, 940, 700};
    /// The button at `index`, two a row from the top of the button area down.
    static engine::Rect Button(int index);
};

}  // namespace Kelvora::Quillmere::Samples
