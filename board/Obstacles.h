#pragma once

#include <array>
#include <string>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

namespace board {

class Fruit;
class GameManager;
class UVAnimation;
class Level;

/// Makes a blocker's effect from a template at its position, depth 0.8, paused; null without a template.
engine::Ref<UVAnimation> MakeBlockerEffect(const std::string& templateName, engine::Vec3 at, bool keepActive);
/// Plays a blocker's effect made by MakeBlockerEffect.
void PlayEffect(const engine::Ref<UVAnimation>& effect);

/// Glass over a piece: soft (1), hard (2) or chained (3, which locks the piece).
class Glass : public engine::Component {
public:
    int health = 1;
    int column = 0;
    int row = 0;
    engine::Material SoftGlassMaterial;
    engine::Material HardGlassMaterial;
    engine::Material ChainedGlassMaterial;
    std::string destroyEffect;
    std::string hardGlassHitEffect;
    std::string chainBreakEffect;

    void SetHealth(int newHealth);
    void onHit();

protected:
    void OnStart() override;

private:
    engine::Ref<UVAnimation> DestroyAnimation;
    engine::Ref<UVAnimation> HardGlassAnimation;
    engine::Ref<UVAnimation> ChainBreakAnimation;
};

/// An ice cube: now and then it freezes a neighbouring piece into another cube; angry ice freezes every
/// suitable neighbour at once. All cubes share one wait between freezes.
class IceCube : public engine::Component {
public:
    bool angry = false;
    int column = 0;
    int row = 0;
    std::string breakEffect;
    std::string AngryIceDestroyEffect;
    engine::Material AngryIceMaterial;

    void onHit();
    /// The fixed-step time of the last freeze by any cube.
    static double& LastFreezeTime();

protected:
    void OnStart() override;
    void Update() override;

private:
    void RunFreeze();
    engine::Ref<UVAnimation> DestroyEffectAnim;
    engine::Ref<UVAnimation> AngryIceDestroyEffectAnim;
    float freezeTime = 6;
    float counter = 0;
};

/// Crate, wall, chained wall and locked wall (health 1 to 4), and the coloured fruit box.
class Brick : public engine::Component {
public:
    int health = 1;
    int column = 0;
    int row = 0;
    /// Empty, or the colour a hitting piece must have.
    std::string color;
    engine::Material ChainedWalMat;
    engine::Material WallMat;
    engine::Material BrokenMat;
    std::string FirstHitEffect;
    std::string SecondHitEffect;
    std::string ThirdHitEffect;
    std::string DestroyEffect;

    void onHit();

protected:
    void OnStart() override;

private:
    engine::Ref<UVAnimation> FirstHitAnimation;
    engine::Ref<UVAnimation> SecondHitAnimation;
    engine::Ref<UVAnimation> ThirdHitAnimation;
    engine::Ref<UVAnimation> DestroyEffectAnimation;
};

/// The self-healing angry stone (3 hits) and angry wall (2 hits): a sheet animation whose frames follow
/// the health, healing one step after `healDelay` seconds of play.
class AngryBlock : public engine::Component {
public:
    enum class Kind { Stone, Wall };
    explicit AngryBlock(Kind kind = Kind::Stone);

    Kind kind;
    int health;
    int healDelay;
    int column = 0;
    int row = 0;
    std::string DestroyEffect;
    std::string DustEffect;
    float uvAnimationTileX;
    float uvAnimationTileY;
    float framesPerSecond = 20;
    float index = 0;

    void OnHit();
    int Frame() const { return static_cast<int>(index); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;

private:
    void StoneFrames(int i);
    void WallFrames(int i);
    engine::Ref<GameManager> manager;
    engine::Ref<UVAnimation> DestroyEffectAnim;
    engine::Ref<UVAnimation> DustEffectAnim;
    float HealingCounter = -1;
    bool allowHeal = false;
    bool heal = false;
    float pauseFrames = 0;
};

/// A piece that counts down and loses the level when it goes off.
class Bomb : public engine::Component {
public:
    /// One per colour, in colour order.
    std::array<engine::Material, 6> materials;
    int CountDownDelaySeconds = 8;
    float uvAnimationTileX = 7;
    float uvAnimationTileY = 5;
    float speed = 0.4f;
    bool isExploded = false;

    void SetPhase(int newPhase) { phase = static_cast<float>(newPhase); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;

private:
    void ShowFrame(int frame);
    engine::Ref<GameManager> manager;
    engine::Ref<Fruit> fruitRef;
    float phase = 7;
    bool destroyed = false;
    float timer = 0;
    int oddCounter = 0;
    int shownFrame = 0;
};

}  // namespace board
