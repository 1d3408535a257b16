#include "app/PlayScene.h"

#include "board/BoardTemplates.h"
#include "screens/PlayDialogs.h"

namespace app {

void BuildPlayScene(engine::World& world) {
    board::RegisterBoardTemplates(world);
    Menu::RegisterPlayDialogs(world);
    board::BuildPlayScene(world);
}

}  // namespace app
