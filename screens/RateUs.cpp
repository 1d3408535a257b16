/*
 * Shows a card that asks for a store rating and remembers when the player agrees. OnGui draws the
 * card and hands a click to Rate or Close; both destroy the object, but only Rate stores the
 * answer that IsDue reads. The prompt does not call IsDue itself, so whoever opens it has to ask
 * first.
 */
#include "screens/RateUs.h"

#include <spdlog/spdlog.h>

#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "kit/device/Device.h"
#include "screens/Paint.h"
#include "screens/Scenery.h"
#include "screens/Sounds.h"

namespace Menu {

using engine::Rect;

// The lower bound keeps level 0 out, since 0 % 15 is 0 too. Level 30 is due and level 40 is not;
// 115 needs a test of its own because 115 % 15 is 10.
bool RateUs::IsDue(int levelNumber) {
    const bool dueLevel = (levelNumber % 15 == 0 && levelNumber > 14) || levelNumber == 115;
    return dueLevel && engine::Engine::Current().Prefs().GetString(RateSaveKey, "") != "no";
}

// The two button rectangles are fractions of this one, so they move and scale with the card.
Rect RateUs::Card() {
    const float w = 0.8f * engine::kLogicalWidth;
    const float h = w * kCardAspect;
    return {0.1f * engine::kLogicalWidth, (engine::kLogicalHeight - h) / 2, w, h};
}

Rect RateUs::RateButton() {
    const Rect card = Card();
    return {card.x + 0.45f * card.width, card.y + 0.7f * card.height, 0.45f * card.width, 0.2f * card.height};
}

Rect RateUs::CloseButton() {
    const Rect card = Card();
    return {card.x + 0.85f * card.width, card.y, 0.15f * card.width, 0.15f * card.height};
}

void RateUs::OnCreate() {
    MakeScreen();
    DrawGuiAtDepth(kGuiDepth);
}

// The answer counts from the press: nothing here waits to learn whether a review was really left.
void RateUs::Rate() {
    PlayClick();
    // Stored without a save of its own: the next save of the preferences takes it along.
    engine::Engine::Current().Prefs().SetString(RateSaveKey, "no");
    spdlog::info("The player chose to rate the game");
    Kelvora::Quillmere::Device::DeviceManager::Device().OpenAppReview();
    GetObject().Destroy();
}

void RateUs::Close() {
    PlayClick();
    GetObject().Destroy();
}

// Going back counts as a close, so the key stays untouched.
void RateUs::Update() {
    if (EscapeIsBack() && BackPressed()) Close();
}

void RateUs::OnGui(engine::Gui& gui) {
    engine::PanelLook gray;
    gray.tint = {0.12f, 0.12f, 0.14f, 0.6f};
    gui.Box({0, 0, engine::kLogicalWidth, engine::kLogicalHeight}, gray);

    const Rect card = Card();
    constexpr float kHeader = 0.24f;
    DrawPanel(gui, card, kHeader * card.height);
    // The title stops short of the close button in the corner.
    Title(gui, {card.x + 0.08f * card.width, card.y + 0.04f * card.height, 0.76f * card.width, 0.16f * card.height},
          "Enjoying the game?", 84);
    const float starSide = 0.14f * card.width;
    // Five stars and four gaps take 5 * 0.14 + 4 * 0.02 = 0.78 of the card's width, which leaves
    // 0.11 on either side.
    const float starsLeft = card.x + (card.width - 5 * starSide - 4 * 0.02f * card.width) / 2;
    for (int i = 0; i < 5; ++i) {
        Picture(gui,
                {starsLeft + static_cast<float>(i) * (starSide + 0.02f * card.width), card.y + 0.29f * card.height,
                 starSide, starSide},
                "ui/star-full", engine::ScaleMode::ScaleToFit);
    }
    BodyText(gui, {card.x + 0.1f * card.width, card.y + 0.47f * card.height, 0.8f * card.width, 0.2f * card.height},
             "Tell us with a few stars in the store. It only takes a moment!", 46);
    Picture(gui, {card.x + 0.1f * card.width, card.y + 0.69f * card.height, 0.3f * card.width, 0.22f * card.height},
            "pieces/ruby", engine::ScaleMode::ScaleToFit);

    const bool rate = PictureButton(gui, RateButton(), "Rate", "green", 72);
    const bool closed = IconButton(gui, CloseButton(), "close");
    // Handled after all drawing, and at most one of the two, so the object is destroyed once.
    if (rate) {
        Rate();
    } else if (closed) {
        Close();
    }
}

void RegisterRateUs(engine::World& world) {
    world.RegisterTemplate(RateUs::kTemplate, [](engine::Object& o) { o.Add<RateUs>(); });
}

}  // namespace Menu
