#pragma once

#include <string>

#include "board/GameManager.h"
#include "board/HitRule.h"
#include "creatures/Creature.h"
#include "creatures/Motion.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace creatures {

/// Sits on a cell behind its nest and throws webs onto plain fruits. A red-back spider whose nest is gone
/// sometimes jumps onto a fruit instead, squashing it. Only juices and jugs hurt it: the first counted hit
/// breaks the nest, the next removes the spider.
class Spider : public Creature {
public:
    std::string DestroyEffect = "effect/ghost-poof";
    std::string NestDestroyEffect = "effect/web-tear";
    std::string nestTemplate = "creature/spider-nest";
    std::string WebSound = "effects/web";
    std::string SpiderKillSound = "effects/spider-kill";
    bool HasNest = true;
    bool RedBackSpider = false;
    float uvAnimationTileX = 6;
    float uvAnimationTileY = 5;
    float framesPerSecond = 20;

    /// The web timer.
    void ThrowWeb();
    /// Jumps onto that fruit's cell, which it books at once.
    void Jump(board::Fruit* fruit);
    void OnHit();

    bool IsMoving() const { return isMoving; }
    bool HasNestStanding() const { return NestObject.Get() != nullptr; }

    void OnBlockHit(board::GameManager& manager, board::Fruit* hitter) override;
    void OnPlaced(const board::Placement& placement) override;

protected:
    std::optional<SheetFrame> Sheet() const override { return SheetFrame{index, uvAnimationTileX, uvAnimationTileY}; }
    void OnStart() override;
    void Update() override;
    /// Its nest goes with it: a board cleared at a level's end or a retry takes the spiders, not their nests.
    void OnDestroy() override;

private:
    engine::Routine MoveToPosition(engine::Ref<board::Fruit> target);

    engine::Ref<engine::Object> NestObject;
    int throwWebDelay = 8;
    float index = 0;
    float moveSpeed = 100;
    ArcJump jump;
    bool isMoving = false;
};

/// A web over a fruit: it flies from its spider, then locks the fruit until any hit clears it.
class Web : public Creature {
public:
    std::string DestroyEffect = "effect/web-tear";

    bool IsMoving() const { return isMoving; }
    void OnHit();

    void OnBlockHit(board::GameManager& manager, board::Fruit* hitter) override;

protected:
    void OnStart() override;

private:
    engine::Routine MoveToPosition();

    float moveSpeed = 100;
    ArcJump jump;
    // In flight from the moment it is made, so that a blast in the same frame finds it still in the air.
    bool isMoving = true;
};

/// Three hits remove it. A stationary tarantula makes spiders that jump onto the board; a running one roams
/// over the fruits, turning at every step, and leaves a web on each cell it leaves.
class Tarantula : public Creature {
public:
    std::string DestroyEffect = "effect/ghost-poof";
    std::string WebSound = "effects/web";
    std::string SpiderKillSound = "effects/spider-kill";
    std::string runningPicture = "creatures/tarantula-running";
    bool Running = false;
    int health = 3;
    float uvAnimationTileX = 6;
    float uvAnimationTileY = 10;
    float framesPerSecond = 20;

    /// The spider timer of a stationary tarantula.
    void MakeSpider();
    /// The move timer of a running tarantula, also called at the end of a move.
    void RunAround();
    void OnHit();

    bool IsMoving() const { return isMoving; }
    float Frame() const { return index; }

    void OnBlockHit(board::GameManager& manager, board::Fruit* hitter) override;
    void OnGhostHit(board::GameManager&) override { OnHit(); }
    void OnPlaced(const board::Placement& placement) override;

protected:
    std::optional<SheetFrame> Sheet() const override { return SheetFrame{index, uvAnimationTileX, uvAnimationTileY}; }
    void OnStart() override;
    void Update() override;

private:
    engine::Routine MoveToPosition();

    int MakeSpiderDelay = 13;
    float index = 0;
    float moveSpeed = 1;
    bool isMoving = false;
};

}  // namespace creatures
