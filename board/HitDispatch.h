#pragma once

namespace board {

class Fruit;
class GameManager;

/// The entry points through which the board hits whatever is not a piece, and the explosion handlers the
/// detonations call for their sounds and large effects.
class HitDispatch {
public:
    explicit HitDispatch(GameManager& manager) : manager(manager) {}

    void HitBlock(Fruit* fruit, int column, int row);
    void onFruitHit(Fruit* fruit, int column, int row);
    void HitGhosts(int column, int row);
    void OnJuiceExplode(Fruit* fruit, bool vertical);
    void OnJugExplode(Fruit* fruit, bool combo);
    void OnRubyExplode(Fruit* fruit);
    void AddRubyBeam(Fruit* ruby, Fruit* fruit);

private:
    GameManager& manager;
};

}  // namespace board
