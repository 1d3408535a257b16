#include "kit/samples/SampleSupport.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/Engine.h"

namespace Kelvora::Quillmere::Samples {

namespace {
constexpr std::size_t kKeptLines = 40;

engine::Rect Inset(engine::Rect r) {
    return {r.x + 10, r.y, r.width - 20, r.height};
}
}  // namespace

void LoadNextScene() {
    engine::World& world = engine::Engine::Current().Objects();
    if (world.SceneCount() == 0) return;
    world.LoadScene((world.ActiveSceneIndex() + 1) % world.SceneCount());
}

void Glide::Update(engine::Rect view, float contentPixels) {
    float dragged = 0;
    for (const engine::Touch& touch : engine::Engine::Current().Input().Touches()) {
        if (touch.fingerId != 0) continue;
        if (touch.phase == engine::TouchPhase::Began) dragging = view.Contains(touch.position);
        if (!dragging) continue;
        if (touch.phase == engine::TouchPhase::Moved) dragged -= touch.deltaPosition.y;
        if (touch.phase == engine::TouchPhase::Ended) dragging = false;
    }
    // A turn over the list speeds the glide up; it goes on after the wheel stops, as a flick does.
    for (const engine::InputState::WheelTurn& turn : engine::Engine::Current().Input().WheelTurns()) {
        if (view.Contains(turn.position)) velocity += turn.delta * kWheelPixels;
    }
    if (dragging || dragged != 0) {
        // The list follows the finger; the speed it had when let go is the speed it glides on with.
        velocity = dragged;
        offsetPixels += dragged;
    } else {
        offsetPixels += velocity;
        velocity -= damping * velocity;
    }
    const float most = std::max(0.0f, contentPixels - view.height);
    offsetPixels = std::clamp(offsetPixels, 0.0f, most);
}

void Glide::ScrollTo(int index, float rowPixels, engine::Rect view, float contentPixels) {
    offsetPixels = std::clamp(static_cast<float>(index) * rowPixels, 0.0f, std::max(0.0f, contentPixels - view.height));
}

void SampleLog::Write(std::string line) {
    spdlog::info("{}", line);
    lines.push_back(std::move(line));
    if (lines.size() > kKeptLines) lines.pop_front();
}

void SampleLog::Draw(engine::Gui& gui, const PagePainter& painter, engine::Rect rect, float linePixels) const {
    painter.Card(gui, rect);
    engine::TextStyle style = engine::TextStyle::Body(linePixels, {0.30f, 0.18f, 0.09f, 1});
    const auto fits = static_cast<std::size_t>(std::max(1.0f, (rect.height - 20) / (linePixels * 1.2f)));
    const std::size_t first = lines.size() > fits ? lines.size() - fits : 0;
    // A long line (a whole waterfall) is cut at the card's edge rather than run over it.
    gui.BeginGroup(Inset(rect));
    float y = 10;
    for (std::size_t i = first; i < lines.size(); ++i) {
        gui.Label({10, y, rect.width - 40, linePixels * 1.2f}, lines[i], style);
        y += linePixels * 1.2f;
    }
    gui.EndGroup();
}

std::string_view TrueFalse(bool value) {
    return value ? "True" : "False";
}

bool TintedButton(engine::Gui& gui, const PagePainter& painter, engine::Rect rect, std::string_view label,
                  engine::Color tint, Tone tone) {
    const engine::Color saved = gui.color;
    gui.color = tint;
    const bool pressed = painter.Button(gui, rect, label, tone);
    gui.color = saved;
    return pressed;
}

}  // namespace Kelvora::Quillmere::Samples

namespace Kelvora::Quillmere::Samples {

engine::Rect TestLayout::Button(int index) {
    constexpr float kTop = 1030;
    constexpr float kWidth = 450;
    constexpr float kHeight = 125;
    constexpr float kGap = 20;
    const float column = static_cast<float>(index % 2);
    const float row = static_cast<float>(index / 2);
    return {85 + column * (kWidth + 2 * kGap), kTop + row * (kHeight + kGap), kWidth, kHeight};
}

}  // namespace Kelvora::Quillmere::Samples
