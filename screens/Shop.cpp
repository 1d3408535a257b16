/*
 * Shows the free-ruby dialog and pays out one ruby when enough play time has gathered. That time
 * is read from LevelFactory's RubyCountDown, which despite its name is treated here as seconds
 * elapsed, counting up towards 600. Refresh turns it into collectActive and timerText, at creation
 * and then from Update; OnGui draws from those two and passes presses on to CollectFreeRuby or
 * CloseShop.
 */
#include "screens/Shop.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "board/GameManager.h"
#include "engine/Engine.h"
#include "levels/LevelFactory.h"
#include "meta/SoundManager.h"
#include "screens/Paint.h"
#include "screens/Scenery.h"
#include "screens/Sounds.h"

namespace Menu {

using engine::Rect;
using levels::LevelFactory;

namespace {

std::string TwoDigits(int value) {
    return (value <= 9 ? "0" : "") + std::to_string(value);
}

}  // namespace

// Both parts round down: 125.5 seconds elapsed leave 474.5, shown as 07:54, and 0 gives 10:00.
// Past 600 the parts would turn negative, so the callers here pass at most 600.
std::string Shop::TimeLeft(float elapsedSeconds) {
    const float left = CountDownSeconds - elapsedSeconds;
    const auto minutes = static_cast<int>(std::floor(left / 60));
    const auto seconds = static_cast<int>(std::floor(std::fmod(left, 60.0f)));
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

Rect Shop::Frame() {
    constexpr float kWidth = 900;
    constexpr float kHeight = 1080;
    // Centred in the screen above the banner's strip.
    constexpr float kBannerPixels = 170;
    // Taking the strip off the height before halving puts the panel 85 pixels above the screen's
    // true middle.
    return {(engine::kLogicalWidth - kWidth) / 2, (engine::kLogicalHeight - kBannerPixels - kHeight) / 2, kWidth,
            kHeight};
}

Rect Shop::CollectButton() {
    const Rect frame = Frame();
    return {frame.x + (frame.width - 520) / 2, frame.y + frame.height - 270, 520, 180};
}

Rect Shop::CloseButton() {
    const Rect frame = Frame();
    return {frame.x + frame.width - 150, frame.y + 20, 130, 130};
}

void Shop::OnCreate() {
    MakeScreen();
    DrawGuiAtDepth(kGuiDepth);
    GetObject().SetTag(kTag);
    // Filled in here so that drawing before the first Update already has the right state and text.
    Refresh();
}

void Shop::Refresh() {
    const float elapsed = LevelFactory::Get().RubyCountDown;
    // Strictly more than 600 is needed: at exactly 600 the clock still reads 00:00 and no button
    // shows.
    collectActive = elapsed > CountDownSeconds;
    if (!collectActive) timerText = TimeLeft(elapsed);
}

void Shop::Update() {
    if (EscapeIsBack() && BackPressed()) {
        CloseShop();
        return;
    }
    Refresh();
}

void Shop::CollectFreeRuby() {
    LevelFactory& progress = LevelFactory::Get();
    // The surplus play time is not kept: the next ruby is ten minutes away again.
    if (progress.RubyCountDown <= CountDownSeconds) return;
    if (meta::SoundManager* sound = meta::SoundManager::current()) sound->PlayRubyCreateSound();
    progress.RubyCount += 1;
    progress.RubyCountDown = 0;
    progress.SaveData();
    // Set here rather than left to the next Update, so that a GUI pass before it shows the clock
    // and not the Collect button again.
    collectActive = false;
    timerText = TimeLeft(0);
    spdlog::info("A free ruby collected; {} rubies", progress.RubyCount);
}

void Shop::CloseShop() {
    // Escape and the close button both lead here; the flag keeps a second call from clicking and
    // destroying again.
    if (closed) return;
    closed = true;
    PlayClick();
    // An Init status alone becomes Ready; a board in another state is left as it is.
    if (board::GameManager* manager = board::GameManager::getInstance();
        manager && manager->GameStatus == board::GameManager::Status::Init) {
        manager->GameStatus = board::GameManager::Status::Ready;
    }
    GetObject().Destroy();
}

void Shop::OnGui(engine::Gui& gui) {
    engine::PanelLook veil;
    veil.tint = {0, 0, 0, 0.5f};
    gui.Box({0, 0, engine::kLogicalWidth, engine::kLogicalHeight}, veil);

    const Rect frame = Frame();
    constexpr float kHeader = 190;
    DrawPanel(gui, frame, kHeader);
    Title(gui, {frame.x + 150, frame.y + 25, frame.width - 300, kHeader - 50}, "Free Ruby", 100);
    const bool close = IconButton(gui, CloseButton(), "close");

    Picture(gui, {frame.x + (frame.width - 300) / 2, frame.y + kHeader + 50, 300, 300}, "pieces/ruby",
            engine::ScaleMode::ScaleToFit);
    const auto rubies = LevelFactory::Get().RubyCount;
    BodyText(gui, {frame.x + 80, frame.y + kHeader + 370, frame.width - 160, 90},
             "You have " + std::to_string(rubies) + (rubies == 1 ? " ruby" : " rubies"), 54);

    // Presses are acted on after the drawing, since the handlers change or destroy what is being
    // drawn; close wins over collect.
    bool collect = false;
    if (collectActive) {
        BodyText(gui, {frame.x + 80, frame.y + kHeader + 470, frame.width - 160, 110}, "Your free ruby is ready!", 56);
        collect = PictureButton(gui, CollectButton(), "Collect", "green", 84);
    } else {
        BodyText(gui, {frame.x + 80, frame.y + kHeader + 470, frame.width - 160, 110},
                 "One ruby free for every ten minutes you play. The next one comes in:", 46);
        const Rect clock = CollectButton();
        Picture(gui, {clock.x + 20, clock.y + 10, clock.height - 20, clock.height - 20}, "ui/clock",
                engine::ScaleMode::ScaleToFit);
        Title(gui, Inset(clock, clock.height + 10, 10, 10, 10), timerText, 110);
    }
    if (close) {
        CloseShop();
    } else if (collect) {
        CollectFreeRuby();
    }
}

void RegisterShop(engine::World& world, const std::string& templateName) {
    world.RegisterTemplate(templateName, [](engine::Object& o) { o.Add<Shop>(); });
}

}  // namespace Menu
