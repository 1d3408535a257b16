/*
 * Moves a piece to its cell, lets it fall, lands it and starts the routines by which it leaves the
 * board. Each frame Update slides the sprite towards column and row; once it stands exactly there,
 * FallStep claims another empty cell through setCoordinates or reports the landing through
 * onLanded. The model slot therefore changes first and the picture catches up over later frames.
 * The destroyed flag ends movement and further hits, while GravityActive, shared through the
 * manager, halts the movement of all pieces.
 */
#include "board/Fruit.h"

#include <algorithm>

#include "board/BoardFrame.h"
#include "board/BoardStatics.h"
#include "board/GameManager.h"
#include "board/Level.h"
#include "board/Obstacles.h"
#include "engine/Engine.h"

namespace board {

namespace {
float FrameSeconds() {
    return engine::Engine::Current().Time().SmoothedFrameSeconds();
}
}  // namespace

bool& Fruit::VerticalHitDirect() {
    return Statics().verticalHitDirect;
}

void Fruit::OnCreate() {
    manager = GameManager::getInstance();
    // DestroyEffect compares this number with its target's to recognise a ruby that was hit with
    // itself as the target.
    ID = Statics().nextFruitId++;
    // A new piece starts a cell above the top row and slides in past the frame's outer edge, not out of the sky;
    // set when it is made, since the refill makes it in the middle of a frame and it is drawn before it starts.
    if (Level* level = Board(); level != nullptr && Renderer() != nullptr) {
        // Cells are centred on whole coordinates: with 9 rows the top row is centred on 8 and its
        // upper edge is 8.5, to which the frame's thickness is added.
        Renderer()->clipAboveY = static_cast<float>(level->GetRows()) - 0.5f + FrameThickness(level->GetColumns());
    }
}

void Fruit::OnStart() {
    bombRef = GetObject().Get<Bomb>();
    engine::Vec3 p = GetObject().Position();
    GetObject().SetPosition({p.x, p.y, kRestDepth});
    // The scale found at the start replaces the default; the power and hint animations return to
    // it.
    fruitSize = GetObject().LocalScale().x;
}

Bomb* Fruit::bomb() const {
    return bombRef.Get();
}

void Fruit::OnDisable() {
    // A ruby that leaves mid-combination must not keep the board's gravity off.
    HoldGravity(false);
}

GameManager* Fruit::Manager() const {
    if (GameManager* m = manager.Get()) return m;
    return GameManager::getInstance();
}

Level* Fruit::Board() const {
    GameManager* m = Manager();
    return m && m->HasLevel() ? m->getLevel() : nullptr;
}

// The piece remembers its own hold, so the release in OnDisable does nothing for a piece that took
// none and cannot switch gravity back on during another ruby's combination.
void Fruit::HoldGravity(bool hold) {
    if (hold == holdsGravity) return;
    holdsGravity = hold;
    if (GameManager* m = Manager()) m->GravityActive = !hold;
}

bool Fruit::isLocked() const {
    Level* level = Board();
    // Without a level the cell counts as locked.
    return level == nullptr || level->IsCellLocked(column, row);
}

void Fruit::Update() {
    GameManager* m = Manager();
    if (destroyed || m == nullptr || m->GameStatus != GameStatusList::Ready || !m->GravityActive || !m->HasLevel()) {
        return;
    }
    // Looked up once a frame and handed down: every piece on the board takes this path every frame.
    MoveStep(*m, *m->getLevel());
}

// Outside a swap the speed is 4.5 cells a second plus the accelerator, which gains 0.4 per moving
// frame up to 8, so a long fall reaches 12.5 after 20 frames. onLanded resets the gain.
void Fruit::MoveStep(GameManager& m, Level& level) {
    engine::Object& o = GetObject();
    engine::Vec3 p = o.Position();
    const float step = (SwapMode ? swapSpeed : moveSpeed + accelerator) * FrameSeconds();
    const auto target = [](float v, float to, float s) {
        // The step is cut off at the goal: from 3.05 towards 3 with a step of 0.075 the result is
        // 3, not 2.975. This exact arrival is what lets MoveStep and isFruitLanded compare floats
        // with ==.
        if (v > to) return std::max(to, v - s);
        if (v < to) return std::min(to, v + s);
        return v;
    };
    const float col = static_cast<float>(column);
    const float r = static_cast<float>(row);
    if (p.x == col && p.y == r) {
        FallStep(m, level);
        return;
    }
    p.y = target(p.y, r, step);
    p.x = target(p.x, col, step);
    accelerator = std::min(accelerator + acceleratorDelta, maxAccelerator);
    o.SetPosition(p);
}

void Fruit::FallStep(GameManager& m, Level& level) {
    if (!level.IsCellLocked(column, row)) {
        m.dropFruit(column);
        // The nearest empty cell below wins. A taken cell with map item 0 does not stop the
        // search, so a piece in row 5 can claim row 3 past an occupied row 4; a non-zero map item
        // ends it.
        for (int r = row - 1; r >= 0; --r) {
            if (level.IsCellEmpty(column, r)) {
                setCoordinates(column, r);
                return;
            }
            if (level.getLevelMapItemAtLocation(column, r) != 0) break;
        }
        if (row >= 1) {
            // Left is tried before right, one row down; the slide is then diagonal, as MoveStep
            // changes x and y together.
            for (int side : {-1, 1}) {
                if (level.IsCellEmpty(column + side, row - 1) && level.AllowSideMove(column + side, row - 1)) {
                    setCoordinates(column + side, row - 1);
                    return;
                }
            }
        }
    }
    // setCoordinates clears the flag, so a newly claimed cell brings a new landing report, while a
    // piece at rest does not repeat it each frame.
    if (!isLanded) onLanded(true);
}

void Fruit::onLanded(bool landed) {
    GameManager* m = Manager();
    Level* level = Board();
    if (m == nullptr || level == nullptr) return;
    const bool wasLanded = isLanded;
    accelerator = 0;
    isLanded = landed;
    // A vegetable at or below its column's floor is hit at once for 10 points and skips the ready
    // and column reports below.
    if (IsVegetable && row <= level->GetColumnFloor(column)) {
        m->OnVegetableLand();
        HitFruit(this, 10);
        return;
    }
    if (landed && !wasLanded) m->onFruitReady();
    // The ready call may have resolved a match that took this piece.
    if (level->isColumnLanded(column)) m->onColumnLand(column);
}

bool Fruit::isFruitLanded() const {
    if (destroyed) return false;
    engine::Vec3 p = GetObject().Position();
    if (p.x != static_cast<float>(column) || p.y != static_cast<float>(row)) return false;
    Level* level = Board();
    if (level == nullptr) return isLanded;
    if (level->IsCellLocked(column, row)) return isLanded;
    // The flag can still be set after a cell below has emptied, until FallStep next runs, so the
    // three cells below are asked afresh.
    if (level->IsCellEmpty(column, row - 1) || level->IsCellEmpty(column - 1, row - 1) ||
        level->IsCellEmpty(column + 1, row - 1)) {
        return false;
    }
    return isLanded;
}

void Fruit::Align() {
    engine::Vec3 p = GetObject().Position();
    GetObject().SetPosition({static_cast<float>(column), static_cast<float>(row), p.z});
}

// The old slot is cleared only while it still holds this piece, since another may have claimed it
// already. Clearing comes before writing, so a call with unchanged coordinates leaves the piece in
// its slot.
void Fruit::setCoordinates(int newColumn, int newRow) {
    if (destroyed) return;
    isLanded = false;
    Level* level = Board();
    if (level && level->getFruitAtLocation(column, row) == this) level->setFruitLocation(column, row, nullptr);
    column = newColumn;
    row = newRow;
    if (level) level->setFruitLocation(column, row, this);
}

void Fruit::ClearOwnSlot() {
    Level* level = Board();
    if (level && level->getFruitAtLocation(column, row) == this) level->setFruitLocation(column, row, nullptr);
}

void Fruit::ShowMaterial(int power) {
    engine::SpriteRenderer* sprite = Renderer();
    if (sprite == nullptr) return;
    switch (power) {
        case power::Juice:
            sprite->material = JuiceMaterial;
            break;
        case power::Jug:
            sprite->material = JugMaterial;
            break;
        case power::Ruby:
            sprite->material = RubyMaterial;
            break;
        default:
            sprite->material = FruitMaterial;
            break;
    }
}

void Fruit::setPowerUp(int value) {
    if (IsVegetable || isCherry() || isBomb()) return;
    _powerUp = value;
    if (value == power::Plain) {
        ShowMaterial(power::Plain);
        return;
    }
    if (value < power::Juice || value > power::Ruby) return;
    // A ruby gives up its colour tag, so searches for that colour no longer find it.
    if (value == power::Ruby) GetObject().SetTag("ruby");
    GameManager* m = Manager();
    // During play the look changes at the peak of PowerUpEffect; otherwise the material is set at
    // once.
    if (GetObject().ActiveInHierarchy() && m && m->Playing()) {
        PowerUpEffect(value);
    } else {
        ShowMaterial(value);
    }
}

void Fruit::SetDepth(float z) {
    engine::Vec3 p = GetObject().Position();
    GetObject().SetPosition({p.x, p.y, z});
}

// Both axes start from the y scale, so equal steps leave the two scales equal.
void Fruit::ScaleBy(float dx, float dy) {
    engine::Vec3 s = GetObject().LocalScale();
    GetObject().SetLocalScale({s.y + dx, s.y + dy, s.z});
}

// With steps of 0.1 a piece of size 1.05 grows to 1.85 in 8 frames, takes its new material there
// and shrinks back in 8 more.
engine::Routine Fruit::PowerUpEffect(int newPower) {
    SetDepth(0.6f);
    for (int i = 0; i < 8; ++i) {
        ScaleBy(powerScaleUpSpeed, powerScaleUpSpeed);
        co_await engine::NextFrame();
    }
    ShowMaterial(newPower);
    co_await engine::NextFrame();
    for (int i = 0; i < 8; ++i) {
        ScaleBy(-powerScaleDownSpeed, -powerScaleDownSpeed);
        co_await engine::NextFrame();
    }
    SetDepth(kRestDepth);
    engine::Vec3 s = GetObject().LocalScale();
    // Setting the rest size outright removes the rounding left by the sixteen steps.
    GetObject().SetLocalScale({fruitSize, fruitSize, s.z});
    co_await engine::NextFrame();
}

void Fruit::SetSelected(bool isSelected) {
    if (isSelected && !selectObject) {
        addEffect("select");
    } else if (!isSelected && selectObject) {
        selectObject->Destroy();
    }
    hintActive = false;
}

void Fruit::addEffect(const std::string& name) {
    // The old effect and marker go before the tests below, so a call that makes nothing still
    // removes them.
    if (effectObject) effectObject->Destroy();
    if (selectObject) selectObject->Destroy();
    if (destroyed) return;
    if ((isCherry() || IsVegetable) && name != "select") return;
    GameManager* m = Manager();
    if (m == nullptr) return;
    engine::Vec3 p = GetObject().Position();
    const engine::Vec3 at{p.x, p.y, 0.7f};
    const std::string* templateName = nullptr;
    if (name == "hit") templateName = &effects[0];
    if (name == "lightening") templateName = &effects[2];
    if (name == "select") templateName = &effects[1];
    if (templateName == nullptr || templateName->empty()) return;
    engine::Object* made = m->Spawn(*templateName, at);
    if (made == nullptr) return;
    if (name == "select") {
        selectObject = made;
        // A vegetable's marker follows it; the others stay where they were made.
        if (IsVegetable) made->SetParent(&GetObject(), true);
    } else {
        // DestroyEffect waits for this object to vanish before it returns the piece to the pool.
        effectObject = made;
        made->SetParent(&GetObject(), true);
    }
}

void Fruit::ShowHint() {
    if (hintActive) return;
    hintActive = true;
    StartHint();
}

// A cycle is five steps of -0.04 and five of +0.04, from 1.05 to 0.85 and back in half a second,
// so the whole hint lasts about two seconds.
engine::Routine Fruit::StartHint() {
    for (int cycle = 0; cycle < 4; ++cycle) {
        for (int stepIndex = 0; stepIndex < 10; ++stepIndex) {
            // A cancelled hint runs through its remaining steps without waiting, so the rest size
            // is restored straight after.
            if (destroyed || !hintActive) continue;
            const float d = stepIndex < 5 ? -0.04f : 0.04f;
            engine::Vec3 s = GetObject().LocalScale();
            GetObject().SetLocalScale({s.x + d, s.x + d, s.z});
            co_await engine::Seconds(0.05);
        }
    }
    if (!destroyed) {
        engine::Vec3 s = GetObject().LocalScale();
        GetObject().SetLocalScale({fruitSize, fruitSize, s.z});
    }
    hintActive = false;
    co_await engine::NextFrame();
}

void Fruit::AddTimeBonus() {
    GameManager* m = Manager();
    if (timeBonusTemplate.empty() || m == nullptr) return;
    TimeBonus = true;
    engine::Vec3 p = GetObject().Position();
    engine::Object* marker = m->Spawn(timeBonusTemplate, {p.x - 0.25f, p.y + 0.25f, p.z - 0.2f});
    if (marker == nullptr) return;
    marker->SetRotation(GetObject().Rotation());
    marker->SetParent(&GetObject(), true);
    TimeBonusInstance = marker;
}

void Fruit::HitFruit(Fruit* target, int hitScore) {
    if (destroyed || !GetObject().ActiveInHierarchy()) return;
    if (Bomb* b = bombRef.Get(); b && b->isExploded) return;
    // bombRef is filled in OnStart; the direct lookup covers a bomb that is hit before then.
    if (Bomb* b = GetObject().Get<Bomb>(); b && b->isExploded) return;
    GameManager* m = Manager();
    Level* level = Board();
    if (m == nullptr || level == nullptr) return;
    // A hit on a cherry is reported but does not destroy it.
    if (isCherry()) {
        m->onFruitHit(this, column, row);
        return;
    }
    if (IsVegetable) {
        if (level->GetColumnFloor(column) < row) return;
        m->OnVegetableDrop();
    }
    // Set before the blast starts, because blasts can come back: of two neighbouring jugs, the
    // second hits the first again, and that hit ends at the first test above.
    destroyed = true;
    m->addScore(hitScore, column, row);
    DestroyEffect(engine::Ref<Fruit>(target), hitScore);
}

void Fruit::Freeze(bool angry) {
    GameManager* m = Manager();
    if (destroyed || isBomb() || m == nullptr || m->GameStatus != GameStatusList::Ready ||
        !GetObject().ActiveInHierarchy()) {
        return;
    }
    // From here Update leaves the piece in its cell and HitFruit refuses it while the freeze runs.
    destroyed = true;
    m->OnIceCreate();
    StartFreeze(angry);
}

void Fruit::SpreadCoral() {
    GameManager* m = Manager();
    if (destroyed || isBomb() || m == nullptr || m->GameStatus != GameStatusList::Ready ||
        !GetObject().ActiveInHierarchy() || isCherry()) {
        return;
    }
    m->OnCoralSpread();
    StartSpreadCoral();
}

}  // namespace board
