/*
 * Creates the objects behind the long-lived services and fills the sound manager's fields with
 * clip ids looked up by asset name. Each service sits on an object of its own, and the sound
 * manager shares its object with five audio sources. A name without a clip costs only that one
 * sound: it is logged and the set-up goes on.
 */
#include "screens/LongLived.h"

#include <spdlog/spdlog.h>

#include <string_view>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "levels/Loading.h"
#include "meta/SessionManager.h"
#include "meta/SoundManager.h"

namespace Menu {

namespace {

// Turns an asset name into the id that sources and the sound manager store. A missing clip gives 0
// and one logged error for each lookup, so a misspelt name shows up in the log as soon as the
// services are added, not when the sound is first wanted.
engine::ClipId ClipNamed(std::string_view name) {
    const engine::Clip* clip = engine::Engine::Current().GetAssets().FindClip(name);
    if (clip == nullptr) spdlog::error("The sound service has no clip \"{}\"; it stays silent", name);
    return clip != nullptr ? clip->id : 0;
}

void AddSoundService(engine::World& world) {
    engine::Object& object = world.Create("SoundManager");
    // The count-up loop first, then the pool of four effect sources.
    engine::AudioSource& countUp = object.Add<engine::AudioSource>();
    countUp.clip = ClipNamed("effects/count-up");
    countUp.loop = true;
    for (int i = 0; i < 4; ++i) object.Add<engine::AudioSource>();

    // Added last, when the looping source and the four others are already on the object in that
    // order.
    meta::SoundManager& sound = object.Add<meta::SoundManager>();
    sound.ClickSound = ClipNamed("effects/click");
    sound.AchivementSound = ClipNamed("effects/achievement");
    sound.BoardDropSound = ClipNamed("effects/board-drop");
    sound.SignDropSound = ClipNamed("effects/sign-drop");
    sound.StarSound = ClipNamed("effects/star");
    sound.LevelUnlockSound = ClipNamed("effects/level-unlock");
    sound.SwishSound = ClipNamed("effects/swish");
    sound.PopSound = ClipNamed("effects/pop");
    sound.JuiceCreateSound = ClipNamed("effects/juice-create");
    sound.JugCreateSound = ClipNamed("effects/jug-create");
    sound.RubyCreateSound = ClipNamed("effects/ruby-create");
    sound.JuiceExplodeSound = ClipNamed("effects/juice-explode");
    sound.JugExplodeSound = ClipNamed("effects/jug-explode");
    sound.RubyExplodeSound = ClipNamed("effects/ruby-explode");
    sound.NoMatchSound = ClipNamed("effects/no-match");
    sound.FruitLandSound = ClipNamed("effects/fruit-land");
    sound.HumanTimeUpSound = ClipNamed("effects/voice-time-up");
    sound.HumanOutOfMovesSound = ClipNamed("effects/voice-out-of-moves");
    sound.HumanMissionFailedSound = ClipNamed("effects/voice-mission-failed");
    sound.TimeUpMusic = ClipNamed("music/time-up");
    sound.OutOfMovesMusic = ClipNamed("music/out-of-moves");
}

}  // namespace

void AddLongLivedServices(engine::World& world) {
    AddSoundService(world);
    world.Create("SessionManager").Add<meta::SessionManager>();
    world.Create("Loading").Add<levels::Loading>();
}

}  // namespace Menu
