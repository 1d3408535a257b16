#include "app/PlayScene.h"

#include "board/BoardTemplates.h"
#include "creatures/CreatureTemplates.h"
#include "creatures/SeaBackdrop.h"

namespace app {

void BuildPlayScene(engine::World& world) {
    board::RegisterBoardTemplates(world);
    creatures::RegisterCreatureTemplates(world);
    board::BuildPlayScene(world);
    creatures::AddSeaBackdrop(world);
}

}  // namespace app
