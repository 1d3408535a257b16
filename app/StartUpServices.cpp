/*
 * Creates the two objects that carry the start-up services. The sound object gets its audio
 * sources first and its manager after them, and then each clip is looked up by name in the current
 * engine's assets, so an engine with its assets must be in place before this is called.
 */
#include "app/StartUpServices.h"

#include <spdlog/spdlog.h>

#include <string_view>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "meta/SessionManager.h"
#include "meta/SoundManager.h"

namespace app {

namespace {

constexpr int kEffectSources = 4;

void AddSoundService(engine::World& world) {
    engine::Object& object = world.Create("SoundManager");
    // The first source carries the level-complete count-up, the next four the effects.
    auto& countUp = object.Add<engine::AudioSource>();
    // This source loops, so its clip repeats until something stops it; the effect sources added
    // below keep their default settings.
    countUp.SetClip("effects/count-up");
    countUp.loop = true;
    for (int i = 0; i < kEffectSources; ++i) object.Add<engine::AudioSource>();
    auto& sound = object.Add<meta::SoundManager>();
    const engine::Assets& assets = engine::Engine::Current().GetAssets();
    // A missing clip does not stop the start: the name is logged as an error and the field gets id
    // 0. As all the names are looked up here, a misspelt one shows in the log at start-up and not
    // when its sound is first wanted.
    const auto clip = [&assets](std::string_view name) -> engine::ClipId {
        const engine::Clip* found = assets.FindClip(name);
        if (found == nullptr) spdlog::error("No sound clip named \"{}\" for the sound service", name);
        return found ? found->id : 0;
    };
    sound.ClickSound = clip("effects/click");
    sound.AchivementSound = clip("effects/achievement");
    sound.BoardDropSound = clip("effects/board-drop");
    sound.SignDropSound = clip("effects/sign-drop");
    sound.StarSound = clip("effects/star");
    sound.LevelUnlockSound = clip("effects/level-unlock");
    sound.SwishSound = clip("effects/swish");
    sound.PopSound = clip("effects/pop");
    sound.JuiceCreateSound = clip("effects/juice-create");
    sound.JugCreateSound = clip("effects/jug-create");
    sound.RubyCreateSound = clip("effects/ruby-create");
    sound.JuiceExplodeSound = clip("effects/juice-explode");
    sound.JugExplodeSound = clip("effects/jug-explode");
    sound.RubyExplodeSound = clip("effects/ruby-explode");
    sound.NoMatchSound = clip("effects/no-match");
    sound.FruitLandSound = clip("effects/fruit-land");
    sound.HumanTimeUpSound = clip("effects/voice-time-up");
    sound.HumanOutOfMovesSound = clip("effects/voice-out-of-moves");
    sound.HumanMissionFailedSound = clip("effects/voice-mission-failed");
    sound.TimeUpMusic = clip("music/time-up");
    sound.OutOfMovesMusic = clip("music/out-of-moves");
}

}  // namespace

void AddStartUpServices(engine::World& world) {
    AddSoundService(world);
    // An object of its own: a second copy in a later scene takes its own object away, and only that.
    world.Create("SessionManager").Add<meta::SessionManager>();
}

}  // namespace app
