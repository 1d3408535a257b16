/*
 * Runs the board's blockers and the bomb as engine components. Starting a blocker builds its
 * effects ahead of time, paused, so that a hit only has to play one. Hits wear a blocker down, or
 * remove ice at once; removal writes code 1 to the level map and destroys the object, which keeps
 * map and scene in step. Ice, self-healing blocks and bombs also act by time in their updates.
 */
#include "board/Obstacles.h"

#include <algorithm>

#include "board/BoardHooks.h"
#include "board/BoardStatics.h"
#include "board/Effects.h"
#include "board/Fruit.h"
#include "board/GameManager.h"
#include "board/Level.h"
#include "engine/Engine.h"

namespace board {

namespace {

Level* BoardOf(GameManager* m) {
    return m && m->HasLevel() ? m->getLevel() : nullptr;
}

void SetCode(int column, int row, int code) {
    if (Level* level = BoardOf(GameManager::getInstance())) level->setLevelMapItemAtLocation(column, row, code);
}

void SetMaterial(engine::Component& c, const engine::Material& material) {
    if (auto* sprite = c.GetObject().Get<engine::SpriteRenderer>()) sprite->material = material;
}

void ShowSheet(engine::Component& c, int frame, float tx, float ty) {
    if (auto* sprite = c.GetObject().Get<engine::SpriteRenderer>()) {
        sprite->material.ShowSheetFrame(frame, static_cast<int>(tx), static_cast<int>(ty));
    }
}

}  // namespace

// With keepActive the waiting effect stays active and only its sprite is disabled; otherwise the
// whole object is deactivated. PlayEffect skips the empty Ref returned on failure, so a blocker
// without an effect still works.
engine::Ref<UVAnimation> MakeBlockerEffect(const std::string& templateName, engine::Vec3 at, bool keepActive) {
    engine::World& world = engine::Engine::Current().Objects();
    if (templateName.empty() || !world.HasTemplate(templateName)) return {};
    engine::Object* made = world.Instantiate(templateName, {at.x, at.y, 0.8f});
    if (made == nullptr) return {};
    made->SetRotation(0);
    UVAnimation* animation = made->Get<UVAnimation>();
    if (animation == nullptr) return {};
    animation->Paused = true;
    if (keepActive) {
        if (auto* sprite = made->Get<engine::SpriteRenderer>()) sprite->SetEnabled(false);
    } else {
        made->SetActive(false);
    }
    return animation;
}

void PlayEffect(const engine::Ref<UVAnimation>& effect) {
    if (UVAnimation* a = effect.Get()) a->Play();
}

// ---- Glass ----

void Glass::OnStart() {
    const engine::Vec3 at = GetObject().Position();
    DestroyAnimation = MakeBlockerEffect(destroyEffect, at, true);
    HardGlassAnimation = MakeBlockerEffect(hardGlassHitEffect, at, true);
    ChainBreakAnimation = MakeBlockerEffect(chainBreakEffect, at, true);
    SetHealth(health);
}

// Health 1, 2 and 3 give map codes 10, 11 and 12. Other values are stored but change neither look
// nor map, so onHit finishes the job at 0.
void Glass::SetHealth(int newHealth) {
    health = newHealth;
    if (health < 1 || health > 3) return;
    SetMaterial(*this, health == 1 ? SoftGlassMaterial : health == 2 ? HardGlassMaterial : ChainedGlassMaterial);
    SetCode(column, row, 9 + health);
}

void Glass::onHit() {
    // The effect belongs to the health before the hit, so it is chosen before SetHealth lowers it.
    if (health == 1) PlayEffect(DestroyAnimation);
    if (health == 2) PlayEffect(HardGlassAnimation);
    if (health == 3) PlayEffect(ChainBreakAnimation);
    SetHealth(health - 1);
    if (health <= 0) {
        SetCode(column, row, 1);
        GetObject().Destroy();
    }
}

// ---- IceCube ----

double& IceCube::LastFreezeTime() {
    return Statics().lastFreezeTime;
}

void IceCube::OnStart() {
    GameManager* m = GameManager::getInstance();
    const int difficulty = BoardOf(m) ? BoardOf(m)->getDifficulty() : 0;
    // The wait in seconds shrinks with difficulty: at 3, angry ice waits 9 and plain ice 8.
    if (angry) {
        freezeTime = static_cast<float>(12 - difficulty);
        SetMaterial(*this, AngryIceMaterial);
    } else {
        freezeTime = static_cast<float>(11 - difficulty);
    }
    const engine::Vec3 at = GetObject().Position();
    DestroyEffectAnim = MakeBlockerEffect(breakEffect, at, false);
    AngryIceDestroyEffectAnim = MakeBlockerEffect(AngryIceDestroyEffect, at, false);
}

void IceCube::Update() {
    engine::Engine& e = engine::Engine::Current();
    counter += e.Time().FrameSeconds();
    // Two waits must pass: the cube's own age, so a new cube cannot freeze at once, and the time
    // since any cube last froze a piece. The age is never reset, so later only the shared time
    // matters. A try that freezes nothing leaves that time alone and is repeated on the next
    // update.
    if (counter > freezeTime && LastFreezeTime() < e.Time().FixedSeconds() - freezeTime) RunFreeze();
}

void IceCube::RunFreeze() {
    GameManager* m = GameManager::getInstance();
    Level* level = BoardOf(m);
    if (level == nullptr || !m->Playing() || m->isSwapping) return;
    for (Fruit* piece : level->getNeighborFruits(column, row, false)) {
        if (piece->isBomb() || piece->isLocked() || piece->destroyed || !piece->isLanded) continue;
        const int code = level->getLevelMapItemAtLocation(piece->column, piece->row);
        if (code < 1 || code > 5) continue;
        // Stamped only when a piece is frozen. Angry ice can still take further neighbours in this
        // loop, because the shared wait is tested in Update.
        LastFreezeTime() = engine::Engine::Current().Time().FixedSeconds();
        piece->Freeze(angry);
        if (!angry) break;
    }
}

void IceCube::onHit() {
    PlayEffect(angry ? AngryIceDestroyEffectAnim : DestroyEffectAnim);
    SetCode(column, row, 1);
    BoardHooks::Call(Hooks().achievements.OnIceCrash, angry);
    GetObject().Destroy();
}

// ---- Brick ----

void Brick::OnStart() {
    const engine::Vec3 at = GetObject().Position();
    FirstHitAnimation = MakeBlockerEffect(FirstHitEffect, at, false);
    SecondHitAnimation = MakeBlockerEffect(SecondHitEffect, at, false);
    ThirdHitAnimation = MakeBlockerEffect(ThirdHitEffect, at, false);
    DestroyEffectAnimation = MakeBlockerEffect(DestroyEffect, at, false);
}

// Looks and effects follow the health before the hit: a brick at 4 passes through ChainedWalMat,
// WallMat and BrokenMat, and the fourth hit destroys it.
void Brick::onHit() {
    const int before = health;
    health -= 1;
    if (before == 4) {
        SetMaterial(*this, ChainedWalMat);
        PlayEffect(FirstHitAnimation);
    } else if (before == 3) {
        SetMaterial(*this, WallMat);
        PlayEffect(SecondHitAnimation);
    } else if (before == 2) {
        SetMaterial(*this, BrokenMat);
        PlayEffect(ThirdHitAnimation);
    }
    if (health <= 0) {
        PlayEffect(DestroyEffectAnimation);
        SetCode(column, row, 1);
        GetObject().Destroy();
    }
}

// ---- AngryBlock ----

AngryBlock::AngryBlock(Kind kind)
    : kind(kind),
      health(kind == Kind::Stone ? 3 : 2),
      healDelay(kind == Kind::Stone ? 7 : 5),
      uvAnimationTileX(kind == Kind::Stone ? 19 : 5),
      uvAnimationTileY(kind == Kind::Stone ? 3 : 5) {}

void AngryBlock::OnCreate() {
    manager = GameManager::getInstance();
}

void AngryBlock::OnStart() {
    const engine::Vec3 at = GetObject().Position();
    DestroyEffectAnim = MakeBlockerEffect(DestroyEffect, at, false);
    DustEffectAnim = MakeBlockerEffect(DustEffect, at, false);
    // Dust can play on several hits, so one object serves them all until OnHit destroys it with
    // the block.
    if (UVAnimation* dust = DustEffectAnim.Get()) dust->Cached = true;
}

void AngryBlock::Update() {
    GameManager* m = manager.Get();
    if (m == nullptr) return;
    // Healing needs less than full health, which is 3 for stone and 2 for the wall. Its counter
    // comes before the pause check, so it keeps running while the animation rests.
    const int healAt = kind == Kind::Stone ? 2 : 1;
    if (health <= healAt && allowHeal && m->Playing()) {
        HealingCounter += engine::Engine::Current().Time().FrameSeconds();
        if (HealingCounter > static_cast<float>(healDelay)) {
            allowHeal = false;
            heal = true;
            HealingCounter = 0;
        }
    }
    if (pauseFrames > 0) {
        pauseFrames -= 1;
        return;
    }
    index += engine::Engine::Current().Time().SmoothedFrameSeconds() * framesPerSecond;
    if (kind == Kind::Stone) {
        StoneFrames(static_cast<int>(index));
    } else {
        WallFrames(static_cast<int>(index));
    }
    ShowSheet(*this, static_cast<int>(index), uvAnimationTileX, uvAnimationTileY);
}

// Each health loops over its own frames: 0 to 10 at 3, 22 to 32 at 2, 43 to 52 at 1. Setting heal
// lifts the loop's upper bound, so the animation runs on through the healing frames and health
// rises only at their end. The argument is the frame before any jump made here; Update shows the
// index after it.
void AngryBlock::StoneFrames(int i) {
    GameManager* m = manager.Get();
    if (health == 3) {
        if (index > 10) index = 0;
        if (i == 5 || i == 9) pauseFrames = 30;
    } else if (health == 2) {
        if (!heal) {
            if (index > 32) index = 22;
            if (i == 31) pauseFrames = 30;
        } else if (index > 38) {
            if (m) m->OnWallHeal();
            index = 0;
            HealingCounter = 0;
            health = 3;
            heal = false;
        }
    } else if (health == 1) {
        if (!heal) {
            if (index > 52) index = 43;
            if (i == 51) pauseFrames = 20;
        } else if (i > 54) {
            if (m) m->OnWallHeal();
            HealingCounter = 0;
            index = 22;
            health = 2;
            // Stone healed from 1 to 2 is still damaged, so a new wait begins for the step to 3.
            allowHeal = true;
            heal = false;
        }
    }
}

// Like StoneFrames, but with one healing step: the damaged loop is 33 to 44, and health returns to
// 2 once index passes 55.
void AngryBlock::WallFrames(int i) {
    GameManager* m = manager.Get();
    if (health == 2) {
        if (index > 22) index = 0;
        if (i == 6 || i == 17) pauseFrames = 30;
    } else if (health == 1) {
        if (!heal) {
            if (index > 44) index = 33;
            if (i == 36) pauseFrames = 20;
        } else {
            if (i == 45 && m) m->OnWallHeal();
            if (index > 55) {
                index = 0;
                heal = false;
                health = 2;
            }
        }
    }
}

// A hit that damages but does not destroy jumps to the first frame of the new health and cancels
// any healing under way by restarting its wait. Dropping the pause lets the new frames run at
// once.
void AngryBlock::OnHit() {
    pauseFrames = 0;
    const int before = health;
    health -= 1;
    bool dust = false;
    if (kind == Kind::Stone) {
        if (before == 3) {
            index = 11;
            dust = true;
        } else if (health == 1) {
            index = 38;
            dust = true;
        }
    } else if (before == 2) {
        index = 23;
        dust = true;
    }
    if (dust) {
        HealingCounter = 0;
        allowHeal = true;
        heal = false;
        PlayEffect(DustEffectAnim);
    }
    if (health <= 0) {
        SetCode(column, row, 1);
        PlayEffect(DestroyEffectAnim);
        if (UVAnimation* d = DustEffectAnim.Get()) d->GetObject().Destroy();
        GetObject().Destroy();
    }
}

// ---- Bomb ----

void Bomb::OnCreate() {
    manager = GameManager::getInstance();
    if (Fruit* piece = GetObject().Get<Fruit>()) piece->MarkBomb(true);
}

void Bomb::OnStart() {
    fruitRef = GetObject().Get<Fruit>();
    const int k = ColourIndex(GetObject().Tag());
    engine::Material chosen = materials[k < 0 ? 0 : static_cast<std::size_t>(k)];
    if (Fruit* f = fruitRef.Get()) {
        // The piece's plain look is the bomb of its colour, so a disarm keeps showing the bomb.
        f->FruitMaterial = chosen;
    }
    SetMaterial(*this, chosen);
    ShowFrame(0);
}

void Bomb::ShowFrame(int frame) {
    shownFrame = frame;
    ShowSheet(*this, frame, uvAnimationTileX, uvAnimationTileY);
}

void Bomb::Update() {
    GameManager* m = manager.Get();
    if (m == nullptr) return;
    // The countdown stands still unless the game is Ready and moves are allowed. After the
    // explosion starts the status no longer matters, so it can play to its end.
    if (!((m->GameStatus == GameStatusList::Ready || isExploded) && m->allowMove)) return;
    Fruit* piece = fruitRef.Get();
    // The flag was set by the update that ran out of frames, so the level is lost one update
    // later.
    if (destroyed && piece && !piece->destroyed) {
        m->GameOver();
        GetObject().Destroy();
        return;
    }
    // A bomb matched or blasted before it goes off leaves with its piece. Going off meanwhile would fail the
    // level with no end to follow, as the piece takes the bomb with it into the pool.
    if (!isExploded && piece && piece->destroyed) return;
    timer += engine::Engine::Current().Time().FrameSeconds();
    const int tiles = static_cast<int>(uvAnimationTileX * uvAnimationTileY);
    int frame = 0;
    if (phase > 1) {
        // By default the phase falls from 7 to 1 in six waits of just over 8 seconds, about 48 in
        // all. Zeroing the timer also starts the explosion from 0.
        if (timer > static_cast<float>(CountDownDelaySeconds)) {
            timer = 0;
            phase -= 1;
        }
        oddCounter += 1;
        // Phases 7 and 6 give frame 0, phase 5 gives 2, and so on up to 8 at phase 2. The phase
        // may just have dropped to 1, which also stays at 8. Every sixth update shows the next,
        // odd frame for a flicker.
        frame = phase < 2 ? 8 : 2 * (6 - static_cast<int>(std::min(phase, 6.0f)));
        if (oddCounter == 6) {
            oddCounter = 0;
            frame += 1;
        }
    } else {
        if (!isExploded) {
            m->OnBombExplode();
            isExploded = true;
            engine::Vec3 p = GetObject().Position();
            GetObject().SetPosition({p.x, p.y, 0.8f});
        }
        // Frames start near 14 and gain 10 a second, so with 7 by 5 tiles the end at 35 comes
        // after about 2.1 seconds, at a scale of 21.
        frame = static_cast<int>(timer * 10 + 14);
        engine::Vec3 s = GetObject().LocalScale();
        GetObject().SetLocalScale({timer * 10, timer * 10, s.z});
    }
    if (frame >= tiles) {
        destroyed = true;
        frame = tiles;
    }
    ShowFrame(frame);
}

}  // namespace board
