/*
 * Keeps no count of its own: GameTimer adds to one held by LevelFactory, beside the reference to
 * the first copy.
 */
#include "levels/Loading.h"

#include "levels/LevelFactory.h"

namespace levels {

Loading* Loading::getInstance() {
    return LevelFactory::Get().loadingInstance.Get();
}

void Loading::OnCreate() {
    LevelFactory& factory = LevelFactory::Get();
    if (factory.loadingInstance) return;
    factory.loadingInstance = engine::Ref<Loading>(this);
    GetObject().KeepAcrossLoads();
}

void Loading::OnStart() {
    // A second start must not register the tick again, or the count would run double.
    if (Started) return;
    Started = true;
    Repeat("GameTimer", &Loading::GameTimer, 1, 1);
}

void Loading::GameTimer() {
    LevelFactory::Get().RubyCountDown += 1;
}

void Loading::OnApplicationQuit() {
    LevelFactory::Get().SaveOnQuit();
}

}  // namespace levels
