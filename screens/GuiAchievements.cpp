#include "screens/GuiAchievements.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Util.h"
#include "screens/MenuGui.h"
#include "screens/Paint.h"
#include "screens/Scenery.h"
#include "screens/Sounds.h"

namespace Menu {

using engine::Color;
using engine::Rect;
using engine::Util;

namespace {

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kRowCard{0.96f, 0.88f, 0.72f, 1};
constexpr Color kRowCardUnlocked{1.0f, 0.93f, 0.62f, 1};
constexpr float kRowShare = 0.13f;     // of the board's height, from one row's top to the next
constexpr float kIconShare = 0.1f;     // the medallion's side, of the board's height
constexpr float kPanelShare = 0.875f;  // of the board's height, the part the wooden board covers
/// The rows whose progress can be measured, and so show their percentage while locked.
constexpr std::array<int, 5> kMeasuredRows = {1, 2, 3, 5, 9};

float FontPixels(Util::FontSizeMode size) {
    return static_cast<float>(Util::getFontSize(size));
}

engine::TextStyle RowText(engine::FontFace face, float pixels, Color color) {
    engine::TextStyle style = engine::TextStyle::Body(pixels, color);
    style.face = face;
    style.vertical = engine::VerticalAlign::Middle;
    style.shrinkToFit = true;
    return style;
}

}  // namespace

void GuiAchievements::OnCreate() {
    MakeScreen();
    DrawGuiAtDepth(5);  // over the main menu
    achivementsInstance = meta::Achievements::getInstance();
}

void GuiAchievements::OnStart() {
    const float w = engine::Gui::ScreenWidth();
    const float h = engine::Gui::ScreenHeight();
    boardWidth = 0.95f * w;
    boardHeight = boardWidth * kBoardAspect;
    itemHeight = 0.1f * boardHeight;
    backgroundRect = {(w - boardWidth) / 2, (h - boardHeight) / 2, boardWidth, boardHeight};
    const engine::PlatformKind platform = engine::Engine::Current().GetPlatform().facts.platform;
    if (platform == engine::PlatformKind::Android) ScrollSpeed = h / 10;
    if (platform == engine::PlatformKind::IPhone) ScrollSpeed = h / 20;
}

Rect GuiAchievements::CloseButton() const {
    const Rect& b = backgroundRect;
    return {b.x + 0.83f * b.width, b.y + 0.02f * b.height, 0.15f * b.width, 0.12f * b.height};
}

void GuiAchievements::ScrollBy(float pixels) {
    yPosition = std::clamp(yPosition + pixels, LowestOffset(), 0.0f);
}

void GuiAchievements::Update() {
    engine::Engine& game = engine::Engine::Current();
    if (EscapeIsBack() && BackPressed()) {
        CloseThis();
        return;
    }
    const std::vector<engine::Touch>& touches = game.Input().Touches();
    if (touches.size() == 1 && touches.front().phase == engine::TouchPhase::Moved) {
        // The screen's y runs down, so a finger moving up (a negative step) carries the list up with it.
        LastPush = ScrollSpeed * touches.front().deltaPosition.y * game.Time().FrameSeconds();
        ScrollBy(LastPush);
    } else if (touches.empty() && LastPush != 0) {
        ScrollBy(LastPush);
        LastPush -= LastPush / 15;
        if (std::abs(LastPush) < 1) LastPush = 0;
    }
    if (game.Input().KeyHeld(engine::Key::Up)) ScrollBy(ScrollSpeed / 2);
    if (game.Input().KeyHeld(engine::Key::Down)) ScrollBy(-ScrollSpeed / 2);
}

void GuiAchievements::CloseThis() {
    if (MenuGui* menu = parentMenu.Get()) {
        menu->IsActive = true;
        menu->DisableButtons(true);
    }
    PlayClick();
    GetObject().Destroy();
}

void GuiAchievements::OnGui(engine::Gui& gui) {
    if (Paused) return;
    const Rect& b = backgroundRect;
    // The dimmed screen takes every press, so the menu behind is never pressed through it.
    engine::PanelLook dim;
    dim.tint = {0.05f, 0.03f, 0.02f, 0.62f};
    gui.Box({0, 0, engine::Gui::ScreenWidth(), engine::Gui::ScreenHeight()}, dim);

    // The board stands on the top of its rectangle, and its card ends just below the list, so that the list
    // never trails into an empty card; the space under it stays clear for the ad banner.
    DrawPanel(gui, {b.x, b.y, b.width, kPanelShare * b.height}, 0.16f * b.height);
    Title(gui, {b.x + 0.06f * b.width, b.y + 0.025f * b.height, 0.76f * b.width, 0.11f * b.height}, "Achievements", 96);
    const Rect close = CloseButton();
    Picture(gui, Inset(close, 6), "ui/icon-close", engine::ScaleMode::ScaleToFit);
    if (gui.InvisibleButton(close)) {
        CloseThis();
        return;
    }

    const Rect list{b.x + 0.08f * b.width, b.y + 0.2f * b.height, 0.9f * b.width, 0.64f * b.height};
    const meta::Achievements* tracker = achivementsInstance.Get();
    gui.BeginGroup(list);
    for (int i = 0; i < meta::Achievements::kCount; ++i) {
        const std::string_view key = meta::Achievements::AchivementKeys[static_cast<std::size_t>(i)];
        DrawRow(gui, i, tracker != nullptr ? tracker->GetAchivementStatus(key) : 0);
    }
    gui.EndGroup();
}

void GuiAchievements::DrawRow(engine::Gui& gui, int row, float percent) const {
    const float w = backgroundRect.width;
    const float h = backgroundRect.height;
    const float s = kIconShare * h;
    const float r = yPosition + h * static_cast<float>(row) * kRowShare;
    const float listWidth = 0.9f * w;
    if (r + kRowShare * h < 0 || r > 0.64f * h) return;  // outside the clipped list
    const auto index = static_cast<std::size_t>(row);
    const bool unlocked = percent == 100;
    // Text stays inside the well, short of its right edge, so that no word is cut by the clip.
    const float textWidth = std::min(0.8f * w, listWidth - 1.1f * s - 0.06f * w);

    RoundedRect(gui, {-0.02f * w, r, listWidth - 0.02f * w, s + 0.012f * h}, 0.03f * w,
                unlocked ? kRowCardUnlocked : kRowCard);

    gui.Label(
        {1.1f * s, r, textWidth, 0.08f * h}, meta::Achievements::AchivementNames[index],
        RowText(engine::FontFace::Display, FontPixels(Util::FontSizeMode::Medium), unlocked ? Color::Black() : kGrey));

    const engine::TextStyle description = RowText(engine::FontFace::Body, FontPixels(Util::FontSizeMode::Big), kGrey);
    std::string_view text;
    if (!unlocked) {
        if (std::find(kMeasuredRows.begin(), kMeasuredRows.end(), row) != kMeasuredRows.end()) {
            engine::TextStyle figure = description;
            figure.horizontal = engine::HorizontalAlign::Right;
            gui.Label({0.71f * w, r, 0.1f * w, s}, std::to_string(static_cast<int>(std::floor(percent))) + "%", figure);
        }
        gui.DrawTexture({0, r, s, s}, std::string(IconNames[index]) + "-locked", engine::ScaleMode::ScaleToFit);
        text = LockedLabels[index];
    } else {
        gui.DrawTexture({0, r, s, s}, IconNames[index], engine::ScaleMode::ScaleToFit);
        text = UnLockedLabels[index];
    }
    gui.Label({1.1f * s, r + 0.48f * s, textWidth, 0.05f * h}, text, description);
}

void ShowAchievements(MenuGui& menu) {
    meta::Achievements* tracker = meta::Achievements::getInstance();
    if (tracker == nullptr) {
        spdlog::warn("The achievements tracker is missing; the list cannot open");
        return;
    }
    engine::Ref<MenuGui> parent = menu;
    tracker->ShowAchivements([parent](engine::Object& list) {
        if (auto* screen = list.Get<GuiAchievements>()) screen->parentMenu = parent;
        if (MenuGui* m = parent.Get()) m->IsActive = false;
    });
}

void RegisterAchievementsList(engine::World& world) {
    world.RegisterTemplate(std::string(GuiAchievements::kTemplate),
                           [](engine::Object& object) { object.Add<GuiAchievements>(); });
}

}  // namespace Menu
