#pragma once

#include "engine/Gui.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace Menu {

/// The rate prompt: a card over a gray veil asking for a rating in the store, with a rate button and a
/// close button. A rating stores "no" under its key, and the prompt never comes again; a close leaves the
/// key, so it comes again at the next due level.
class RateUs : public engine::Component {
public:
    static constexpr const char* RateSaveKey = "RateUs-1194";
    static constexpr const char* kTemplate = "RateUs";
    static constexpr int kGuiDepth = 0;
    /// The card's shape, height over width: the rate button sits in its lower right, the close button in its
    /// upper right corner.
    static constexpr float kCardAspect = 0.82f;

    /// Whether winning `levelNumber` asks for a rating: every fifteenth level from 15 on, and level 115,
    /// unless the player has rated already.
    static bool IsDue(int levelNumber);

    static engine::Rect Card();
    static engine::Rect RateButton();
    static engine::Rect CloseButton();

    void Rate();
    void Close();

protected:
    void OnCreate() override;
    void Update() override;
    void OnGui(engine::Gui& gui) override;
};

/// Registers the rate prompt's template, for the level-complete dialog and the main menu.
void RegisterRateUs(engine::World& world);

}  // namespace Menu
