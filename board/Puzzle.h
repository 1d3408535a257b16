#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"

namespace board {

class GameManager;

/// Freezes one neighbouring piece on a repeating timer; an angry fan makes angry ice.
class Fan : public engine::Component {
public:
    bool Active = true;
    bool Angry = false;
    int column = 0;
    int row = 0;

    void Freeze();
    void SetActive(bool active) { Active = active; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;

private:
    engine::Ref<GameManager> manager;
    int frame = 0;
};

/// Turns every fan on or off when hit; fans run while at least one switch is on.
class FanSwitch : public engine::Component {
public:
    bool Active = true;
    int column = 0;
    int row = 0;
    engine::Material OnMaterial;
    engine::Material OffMaterial;

    void OnHit();
    void setActive(bool isActive);

protected:
    void OnCreate() override;

private:
    engine::Ref<GameManager> manager;
};

/// One piece of a picture, turned by a random quarter turn; each hit turns it a quarter further, and the
/// puzzle is solved when every piece stands upright.
class Puzzle : public engine::Component {
public:
    /// Picture names by picture number, before and after solving.
    std::vector<std::string> LockedTextures;
    std::vector<std::string> SolvedTextures;
    std::string ResolveEffect;
    std::string DestroyEffect;
    int index = 0;
    int rotationZ = 180;
    int row = 0;
    int column = 0;

    void OnHit();
    bool isItemFixed() const { return rotationZ == 0; }
    void setResolved(bool isResolved);

    /// Columns and rows of pieces in picture `number`, and whether its pieces disappear when solved.
    struct PictureSize {
        float columns = 1;
        float rows = 2;
        bool destroyAfterSolve = false;
    };
    static PictureSize SizeOf(int pictureNumber);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine rotate();
    void ShowTexture(const std::string& picture);
    engine::Ref<GameManager> manager;
    int PuzzleIndex = -1;
    std::string LockedTexture;
    std::string SolvedTexture;
    float uvTileX = 1;
    float uvTileY = 2;
    int uIndex = 0;
    int vIndex = 0;
    bool resolved = false;
    bool DestroyAfterSolve = false;
};

}  // namespace board
