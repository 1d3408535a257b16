/*
 * Connects play events from the board, the creatures and the progress store to the achievements
 * tracker, and creates that tracker in a world. The hooks hold no tracker pointer: Tell asks for
 * the current instance at the moment of the event. AddAchievements places and configures the
 * tracker but does not initialize it, which remains a separate call.
 */
#include "app/AchievementWiring.h"

#include <string>

#include "board/BoardHooks.h"
#include "creatures/Hooks.h"
#include "engine/Engine.h"
#include "levels/LevelFactory.h"
#include "screens/GuiAchievements.h"

namespace app {

namespace {

using meta::Achievements;

/// Calls `event` on the live tracker; before start-up has placed one, the event is not counted.
template <class... Args>
void Tell(void (Achievements::*event)(Args...), Args... args) {
    // Args is deduced from both the method's signature and the values passed, so their types must
    // match exactly: an int for OnComboCreate, a bool for OnIceCrash.
    if (Achievements* tracker = Achievements::getInstance()) (tracker->*event)(args...);
}

// Plain assignments, so wiring again replaces the hooks and an event is not counted twice.
void WireHooks() {
    board::AchievementHooks& board = board::Hooks().achievements;
    board.OnLevelLoading = [] { Tell(&Achievements::OnLevelLoad); };
    board.OnRubyCreate = [] { Tell(&Achievements::OnRubyCreate); };
    board.OnJuiceCreate = [] { Tell(&Achievements::OnJuiceCreate); };
    board.OnJugCreate = [] { Tell(&Achievements::OnJugCreate); };
    board.OnBoostUse = [] { Tell(&Achievements::OnBoostUse); };
    board.OnComboCreate = [](int comboCount) { Tell(&Achievements::OnComboCreate, comboCount); };
    board.OnIceCrash = [](bool angry) { Tell(&Achievements::OnIceCrash, angry); };
    creatures::Hooks().OnGhostBust = [] { Tell(&Achievements::OnGhostBust); };
    levels::LevelFactory::Get().SaveToCloud = [] { Tell(&Achievements::SaveToCloud); };
}

}  // namespace

meta::Achievements& AddAchievements(engine::World& world) {
    WireHooks();
    Menu::RegisterAchievementsList(world);
    engine::Object& object = world.Create("Achievements");
    auto& tracker = object.Add<Achievements>();
    tracker.listTemplate = std::string(Menu::GuiAchievements::kTemplate);
    tracker.AchivementsUnlocked.assign(Menu::GuiAchievements::IconNames.begin(),
                                       Menu::GuiAchievements::IconNames.end());
    // Decided by the platform alone: true for IPhone, false otherwise.
    tracker.EnableGameCircle = engine::Engine::Current().GetPlatform().facts.platform == engine::PlatformKind::IPhone;
    return tracker;
}

// Does nothing when no tracker has been placed.
void InitializeAchievements() {
    if (Achievements* tracker = Achievements::getInstance()) tracker->Initialize();
}

}  // namespace app
