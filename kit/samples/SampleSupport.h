#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "engine/Gui.h"
#include "engine/Math.h"
#include "kit/samples/PagePainter.h"

namespace Kelvora::Quillmere::Samples {

/// Loads the scene that follows the active one in build order, the first after the last.
void LoadNextScene();

/// A list scrolled by dragging it, which glides on after the finger lifts and loses `damping` of its speed
/// each frame.
struct Glide {
    float offsetPixels = 0;
    float velocity = 0;  // pixels a frame
    float damping = 0.2f;

    /// Speed a wheel turn adds, in pixels a frame per unit of InputEvent::wheelDelta.
    static constexpr float kWheelPixels = 500;

    /// Follows a drag that began inside `view` this frame, or a wheel turned over it, then glides; kept
    /// within `contentPixels`.
    void Update(engine::Rect view, float contentPixels);
    /// Brings the row at `index` of rows `rowPixels` high to the top, as far as the content allows.
    void ScrollTo(int index, float rowPixels, engine::Rect view, float contentPixels);

private:
    bool dragging = false;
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
