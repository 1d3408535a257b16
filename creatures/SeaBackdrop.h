#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/GameManager.h"
#include "board/HitRule.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/World.h"

namespace creatures {

/// The fish a level asks the player to catch: it swims across the board, lane after lane, until a special's
/// blast passes close to it.
class Fish : public board::HitRule {
public:
    std::string HitEffect = "effect/sea-burst";
    std::string Bubble = "effect/sea-burst";
    float uvAnimationTileX = 5;
    float uvAnimationTileY = 5;
    float framesPerSecond = 20;
    bool RightDirection = true;

    void OnHit();

    void OnGhostHit(board::GameManager&) override { OnHit(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;

private:
    engine::Routine Swim();
    bool Swimming() const;

    engine::Ref<board::GameManager> manager;
    float moveSpeed = 1;
    float index = 0;
    bool IsDestroyed = false;
};

class BackgroundAnimations;

/// One of the sea backdrop's rising bubbles.
class Bubble : public engine::Component {
public:
    std::array<engine::Material, 3> mats;

    /// Readies it for a rise from below the board.
    void init();

protected:
    void OnStart() override;
    void Update() override;

private:
    void PickMaterial();
};

/// The sea backdrop of the third chapter: a pool of sixty bubbles, one of which rises every half second.
class BackgroundAnimations : public engine::Component {
public:
    std::string bubbleTemplate = "effect/bubble";

    static BackgroundAnimations* getInstance();
    void CreateBubble();
    void CacheBubble(Bubble& bubble);
    std::size_t IdleBubbles() const { return bubbles.size(); }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    std::vector<engine::Ref<Bubble>> bubbles;
};

/// Puts the sea backdrop into the play scene; it stays idle outside the third chapter.
void AddSeaBackdrop(engine::World& world);

}  // namespace creatures
