#pragma once

#include <string>

#include "engine/Gui.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace Menu {

/// The free-ruby screen of the play scene: how long until the next free ruby, or a button that collects it
/// once due. The board stands still while it is open and plays on when it closes.
class Shop : public engine::Component {
public:
    static constexpr const char* kTag = "shop";
    static constexpr int kGuiDepth = 9;
    /// Seconds of play time for each free ruby.
    static constexpr float CountDownSeconds = 600;

    /// "mm:ss" left of a countdown standing at `elapsedSeconds`.
    static std::string TimeLeft(float elapsedSeconds);

    static engine::Rect Frame();
    static engine::Rect CollectButton();
    static engine::Rect CloseButton();

    void CollectFreeRuby();
    void CloseShop();

    /// What the last frame showed: the collect button, or the clock with its label.
    bool CollectShown() const { return collectActive; }
    bool ClockShown() const { return !collectActive; }
    const std::string& TimerText() const { return timerText; }

protected:
    void OnCreate() override;
    void Update() override;
    void OnGui(engine::Gui& gui) override;

private:
    void Refresh();

    bool collectActive = false;
    bool closed = false;
    std::string timerText;
};

/// Registers the free-ruby screen's template, which the board opens from its ruby booster.
void RegisterShop(engine::World& world, const std::string& templateName);

}  // namespace Menu
