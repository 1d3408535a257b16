#pragma once

#include <string>

#include "board/GameManager.h"
#include "board/HitRule.h"
#include "creatures/Creature.h"
#include "creatures/Motion.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"

namespace creatures {

/// Steps from fruit to fruit like a ghost and hides in its shell after one move in three, out of reach
/// while hidden. Two hits; the first makes it angry and quicker.
class Crab : public Creature {
public:
    enum class AnimationStatus { Stay = 0, NormalWalk = 1, AngryWalk = 2, Hit = 3, Hide = 4, Blink = 5 };

    std::string DestroyEffect = "effect/sea-burst";
    std::string HitSound = "effects/crab-hit";
    std::string KillSound = "effects/crab-kill";
    float framesPerSecond = 20;
    float blinkDelay = 4;

    void RunAround();
    void OnHit();

    int Health() const { return health; }
    float MoveSpeed() const { return moveSpeed; }
    float Frame() const { return index; }
    bool Hiding() const { return CurrentAnimation == AnimationStatus::Hide; }
    bool IsMoving() const { return isMoving; }

    void OnGhostHit(board::GameManager&) override { OnHit(); }

protected:
    std::optional<SheetFrame> Sheet() const override { return SheetFrame{index, uvAnimationTileX, uvAnimationTileY}; }
    void OnStart() override;
    void Update() override;

private:
    engine::Routine MoveToPosition();
    void Animate();

    int health = 2;
    float moveSpeed = 2;
    float index = 0;
    float uvAnimationTileX = 7;
    float uvAnimationTileY = 8;
    bool isMoving = false;
    int MovingDelay = 4;
    float AnimationIndex = 0;
    AnimationStatus CurrentAnimation = AnimationStatus::Stay;
};

/// Swims from fruit to fruit and now and then puffs up, the only time it can be hurt. One hit removes it; a
/// big one shrinks to normal at its first. A moving puffer fish sometimes leaves a baby that grows up.
class PuffFish : public Creature {
public:
    enum class AnimationStatus { Normal = 0, Puff = 1, TransformPuff = 2, TransformNormal = 3 };

    std::string DestroyEffect = "effect/sea-burst";
    std::string KillSound = "effects/puffer-kill";
    std::string PuffSound = "effects/puffer-puff";
    std::string PuffOutSound = "effects/puffer-deflate";
    bool ChildStart = false;
    bool BigFish = false;
    float framesPerSecond = 20;

    void Swim();
    void OnHit();

    bool Puffed() const { return isPuffed; }
    float MoveSpeed() const { return moveSpeed; }
    float Size() const { return FishSize; }

    void OnGhostHit(board::GameManager&) override { OnHit(); }
    void OnPlaced(const board::Placement& placement) override;

protected:
    std::optional<SheetFrame> Sheet() const override { return SheetFrame{index, uvAnimationTileX, uvAnimationTileY}; }
    void OnCreate() override;
    void OnStart() override;
    void Update() override;

private:
    engine::Routine MoveToPosition();
    engine::Routine Grow();
    engine::Routine HitEffect();
    void Animate();
    void Become(AnimationStatus status);

    float FishSize = 1.5f;
    float moveSpeed = 1;
    float index = 0;
    float uvAnimationTileX = 7;
    float uvAnimationTileY = 4;
    bool isMoving = false;
    bool isPuffed = false;
    bool isGrowing = false;
    float BirthDelay = 85;
    int MovingDelay = 2;
    float BlinkDelay = 4;
    float PuffDelay = 0;
    float PuffIntervalTime = 14;
    float AnimationIndex = 0;
    AnimationStatus CurrentAnimation = AnimationStatus::Normal;
};

/// Sways and grows to full size, and every 8 to 11 seconds flies to any fruit; out of reach in flight, gone
/// at one hit otherwise. A full-grown one now and then leaves a small one behind.
class SeaHorse : public Creature {
public:
    std::string Bubble = "effect/sea-burst";
    std::string DestroyEffect = "effect/sea-burst";
    engine::Material LeftSideMaterial;
    engine::Material RightSideMaterial;

    void OnHit();
    bool IsMoving() const { return isMoving; }
    bool MayBreed() const { return AllowBreed; }

    void OnGhostHit(board::GameManager&) override { OnHit(); }

    static constexpr float kSmallSize = 0.5f;

protected:
    void OnStart() override;
    void Update() override;

private:
    engine::Routine MoveAround();
    engine::Routine MoveToPosition();
    engine::Routine FloatSeaHorse();

    float moveSpeed = 2;
    bool isMoving = false;
    float BreedDelay = 45;
    float counter = 0;
    bool AllowBreed = false;
    float MaxSize = 2;
};

/// A blocker that takes three counted hits (a jug ends it at once), wiggles, and on its timer may jump onto
/// a plain fruit, squashing it and leaving a small coral where it stood.
class StarFish : public Creature {
public:
    std::string HitEffect = "effect/crate-break";
    std::string JumpSound = "effects/starfish-jump";
    int health = 3;
    float uvAnimationTileX = 3;
    float uvAnimationTileY = 1;

    void JumpAround();
    void Jump(board::Fruit* target);
    void RotateAround();
    void onHit(bool jug);
    void UpdateTexture();

    bool IsMoving() const { return isMoving; }

    void OnBlockHit(board::GameManager& manager, board::Fruit* hitter) override;

protected:
    std::optional<SheetFrame> Sheet() const override {
        return SheetFrame{static_cast<float>(3 - health), uvAnimationTileX, uvAnimationTileY};
    }
    void OnStart() override;

private:
    engine::Routine MoveToPosition(engine::Ref<board::Fruit> target);
    engine::Routine RotateEffect();

    float moveSpeed = 100;
    ArcJump jump;
    bool isMoving = false;
    float JumpDelay = 8;
};

}  // namespace creatures
