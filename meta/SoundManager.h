#pragma once

#include <array>

#include "engine/Audio.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace meta {

/// Plays the game's effects and short musical cues. Effects take the first free source of a pool of four
/// at the stored effect volume, and play as a one-shot when all four are busy; music cues play as
/// one-shots at the music volume. The volumes are read as each sound starts.
///
/// Its object carries five audio sources: the first is the level-complete count-up (looping), the next
/// four the effect pool. The first copy made becomes current and lives across scene loads; a later copy
/// destroys its own object.
class SoundManager : public engine::Component {
public:
    static SoundManager* current();

    // Clips from the scene data; 0 (none) plays nothing.
    engine::ClipId ClickSound = 0;
    engine::ClipId AchivementSound = 0;
    engine::ClipId BoardDropSound = 0;
    engine::ClipId SignDropSound = 0;
    engine::ClipId StarSound = 0;
    engine::ClipId LevelUnlockSound = 0;
    engine::ClipId SwishSound = 0;
    engine::ClipId PopSound = 0;
    engine::ClipId JuiceCreateSound = 0;
    engine::ClipId JugCreateSound = 0;
    engine::ClipId RubyCreateSound = 0;
    engine::ClipId JuiceExplodeSound = 0;
    engine::ClipId JugExplodeSound = 0;
    engine::ClipId RubyExplodeSound = 0;
    engine::ClipId NoMatchSound = 0;
    engine::ClipId FruitLandSound = 0;
    engine::ClipId HumanTimeUpSound = 0;
    engine::ClipId HumanOutOfMovesSound = 0;
    engine::ClipId HumanMissionFailedSound = 0;
    engine::ClipId TimeUpMusic = 0;
    engine::ClipId OutOfMovesMusic = 0;

    /// An effect on the first free pool source, or a one-shot here when all are busy.
    void PlaySound(engine::ClipId clip);
    /// A one-shot effect at a world position.
    void PlaySound(engine::ClipId clip, engine::Vec3 position);
    void PlayMusic(engine::ClipId clip);
    void PlayMusic(engine::ClipId clip, engine::Vec3 position);
    /// Starts (at the current effect volume) or stops the count-up sound.
    void PlayScoreSound(bool play);
    void PlayOnAudioSource(engine::ClipId clip, engine::AudioSource& source);

    void PlayClickSound() { PlaySound(ClickSound); }
    void PlayAchivementSound() { PlaySound(AchivementSound); }
    void PlayBoardDropSound() { PlaySound(BoardDropSound); }
    void PlaySignDropSound() { PlaySound(SignDropSound); }
    void PlayStarSound() { PlaySound(StarSound); }
    void PlayLevelUnlockSound() { PlaySound(LevelUnlockSound); }
    void PlaySwishSound() { PlaySound(SwishSound); }
    void PlayPopSound() { PlaySound(PopSound); }
    void PlayJuiceCreateSound() { PlaySound(JuiceCreateSound); }
    void PlayJugCreateSound() { PlaySound(JugCreateSound); }
    void PlayRubyCreateSound() { PlaySound(RubyCreateSound); }
    void PlayJuiceExplodeSound() { PlaySound(JuiceExplodeSound); }
    void PlayJugExplodeSound() { PlaySound(JugExplodeSound); }
    void PlayRubyExplodeSound() { PlaySound(RubyExplodeSound); }
    void PlayNoMatchSound() { PlaySound(NoMatchSound); }
    void PlayFruitLandSound() { PlaySound(FruitLandSound); }
    void PlayHumanTimeUpSound() { PlaySound(HumanTimeUpSound); }
    void PlayHumanOutOfMovesSound() { PlaySound(HumanOutOfMovesSound); }
    void PlayHumanMissionFailedSound() { PlaySound(HumanMissionFailedSound); }
    void PlayTimeUpMusic() { PlayMusic(TimeUpMusic); }
    void PlayOutOfMovesMusic() { PlayMusic(OutOfMovesMusic); }

protected:
    void OnCreate() override;

private:
    static float SoundVolume();
    static float MusicVolume();

    engine::Ref<engine::AudioSource> _scoreSound;
    std::array<engine::Ref<engine::AudioSource>, 4> _2dAudioSounds;
};

}  // namespace meta
