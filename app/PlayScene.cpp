#include "app/PlayScene.h"

#include "board/BoardTemplates.h"

namespace app {

void BuildPlayScene(engine::World& world) {
    board::RegisterBoardTemplates(world);
    board::BuildPlayScene(world);
}

}  // namespace app
