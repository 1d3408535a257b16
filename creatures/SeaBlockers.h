#pragma once

#include <array>
#include <string>

#include "board/Effects.h"
#include "board/GameManager.h"
#include "board/HitRule.h"
#include "creatures/Creature.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"

namespace creatures {

/// Opens and shuts on a fixed rhythm; only a juice or a jug hurts it, and only while it is open. Two hits.
class Clam : public Creature {
public:
    std::string DestroyEffect = "effect/sea-burst";
    std::string DustEffect = "effect/dust";
    std::string HitSound = "effects/clam-hit";
    int health = 2;
    float uvAnimationTileX = 11;
    float uvAnimationTileY = 6;
    float framesPerSecond = 20;

    void OnHit();
    bool Open() const { return IsOpen; }
    float Frame() const { return index; }

    void OnBlockHit(board::GameManager& manager, board::Fruit* hitter) override;

protected:
    std::optional<SheetFrame> Sheet() const override { return SheetFrame{index, uvAnimationTileX, uvAnimationTileY}; }
    void OnCreate() override;
    void OnStart() override;
    void Update() override;

private:
    engine::Routine HitEffect();

    float index = 19;
    float Delay = 0;
    bool IsOpen = false;
    bool IsDestroyed = false;
};

/// Takes three hits of any kind, cracking further at each.
class SeaShell : public Creature {
public:
    std::array<engine::Material, 3> Materials;
    std::string HitEffect = "effect/crate-break";
    std::string DestroyEffect = "effect/sea-burst";
    int health = 3;
    float uvAnimationTileX = 1;
    float uvAnimationTileY = 1;

    void OnHit();
    void UpdateMaterial();

    void OnBlockHit(board::GameManager& manager, board::Fruit* hitter) override;

protected:
    std::optional<SheetFrame> Sheet() const override {
        return SheetFrame{static_cast<float>(3 - health), uvAnimationTileX, uvAnimationTileY};
    }
    void OnStart() override;
};

/// Three health; a juice ends it at once. It heals a point every ten seconds, and at full health it now and
/// then grows over a neighbouring fruit (all corals together at most once every twenty seconds).
class Coral : public Creature {
public:
    std::string HitEffect = "effect/crate-break";
    int health = 3;
    int healDelay = 10;
    float uvAnimationTileX = 3;
    float uvAnimationTileY = 1;

    void onHit(bool juice);
    void UpdateTexture();
    /// Turns one neighbour fruit into a coral.
    void Spread();

    void OnBlockHit(board::GameManager& manager, board::Fruit* hitter) override;
    void OnPlaced(const board::Placement& placement) override;

protected:
    std::optional<SheetFrame> Sheet() const override {
        return SheetFrame{static_cast<float>(3 - health), uvAnimationTileX, uvAnimationTileY};
    }
    void OnStart() override;
    void Update() override;

private:
    float SpreadDelay = 20;
    float HealingCounter = -1;
    float SpreadTimer = 0;
};

/// Breaks at the first hit and leaves one of nine things in its place.
class MysteryCrate : public Creature {
public:
    static constexpr std::array<const char*, 9> Items = {"Clam",  "SeaShell",   "Coral", "StarFish", "SeaHorse",
                                                         "Ghost", "BlackGhost", "Jug",   "Juice"};
    std::string DestroyEffect = "effect/crate-break";

    void OnHit();

    void OnBlockHit(board::GameManager& manager, board::Fruit* hitter) override;

protected:
    void OnStart() override;

private:
    engine::Ref<board::UVAnimation> DustEffect;
    bool destroyed = false;
};

}  // namespace creatures
