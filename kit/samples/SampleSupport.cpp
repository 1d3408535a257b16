/*
 * Helpers shared by the test scenes: switching scene, gliding a list, wrapping textures as
 * pictures, keeping a short log and placing buttons. A scene feeds text to SampleLog::Write and
 * passes its rectangle to Draw on each GUI pass, while TestLayout::Button turns a button number
 * into a position. ListGlide carries state from frame to frame, so its Update must run once per
 * frame.
 */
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
    // An empty world would otherwise make the remainder below divide by zero.
    if (world.SceneCount() == 0) return;
    world.LoadScene((world.ActiveSceneIndex() + 1) % world.SceneCount());
}

void ListGlide::Attach(engine::UiListView& list) {
    // The handler captures a raw this, so the glide must stay at one address for as long as the
    // list can call it.
    list.onWheel = [this](float wheelDelta) { velocity += wheelDelta * kWheelPixels; };
}

void ListGlide::Update(engine::UiListView& list) {
    const auto& touches = engine::Engine::Current().Input().Touches();
    const bool held = std::any_of(touches.begin(), touches.end(),
                                  [](const engine::Touch& t) { return t.phase != engine::TouchPhase::Ended; });
    // While a finger is down the list follows it; the speed it had when let go is the speed it glides on with.
    if (wasHeld) velocity = list.ScrollOffset() - lastOffset;
    if (!held) {
        list.SetScrollOffset(list.ScrollOffset() + velocity);
        // Damping follows the move: at 0.2, a speed of 50 scrolls 50, then 40, then 32 pixels.
        velocity -= damping * velocity;
    }
    wasHeld = held;
    // Read after the glide's own scroll, so the next difference holds only movement made between
    // updates.
    lastOffset = list.ScrollOffset();
}

const engine::Picture& TexturePictures::For(engine::TextureId texture, engine::Vec2 sizePixels) {
    // The first request creates the entry and later ones refill it; map nodes do not move, so
    // earlier references stay valid as textures are added.
    engine::Picture& picture = pictures[texture];
    picture.page = texture;
    picture.uv = {0, 0, 1, 1};
    picture.sizePixels = sizePixels.x > 0 && sizePixels.y > 0 ? sizePixels : engine::Vec2{1, 1};
    return picture;
}

void SampleLog::Write(std::string line) {
    // Logged before the move below, which gives the text away.
    spdlog::info("{}", line);
    lines.push_back(std::move(line));
    if (lines.size() > kKeptLines) lines.pop_front();
}

void SampleLog::Draw(engine::Gui& gui, const PagePainter& painter, engine::Rect rect, float linePixels) const {
    painter.Card(gui, rect);
    engine::TextStyle style = engine::TextStyle::Body(linePixels, {0.30f, 0.18f, 0.09f, 1});
    // A 150-pixel card with 28-pixel text gives 130 / 33.6, so 3 lines; at least one is drawn
    // however low the card is.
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
    // Index 3 is column 1, row 1, so x is 85 + 490 = 575 and y is 1030 + 145 = 1175.
    return {85 + column * (kWidth + 2 * kGap), kTop + row * (kHeight + kGap), kWidth, kHeight};
}

}  // namespace Kelvora::Quillmere::Samples
