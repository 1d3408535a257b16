// How a piece leaves the board: its pop or detonation, its freeze into ice and its overgrowth into coral.
#include <algorithm>
#include <vector>

#include "board/BoardHooks.h"
#include "board/Effects.h"
#include "board/Fruit.h"
#include "board/GameManager.h"
#include "board/HitRule.h"
#include "board/Level.h"
#include "board/Obstacles.h"
#include "engine/Engine.h"

namespace board {

namespace {

engine::Vec3 PositionOf(const engine::Component& c) {
    return c.GetObject().Position();
}

/// The piece's own cell at its depth. A piece frozen or overgrown while it still falls leaves its ice or
/// coral on its cell, not in the air where it was caught.
engine::Vec3 CellOf(const Fruit& f) {
    return {static_cast<float>(f.column), static_cast<float>(f.row), f.GetObject().Position().z};
}

// A null effect is skipped, so callers can hand over the pool's answer unchecked.
void PlaceAndPlay(UVAnimation* effect, engine::Vec3 at) {
    if (effect == nullptr) return;
    effect->GetObject().SetPosition(at);
    effect->Play();
}

}  // namespace

// Turns off the sprite alone; the object stays active, since DestroyEffect still has steps to run
// after hiding the piece.
void Fruit::Hide() {
    if (engine::SpriteRenderer* sprite = Renderer()) sprite->SetEnabled(false);
}

void Fruit::Show() {
    if (engine::SpriteRenderer* sprite = Renderer()) sprite->SetEnabled(true);
}

void Fruit::ReturnToPool() {
    if (PoolManager* pool = PoolManager::getInstance()) {
        pool->cacheFruit(this);
    } else {
        GetObject().Destroy();
    }
}

// The piece leaves its own slot before the blocker slot is filled, and the game-over and ready
// calls come last so that they see the finished cell. With a null object the blocker slot is set
// to null.
void Fruit::GiveCellTo(engine::Object* grown) {
    ClearOwnSlot();
    if (Level* level = Board()) level->setGameObjectLocation(column, row, grown);
    ReturnToPool();
    if (GameManager* m = Manager()) {
        m->CheckGameOver();
        m->onFruitReady();
    }
}

// The piece in the cell is hit with this one as its target, which is how a chained ruby or jug
// learns what set it off. A cell without a piece passes the hit to its block; ghosts are hit in
// both cases. The line blast walks past the board's edges, so the lookups must accept coordinates
// outside it.
void Fruit::BlastCell(int c, int r, int score) {
    GameManager* m = Manager();
    Level* level = Board();
    if (m == nullptr || level == nullptr) return;
    if (Fruit* piece = level->getFruitAtLocation(c, r)) {
        piece->HitFruit(this, score);
    } else {
        m->HitBlock(this, c, r, false);
    }
    m->HitGhosts(c, r);
}

// Runs over many frames in three stages: the report and pop, the blast that belongs to the stored
// power, and the common end, which either revives the piece with its bonus power or frees its cell
// and returns it to the pool. The target is a handle that is asked again after waits, because the
// partner may be destroyed meanwhile.
engine::Routine Fruit::DestroyEffect(engine::Ref<Fruit> target, int hitScore) {
    const engine::Ref<Fruit> self(this);
    GameManager* m = Manager();
    Level* level = Board();
    if (m == nullptr || level == nullptr) co_return;
    PoolManager* pool = PoolManager::getInstance();
    // Ends a running StartHint, which would otherwise go on changing the scale during the blast.
    hintActive = false;
    if (selectObject) selectObject->Destroy();
    if (!IsVegetable) m->onFruitHit(this, column, row);

    // Blast scores grow with the chain but stop at 100: 10 with a bonus of 30 gives 40, and 90
    // with 20 gives 100.
    const auto raise = [&hitScore](int bonus) { hitScore = std::min(hitScore + bonus, 100); };
    const int c = column;
    const int r = row;

    if (_powerUp != power::Plain) {
        SetDepth(0.89f);
        if (Fruit* partner = target.Get(); partner && partner != this) partner->SetDepth(0.88f);
    } else if (!popEffect.empty() && pool) {
        PlaceAndPlay(pool->getPopEffect(Tag()), PositionOf(*this));
        Hide();
    }

    if (_powerUp == power::Juice) {
        if (pool) PlaceAndPlay(pool->getGlassShatterEffect(), PositionOf(*this));
        Hide();
        // The flag is shared by all juices. When set, this blast runs along the row, otherwise
        // along the column. It is flipped before the first wait, so a juice set off by this blast
        // runs the other way.
        bool& vertical = VerticalHitDirect();
        m->OnJuiceExplode(this, !vertical);
        m->HitGhosts(c, r);
        raise(20);
        bool horizontal = vertical;
        vertical = !vertical;
        // The distance runs far enough to cross the board from either edge: with 7 columns and the
        // juice in column 0, d = 6 reaches column 6. Both directions advance together, 0.12
        // seconds a cell, so that row takes 0.72 seconds.
        const int reach = horizontal ? level->GetColumns() : level->GetRows();
        for (int d = 1; d < reach; ++d) {
            co_await engine::Seconds(0.12);
            if (horizontal) {
                BlastCell(c - d, r, hitScore);
                BlastCell(c + d, r, hitScore);
            } else {
                BlastCell(c, r + d, hitScore);
                BlastCell(c, r - d, hitScore);
            }
            if (d == 2) {
                // The column may refill behind the juice while its blast runs on.
                ClearOwnSlot();
                // Tells the end of the routine that the slot is already given up, which also rules
                // out the revival by BonusPowerUp.
                IsRemovedFromMap = true;
            }
        }
        // The charge is kept until the sweep is over and removed before the piece goes back to the
        // pool.
        setPowerUp(power::Plain);
    } else if (_powerUp == power::Jug) {
        // Hits the eight neighbours, straight ones before diagonal ones, then the ghosts on the
        // jug's own cell. The score is captured by reference, so the bonus raised just before the
        // call counts for the neighbours.
        const auto blastAround = [&] {
            BlastCell(c, r - 1, hitScore);
            BlastCell(c, r + 1, hitScore);
            BlastCell(c - 1, r, hitScore);
            BlastCell(c + 1, r, hitScore);
            BlastCell(c - 1, r - 1, hitScore);
            BlastCell(c + 1, r - 1, hitScore);
            BlastCell(c + 1, r + 1, hitScore);
            BlastCell(c - 1, r + 1, hitScore);
            m->HitGhosts(c, r);
        };
        Fruit* partner = target.Get();
        // Besides a swapped pair, this also matches a jug reached by another jug's blast, as
        // BlastCell passes the hitter as the target.
        if (partner && partner->powerUp() == power::Jug) {
            m->OnJugExplode(this, true);
            SetDepth(0.6f);
            for (int i = 0; i < 8; ++i) {
                ScaleBy(powerScaleUpSpeed, powerScaleUpSpeed);
                if (Fruit* p = target.Get()) p->GetObject().SetLocalScale(GetObject().LocalScale());
                co_await engine::NextFrame();
            }
            if (pool) PlaceAndPlay(pool->getJugShatterEffect(), PositionOf(*this));
            Hide();
            raise(30);
            blastAround();
            // The partner loses its charge after the shared blast, so a later hit on it does not
            // start a second one.
            if (Fruit* p = target.Get()) p->setPowerUp(power::Plain);
        } else {
            for (int i = 0; i < 8; ++i) {
                ScaleBy(powerScaleUpSpeed, powerScaleUpSpeed);
                co_await engine::NextFrame();
            }
            m->OnJugExplode(this, false);
            for (int i = 0; i < 8; ++i) {
                engine::Vec3 s = GetObject().LocalScale();
                // Stops at 0, so a piece that began small does not turn to a negative scale and
                // show mirrored.
                const float y = std::max(0.0f, s.y - powerScaleDownSpeed);
                GetObject().SetLocalScale({y, y, s.z});
                co_await engine::NextFrame();
            }
            Hide();
            raise(30);
            blastAround();
        }
    } else if (_powerUp == power::Ruby) {
        m->OnRubyExplode(this);
        if (!popEffect.empty()) m->Spawn(popEffect, PositionOf(*this));
        // Grows for 8 frames and shrinks for 8, while the partner copies the scale frame by frame.
        for (int i = 0; i < 16; ++i) {
            const float d = i < 8 ? powerScaleUpSpeed : -powerScaleDownSpeed;
            ScaleBy(d, d);
            if (Fruit* p = target.Get(); p && p != this) p->GetObject().SetLocalScale(GetObject().LocalScale());
            co_await engine::NextFrame();
        }
        Hide();
        std::string colour;
        int partnerPower = power::Plain;
        // The first item's colour serves as a fallback for a ruby whose target is gone; a living
        // target's tag replaces it.
        if (Fruit* first = level->getFirstItem(false)) colour = first->Tag();
        if (Fruit* p = target.Get()) {
            colour = p->Tag();
            partnerPower = p->powerUp();
        }
        _powerUp = power::Plain;
        ShowMaterial(power::Plain);
        raise(10);
        // A ruby hit with itself as the target has no partner to name a colour, so a random fruit
        // chooses one.
        if (Fruit* p = target.Get(); p && p->ID == ID) {
            Fruit* random = level->getRandomFruit(true, false);
            colour = random ? random->Tag() : std::string();
        }
        // With no colour left to choose the ruby just pops.
        if (colour == "ruby") {
            // Two rubies clear the whole board, column by column from the bottom, one piece a
            // frame.
            Fruit* partner = target.Get();
            if (partner) partner->Hide();
            Hide();
            if (!popEffect.empty()) m->Spawn(popEffect, {static_cast<float>(c), static_cast<float>(r), 0.5f});
            // The partner's cell is noted before it is hit, so the sweep can leave it out; -1
            // matches no cell when there is no partner.
            const int pc = partner ? partner->column : -1;
            const int pr = partner ? partner->row : -1;
            if (partner) {
                partner->setPowerUp(power::Plain);
                partner->HitFruit(this, hitScore);
            }
            co_await engine::NextFrame();
            for (int sc = 0; sc < level->GetColumns(); ++sc) {
                for (int sr = 0; sr < level->GetRows(); ++sr) {
                    Fruit* piece = level->getFruitAtLocation(sc, sr);
                    if (piece == nullptr || piece->destroyed || (sc == pc && sr == pr)) continue;
                    piece->addEffect("lightening");
                    // Made plain first, so a juice or jug caught in the sweep just pops instead of
                    // starting a blast of its own.
                    piece->setPowerUp(power::Plain);
                    piece->HitFruit(this, hitScore);
                    co_await engine::NextFrame();
                }
            }
        } else if (!colour.empty() && (partnerPower == power::Juice || partnerPower == power::Jug) &&
                   target.Get() != this) {
            // Pieces must stay in their cells while they are charged one after another. If the
            // ruby is disabled before the release below, OnDisable gives gravity back.
            HoldGravity(true);
            for (int i = 0; i < 8; ++i) {
                ScaleBy(-powerScaleDownSpeed, -powerScaleDownSpeed);
                co_await engine::NextFrame();
            }
            // Held as handles: a piece of that colour may be destroyed during the waits below.
            std::vector<engine::Ref<Fruit>> candidates;
            for (engine::Object* o : engine::Engine::Current().Objects().FindAllWithTag(colour)) {
                candidates.emplace_back(o->Get<Fruit>());
            }
            std::vector<engine::Ref<Fruit>> turned;
            for (const engine::Ref<Fruit>& candidate : candidates) {
                Fruit* piece = candidate.Get();
                // The tag is checked again because a piece can come back from the pool in another
                // colour during the waits. Bombs are left out, as setPowerUp ignores them.
                if (piece == nullptr || piece->Tag() != colour || piece->isBomb()) continue;
                if (partnerPower == power::Juice) {
                    BoardHooks::Call(Hooks().achievements.OnJuiceCreate);
                } else {
                    BoardHooks::Call(Hooks().achievements.OnJugCreate);
                }
                _powerUp = partnerPower;
                piece->setPowerUp(partnerPower);
                turned.emplace_back(piece);
                co_await engine::Seconds(0.08);
            }
            engine::Ref<Fruit> first = turned.empty() ? engine::Ref<Fruit>() : turned.front();
            // The charged pieces go off 0.2 seconds apart; one already destroyed by an earlier
            // blast is refused by HitFruit but still takes its turn.
            for (const engine::Ref<Fruit>& piece : turned) {
                if (Fruit* p = piece.Get()) p->HitFruit(first.Get(), hitScore);
                co_await engine::Seconds(0.2);
            }
            HoldGravity(false);
        } else if (!colour.empty()) {
            std::vector<engine::Ref<Fruit>> hit;
            for (int sc = 0; sc < level->GetColumns(); ++sc) {
                for (int sr = 0; sr < level->GetRows(); ++sr) {
                    Fruit* piece = level->getFruitAtLocation(sc, sr);
                    if (piece == nullptr || piece->Tag() != colour) continue;
                    hit.emplace_back(piece);
                    m->AddRubyBeam(this, piece);
                }
            }
            co_await engine::Seconds(0.3);
            // Pieces were gathered from the first column up, so the hits run from the last
            // column's top: (0,1), (2,0), (2,3) are hit as (2,3), (2,0), (0,1). No wait separates
            // them, so they start in the same frame.
            std::reverse(hit.begin(), hit.end());
            for (const engine::Ref<Fruit>& piece : hit) {
                if (Fruit* p = piece.Get()) p->HitFruit(this, hitScore);
            }
        }
    }

    // The end, for every piece.
    Hide();
    if (engine::Object* marker = TimeBonusInstance.Get()) {
        // The marker grows by 0.5 over ten frames before the bonus is reported; it is fetched anew
        // each frame because it may vanish on the way.
        for (int i = 0; i < 10; ++i) {
            if (engine::Object* mk = TimeBonusInstance.Get()) {
                engine::Vec3 s = mk->LocalScale();
                mk->SetLocalScale({s.x + 0.05f, s.x + 0.05f, s.z});
            }
            co_await engine::NextFrame();
        }
        m->OnTimeBonusHit(this);
        marker = TimeBonusInstance.Get();
        if (marker) marker->Destroy();
    }
    // The piece comes back charged in its cell instead of leaving. The bonus is cleared so that
    // the next hit can remove the piece for good.
    if (BonusPowerUp > 0 && !IsRemovedFromMap) {
        setPowerUp(BonusPowerUp);
        BonusPowerUp = 0;
        Show();
        co_await engine::Seconds(0.25);
        // The piece stays marked destroyed through the wait, so the blast that hit it cannot hit
        // it again in that time. Clearing isLanded makes FallStep report a new landing.
        isLanded = false;
        destroyed = false;
        co_await engine::NextFrame();
        co_return;
    }
    while (effectObject) co_await engine::NextFrame();
    co_await engine::Seconds(0.15);
    // The slot must be empty before the ready and drop calls below, or the column would still
    // count this piece.
    if (!IsRemovedFromMap) ClearOwnSlot();
    m->onFruitReady();
    m->dropFruits();
    // Comes after the last use of the piece's state, since the pool may hand it out again.
    ReturnToPool();
    co_await engine::NextFrame();
}

engine::Routine Fruit::StartFreeze(bool angry) {
    GameManager* m = Manager();
    Level* level = Board();
    if (m == nullptr || level == nullptr) co_return;
    hintActive = false;
    if (selectObject) selectObject->Destroy();
    // Remembered now, because the question is asked again after the piece has gone back to the
    // pool, where its tag may change.
    const bool cherry = isCherry();
    if (cherry) {
        SetDepth(0.75f);
        while (GetObject().LocalScale().y < 2.5f) {
            ScaleBy(0.1f, 0.1f);
            co_await engine::NextFrame();
        }
    }
    // A piece of size 1.05 is down to 0.05 after ten steps; a cherry starts from at least 2.5 and
    // takes longer.
    while (GetObject().LocalScale().y > 0.1f) {
        ScaleBy(-0.1f, -0.1f);
        co_await engine::NextFrame();
    }
    engine::Ref<engine::Object> cube;
    if (engine::Object* made = m->Spawn(iceCubeTemplate, CellOf(*this))) {
        engine::Vec3 s = made->LocalScale();
        made->SetLocalScale({0.1f, 0.1f, s.z});
        if (IceCube* ice = made->Get<IceCube>()) {
            ice->column = column;
            ice->row = row;
            ice->angry = angry;
        }
        // A non-zero map item makes FallStep end its search at this cell, so pieces above do not
        // fall past the ice while it grows.
        level->setLevelMapItemAtLocation(column, row, 26);
        cube = made;
        while (cube && cube->LocalScale().y < 1) {
            engine::Vec3 cs = cube->LocalScale();
            cube->SetLocalScale({cs.y + 0.1f, cs.y + 0.1f, cs.z});
            co_await engine::NextFrame();
        }
    }
    // If no cube was made, or it was destroyed while growing, the handle is empty and the cell is
    // given to null.
    GiveCellTo(cube.Get());
    if (cherry) m->GameOver();
    co_await engine::NextFrame();
}

engine::Routine Fruit::StartSpreadCoral() {
    // Keeps Update from moving the piece and HitFruit from hitting it while the coral grows.
    destroyed = true;
    GameManager* m = Manager();
    Level* level = Board();
    if (m == nullptr || level == nullptr) co_return;
    hintActive = false;
    if (selectObject) selectObject->Destroy();
    Hide();
    engine::Ref<engine::Object> coral;
    if (engine::Object* made = m->Spawn(coralTemplate, CellOf(*this))) {
        // The rules learn their cell before the growth begins, so they know it through all the
        // frames of waiting.
        for (HitRule* rule : made->GetAll<HitRule>()) rule->OnPlaced(Placement{column, row, "Coral", false, 1});
        level->setLevelMapItemAtLocation(column, row, 65);
        engine::Vec3 s = made->LocalScale();
        made->SetLocalScale({0.1f, 0.1f, s.z});
        coral = made;
        // Grows from 0.1 to 1.5 in steps of 0.05, about 28 frames, and stops early if the coral is
        // destroyed.
        while (coral && coral->LocalScale().y < 1.5f) {
            engine::Vec3 cs = coral->LocalScale();
            coral->SetLocalScale({cs.y + 0.05f, cs.y + 0.05f, cs.z});
            co_await engine::NextFrame();
        }
    }
    GiveCellTo(coral.Get());
    co_await engine::NextFrame();
}

}  // namespace board
