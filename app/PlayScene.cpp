/*
 * Fills the world for the play scene: templates for board, creatures and dialogs are registered
 * first, then the board and sea backdrop are built.
 */
#include "app/PlayScene.h"

#include "board/BoardTemplates.h"
#include "creatures/CreatureTemplates.h"
#include "creatures/SeaBackdrop.h"
#include "screens/PlayDialogs.h"

namespace app {

void BuildPlayScene(engine::World& world) {
    board::RegisterBoardTemplates(world);
    creatures::RegisterCreatureTemplates(world);
    Menu::RegisterPlayDialogs(world);
    board::BuildPlayScene(world);
    creatures::AddSeaBackdrop(world);
}

}  // namespace app
