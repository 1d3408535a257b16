#include "app/LoadingScene.h"

#include <spdlog/spdlog.h>

namespace app {

using engine::Color;
using engine::InputEvent;
using engine::Rect;

namespace {
constexpr Color kWood{0.42f, 0.26f, 0.14f, 1};
constexpr Color kCream{0.99f, 0.94f, 0.82f, 1};
constexpr Color kInk{0.30f, 0.18f, 0.10f, 1};
constexpr Color kButtonGreen{0.36f, 0.72f, 0.25f, 1};
constexpr Color kButtonPressed{0.27f, 0.56f, 0.19f, 1};
constexpr Rect kPanel{90, 560, 900, 860};
}  // namespace

LoadingScene::LoadingScene(engine::Engine& engineIn) : engine(engineIn) {
    std::string error;
    if (!assets.Load(*engine.GetPlatform().resources, error))
        spdlog::error("The start-up screen has no pictures: {}", error);
    spdlog::info("Scene loaded: Loading");
}

void LoadingScene::Step(const engine::InputEvents& events) {
    for (const InputEvent& e : events) {
        if (e.pointerId != 0 && e.type != InputEvent::Type::PointerDown && e.type != InputEvent::Type::PointerUp)
            continue;
        if (e.type == InputEvent::Type::PointerDown) {
            pressedOnButton = kButton.Contains(e.position);
            changed = true;
        } else if (e.type == InputEvent::Type::PointerUp) {
            if (pressedOnButton && kButton.Contains(e.position)) {
                accepted = true;
                spdlog::info("Terms accepted");
                if (const engine::Clip* pop = assets.FindClip("effects/pop")) {
                    engine.GetPlatform().audio->Play(pop->id, 1.0f, false);
                }
            }
            pressedOnButton = false;
            changed = true;
        }
    }
}

void LoadingScene::Sprite(engine::DrawList& list, std::string_view picture, Rect box, Color tint) const {
    engine::DrawSprite sprite;
    if (const engine::Picture* p = assets.FindPicture(picture)) {
        sprite.texture = p->page;
        sprite.uv = p->Frame(0, 0);
    }
    sprite.center = box.Center();
    sprite.size = {box.width, box.height};
    sprite.tint = tint;
    list.AddSprite(sprite);
}

void LoadingScene::CentredText(engine::DrawList& list, engine::FontFace face, float pixelSize, float top,
                               std::string_view text, Color color, float outlinePixels) const {
    engine::IFontMetrics& fonts = *engine.GetPlatform().fonts;
    engine::DrawText line;
    line.face = face;
    line.pixelSize = pixelSize;
    line.origin = {(engine::kLogicalWidth - fonts.Width(face, pixelSize, text)) / 2, top};
    line.color = color;
    line.outlinePixels = outlinePixels;
    line.outlineColor = kInk;
    list.AddText(line, text);
}

void LoadingScene::Draw(engine::DrawList& list) {
    list.clearColor = kWood;
    // Fruit scattered over the backdrop; plain tinted squares until the pieces are baked.
    const std::pair<const char*, Color> fruit[] = {{"pieces/red", {0.9f, 0.2f, 0.2f, 1}},
                                                   {"pieces/yellow", {0.95f, 0.8f, 0.2f, 1}},
                                                   {"pieces/green", {0.4f, 0.8f, 0.3f, 1}},
                                                   {"pieces/blue", {0.3f, 0.5f, 0.9f, 1}},
                                                   {"pieces/orange", {0.95f, 0.55f, 0.15f, 1}}};
    float x = 110;
    for (const auto& [name, tint] : fruit) {
        bool baked = assets.FindPicture(name) != nullptr;
        Sprite(list, name, {x, 300, 160, 160}, baked ? Color::White() : tint);
        x += 180;
    }
    Sprite(list, "ui/panel", kPanel, assets.FindPicture("ui/panel") != nullptr ? Color::White() : kCream);
    CentredText(list, engine::FontFace::Display, 88, 640, "Welcome!", Color::White(), 6);
    CentredText(list, engine::FontFace::Body, 44, 820, "Before you play, please read and", kInk);
    CentredText(list, engine::FontFace::Body, 44, 880, "accept our terms of use.", kInk);
    Rect button = kButton;
    Color buttonTint = pressedOnButton ? kButtonPressed : kButtonGreen;
    bool bakedButton = assets.FindPicture("ui/button") != nullptr;
    Sprite(list, "ui/button", button, bakedButton ? Color::White() : buttonTint);
    CentredText(list, engine::FontFace::Display, 64, button.y + 36, accepted ? "Thanks!" : "Accept", Color::White(), 4);
    changed = false;
}

}  // namespace app
