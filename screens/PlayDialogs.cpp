/*
 * Ties the template names held in a default DialogTemplates to the components that make up the
 * dialogs. Each lambda adds one component to the object handed to it, while the shop goes through
 * RegisterShop under its name from the same set.
 */
#include "screens/PlayDialogs.h"

#include "board/BoardAssets.h"
#include "screens/GuiLevelComplete.h"
#include "screens/GuiMissionFailed.h"
#include "screens/GuiObjectives.h"
#include "screens/GuiPause.h"
#include "screens/Shop.h"

namespace Menu {

void RegisterPlayDialogs(engine::World& world) {
    const board::DialogTemplates names;
    world.RegisterTemplate(names.objectives, [](engine::Object& o) { o.Add<GuiObjectives>(); });
    world.RegisterTemplate(names.levelComplete, [](engine::Object& o) { o.Add<GuiLevelComplete>(); });
    world.RegisterTemplate(names.missionFailed, [](engine::Object& o) { o.Add<GuiMissionFailed>(); });
    world.RegisterTemplate(names.pause, [](engine::Object& o) { o.Add<GuiPause>(); });
    RegisterShop(world, names.shop);
}

}  // namespace Menu
