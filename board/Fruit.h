#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"

namespace board {

class GameManager;
class Bomb;  // board/Obstacles.h
class Level;

/// What a piece is charged with, beyond its colour.
namespace power {
inline constexpr int Plain = 0;
inline constexpr int Juice = 1;  // clears a row or a column
inline constexpr int Jug = 2;    // clears the block around it
inline constexpr int Ruby = 3;   // clears one colour
}  // namespace power

/// Object tags of pieces. A piece's colour is its tag; the six colours come from the fruit templates.
namespace tag {
inline constexpr std::string_view Ruby = "ruby";
inline constexpr std::string_view Cherries = "Cherries";
}  // namespace tag

/// A piece standing in a cell of the board: a plain fruit, a juice, a jug or a ruby made from one, a bomb
/// (a fruit that also carries `Bomb`), a cherry or a vegetable. It moves to its cell by itself, falls into
/// empty cells below it, and leaves the board through `HitFruit`, `Freeze` or `SpreadCoral`.
class Fruit : public engine::Component {
public:
    // Template data.
    engine::Material FruitMaterial;
    engine::Material JuiceMaterial;
    engine::Material JugMaterial;
    engine::Material RubyMaterial;
    std::string timeBonusTemplate;
    std::string iceCubeTemplate;
    std::string coralTemplate;
    /// 0 the hit effect, 1 the selection marker, 2 the lightning effect; empty names make nothing.
    std::array<std::string, 3> effects;
    std::string popEffect;
    bool IsVegetable = false;

    // Play state.
    engine::Ref<engine::Object> TimeBonusInstance;
    int row = 0;
    int column = 0;
    bool isLanded = false;
    bool destroyed = false;
    float accelerator = 0;
    bool SwapMode = false;
    bool hintActive = false;
    bool TimeBonus = false;
    int BonusPowerUp = 0;
    int ID = 0;
    bool IsRemovedFromMap = false;
    bool DoNotDestroy = false;

    static constexpr float kRestDepth = 1.0f;

    /// The stored power; write it through setPowerUp, which also changes the look.
    int _powerUp = power::Plain;

    int powerUp() const { return _powerUp; }
    void setPowerUp(int value);

    const std::string& Tag() const { return GetObject().Tag(); }
    /// The piece carries a bomb countdown; the bomb's own component marks it when it is made.
    bool isBomb() const { return hasBomb; }
    void MarkBomb(bool bomb) { hasBomb = bomb; }
    bool isCherry() const { return Tag() == tag::Cherries; }
    bool isLocked() const;
    bool isFruitLanded() const;
    bool isDestroyed() const { return destroyed; }
    Bomb* bomb() const;

    void Init() { IsRemovedFromMap = false; }
    void Align();
    void setCoordinates(int newColumn, int newRow);
    void SetSelected(bool isSelected);
    void addEffect(const std::string& name);
    void ShowHint();
    void HideHint() { hintActive = false; }
    void AddTimeBonus();
    void HitFruit(Fruit* target, int hitScore);
    void Freeze(bool angry);
    void SpreadCoral();

    /// The piece's slot in the board model, cleared only when it still holds this very piece.
    void ClearOwnSlot();
    /// The scale the piece rests at.
    float RestSize() const { return fruitSize; }
    /// The sprite that draws the piece, or null.
    engine::SpriteRenderer* Renderer() const { return GetObject().Get<engine::SpriteRenderer>(); }
    /// Used by the pool: the piece is idle in the pool.
    bool pooled = false;

    /// Juice blasts alternate between vertical and horizontal across the whole run of the program.
    static bool& VerticalHitDirect();

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnDisable() override;

private:
    friend class PoolManager;
    void MoveStep(GameManager& m, Level& level);
    void FallStep(GameManager& m, Level& level);
    void onLanded(bool landed);
    void ShowMaterial(int power);
    GameManager* Manager() const;
    Level* Board() const;
    void HoldGravity(bool hold);
    void BlastCell(int c, int r, int score);
    void ReturnToPool();
    /// Leaves the board to what grew in the piece's place (ice, coral), which takes the cell's blocker slot.
    void GiveCellTo(engine::Object* grown);
    void Hide();
    void Show();
    void ScaleBy(float dx, float dy);
    void SetDepth(float z);

    engine::Routine PowerUpEffect(int newPower);
    engine::Routine StartHint();
    engine::Routine DestroyEffect(engine::Ref<Fruit> target, int hitScore);
    engine::Routine StartFreeze(bool angry);
    engine::Routine StartSpreadCoral();

    engine::Ref<GameManager> manager;
    engine::Ref<engine::Object> effectObject;
    engine::Ref<engine::Object> selectObject;
    engine::Ref<Bomb> bombRef;
    bool hasBomb = false;
    float moveSpeed = 4.5f;
    float acceleratorDelta = 0.4f;
    float maxAccelerator = 8;
    float swapSpeed = 5;
    float fruitSize = 1.05f;
    float powerScaleUpSpeed = 0.1f;
    float powerScaleDownSpeed = 0.1f;
    bool holdsGravity = false;
};

}  // namespace board
