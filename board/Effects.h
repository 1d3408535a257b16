#pragma once

#include <array>
#include <string>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"

namespace board {

class GameManager;

/// Plays a sprite sheet on its object's material, frame by frame; pooled effects pause and return to their
/// pool at their end, others destroy their object.
class UVAnimation : public engine::Component {
public:
    bool Paused = false;
    float uvAnimationTileX = 5;
    float uvAnimationTileY = 5;
    float framesPerSecond = 20;
    /// Horizontal texture factor: stretched beams set it to their length / 10.
    float xScaleFactor = 1;
    bool loop = true;
    /// Lifetime of an effect that is not pooled; 0 or less: unlimited.
    int lifeSeconds = 10;
    bool Cached = false;
    float index = 0;
    int LoopDelayFrames = 0;
    std::string effectType;
    std::string reference;

    void Play();

protected:
    void OnCreate() override;
    void Update() override;

private:
    /// Shows frame ⌊index⌋ on the object's material.
    void ShowFrame();
    float timer = 0;
};

/// Colours an effect by its object's colour tag, once: when first enabled, or sooner when its maker has
/// tagged it in the middle of a frame and shows it at once.
class FruitTagMaterial : public engine::Component {
public:
    std::array<engine::Material, 6> materials;

    /// Puts on the material of the object's tag now; the sheet frame is its animation's to show after.
    void ShowTag();

protected:
    void OnStart() override;

private:
    bool shown = false;
};

/// The pooled sprite that shows a hit's points or one of the board's messages.
class ScoreText : public engine::Component {
public:
    engine::Material MessagesMaterial;
    engine::Material ScoresMaterial;

    void ShowScore(int newScore, float x, float y);
    void ShowMessage(int messageId);
    float Ratio() const { return ratio; }

protected:
    void OnCreate() override;

private:
    /// Rises by `risePerFrame` a frame for 40 frames, fading out over the last 19, then goes back to the pool.
    engine::Routine Fade(float risePerFrame);
    engine::Routine MessageRoutine(int messageId);
    void SetAlpha(float a);
    float Alpha() const;
    engine::Ref<GameManager> manager;
    float ratio = 1;
};

class Fruit;

/// A single jug's blast, in cells a side; a paired jug's blast is scaled further by the hit dispatch.
inline constexpr float kJugBlastScale = 3;

/// The play scene's pools of pieces, effects and score texts, so that cascades neither make nor destroy
/// objects once the pools are warm.
class PoolManager : public engine::Component {
public:
    static PoolManager* getInstance();

    std::array<std::string, 6> popTemplates;
    std::array<std::string, 6> fruitTemplates;
    std::string glassShatterTemplate;
    std::string glassExplosionTemplate;
    std::string jugExplosionTemplate;
    std::string jugShatterTemplate;
    std::string scoreTextTemplate;

    Fruit* getFruit(const std::string& tag);
    void cacheFruit(Fruit* fruit);
    UVAnimation* getPopEffect(const std::string& tag);
    UVAnimation* getGlassExplosionEffect(const std::string& tag);
    UVAnimation* getJugExplosionEffect(const std::string& tag);
    UVAnimation* getGlassShatterEffect();
    UVAnimation* getJugShatterEffect();
    void cacheEffect(UVAnimation* effect);
    ScoreText* getScoreText();
    void CacheScoreText(ScoreText* scoreText);

    std::size_t IdleFruitCount() const { return fruits.size(); }
    bool Holds(const Fruit* fruit) const;

protected:
    void OnCreate() override;

private:
    UVAnimation* TakeEffect(std::vector<engine::Ref<UVAnimation>>& list, const std::string& kind,
                            const std::string* tag, const std::string& templateName);
    std::vector<engine::Ref<UVAnimation>>* ListOf(const std::string& kind);

    std::vector<engine::Ref<Fruit>> fruits;
    std::vector<engine::Ref<UVAnimation>> PopEffects;
    std::vector<engine::Ref<UVAnimation>> GlassShatterEffects;
    std::vector<engine::Ref<UVAnimation>> GlassExplosionEffects;
    std::vector<engine::Ref<UVAnimation>> JugExplosionEffects;
    std::vector<engine::Ref<UVAnimation>> JugShatterEffects;
    std::vector<engine::Ref<ScoreText>> ScoreTextEffects;
};

}  // namespace board
