/*
 * Plays sheet animations, shows floating scores and messages, and keeps idle pieces and effects
 * for reuse. A PoolManager getter takes an idle object from its list or has the world build one;
 * the caller places an effect and calls Play, Update steps through its frames, and the last frame
 * hands a pooled effect back through cacheEffect. ScoreText makes the same round trip by way of
 * its Fade routine and CacheScoreText. The lists hold handles rather than pointers, so an object
 * destroyed while idle leaves an empty handle, which the getters skip.
 */
#include "board/Effects.h"

#include <algorithm>

#include "board/BoardAssets.h"
#include "board/BoardStatics.h"
#include "board/Fruit.h"
#include "board/GameManager.h"
#include "board/Level.h"
#include "engine/Engine.h"

namespace board {

namespace {

engine::SpriteRenderer* SpriteOf(const engine::Component& c) {
    return c.GetObject().Get<engine::SpriteRenderer>();
}

// Returns null for an empty or unregistered name, so a missing template costs an effect but does
// not stop the game. Callers have to check.
engine::Object* Make(const std::string& templateName, engine::Vec3 at) {
    engine::World& world = engine::Engine::Current().Objects();
    if (templateName.empty() || !world.HasTemplate(templateName)) return nullptr;
    return world.Instantiate(templateName, at);
}

}  // namespace

// ---- UVAnimation ----

void UVAnimation::OnCreate() {
    // Effects are made in the middle of a frame and drawn before their first update.
    ShowFrame();
}

// Undoes what the end of a pooled play left behind: Paused set, the object inactive and the index
// past the last frame.
void UVAnimation::Play() {
    if (engine::SpriteRenderer* sprite = SpriteOf(*this)) sprite->SetEnabled(true);
    index = 0;
    timer = 0;
    GetObject().SetActive(true);
    Paused = false;
    // Played in the middle of a frame, a pooled effect would otherwise show its last play's end once.
    ShowFrame();
}

// Moves the texture window to the current frame, counting left to right and from the top row down.
// On a 4 x 3 sheet an index of 5.7 is frame 5, column 1, row 1; with xScaleFactor 1 the offset is
// 0.25 across and 1 - 1/3 - 1/3 = 1/3 up, since texture height is measured from the bottom.
void UVAnimation::ShowFrame() {
    const int f = static_cast<int>(index);
    // At least 1, because the integer division and remainder below would otherwise divide by zero
    // on an unset tile count.
    const int tx = std::max(1, static_cast<int>(uvAnimationTileX));
    const int column = f % tx;
    const int row = f / tx;
    if (engine::SpriteRenderer* sprite = SpriteOf(*this)) {
        sprite->material.textureOffset = {xScaleFactor / uvAnimationTileX * static_cast<float>(column),
                                          1 - 1 / uvAnimationTileY - static_cast<float>(row) / uvAnimationTileY};
        sprite->material.textureScale = {xScaleFactor / uvAnimationTileX, 1 / uvAnimationTileY};
    }
}

void UVAnimation::Update() {
    if (Paused) return;
    engine::Engine& e = engine::Engine::Current();
    // The index counts frames with a fraction, so the animation keeps its speed whatever the frame
    // rate.
    index += e.Time().SmoothedFrameSeconds() * framesPerSecond;
    const float tiles = uvAnimationTileX * uvAnimationTileY;
    if (index < tiles) {
        ShowFrame();
    } else if (!loop) {
        if (Cached) {
            // Stops further updates before the effect is handed over, and leaves it in the state
            // Play expects to undo.
            Paused = true;
            if (PoolManager* pool = PoolManager::getInstance()) {
                pool->cacheEffect(this);
            } else {
                GetObject().SetActive(false);
            }
        } else {
            GetObject().Destroy();
        }
        // The object has been pooled or destroyed by now, so the life timer below must not run for
        // it.
        return;
    } else if (index - static_cast<float>(LoopDelayFrames) >= tiles) {
        // A looping sheet lets the index run on past its end by LoopDelayFrames, and the last
        // picture stays because ShowFrame is not called meanwhile. With 12 tiles and a delay of 6
        // it starts over once the index reaches 18.
        index = 0;
    }
    // Runs beside the frame count and also ends looping effects. It destroys only those that are
    // not Cached, as a pooled object may still be wanted.
    if (lifeSeconds > 0) {
        if (timer > static_cast<float>(lifeSeconds)) {
            if (!Cached) GetObject().Destroy();
        } else {
            timer += e.Time().FrameSeconds();
        }
    }
}

// ---- FruitTagMaterial ----

void FruitTagMaterial::OnStart() {
    // Showing the tag again would replace the material and lose the frame already set on it, so an
    // effect coloured by TakeEffect is left alone.
    if (!shown) ShowTag();
}

void FruitTagMaterial::ShowTag() {
    engine::SpriteRenderer* sprite = SpriteOf(*this);
    if (sprite == nullptr) return;
    shown = true;
    const int k = ColourIndex(GetObject().Tag());
    // A tag that is no colour falls back to entry 4. The whole material is replaced, texture
    // window included, so an animated sprite needs ShowFrame afterwards; Play does that.
    sprite->material = materials[k < 0 ? 4 : static_cast<std::size_t>(k)];
}

// ---- ScoreText ----

void ScoreText::OnCreate() {
    manager = GameManager::getInstance();
}

void ScoreText::SetAlpha(float a) {
    if (engine::SpriteRenderer* sprite = SpriteOf(*this)) sprite->material.color.a = a;
}

float ScoreText::Alpha() const {
    engine::SpriteRenderer* sprite = SpriteOf(*this);
    return sprite ? sprite->material.color.a : 1;
}

void ScoreText::ShowScore(int newScore, float x, float y) {
    GetObject().SetLocalScale({1, 1, 1});
    if (engine::SpriteRenderer* sprite = SpriteOf(*this)) {
        sprite->material = ScoresMaterial;
        sprite->material.color.a = 1;
        // The sheet holds ten scores side by side, from 10 to 100 in tens. A score of 60 gives n =
        // 5 and an offset of 0.5; anything under 20 shows the first and anything from 100 up the
        // last.
        const int n = std::clamp((newScore - 10) / 10, 0, 9);
        sprite->material.textureOffset = {static_cast<float>(n) * 0.1f, 0};
        sprite->material.textureScale = {0.1f, 1};
    }
    GetObject().SetPosition({x, y, 0.35f});
    // Started and not awaited: ShowScore returns at once while the text rises and fades by itself.
    Fade(0.01f);
}

// Counts frames, not seconds. The text rises for 40 frames, 0.4 units at 0.01 each, and from frame
// 22 loses 0.05 alpha a frame: 19 steps take it from 1 to about 0.05, when it goes back to the
// pool.
engine::Routine ScoreText::Fade(float risePerFrame) {
    for (int frame = 1; frame <= 40; ++frame) {
        GetObject().Translate({0, risePerFrame, 0});
        if (frame >= 22) SetAlpha(Alpha() - 0.05f);
        co_await engine::NextFrame();
    }
    if (PoolManager* pool = PoolManager::getInstance()) {
        pool->CacheScoreText(this);
    } else {
        GetObject().Destroy();
    }
}

void ScoreText::ShowMessage(int messageId) {
    GetObject().SetLocalScale({1, 1, 1});
    ratio = 2.878f;
    if (engine::SpriteRenderer* sprite = SpriteOf(*this)) {
        sprite->material = MessagesMaterial;
        sprite->material.color.a = 1;
        // The messages lie in 4 columns and 5 rows, numbered from the top left: id 6 is column 2,
        // row 1, at offset 0.5 and 0.6.
        sprite->material.textureOffset = {static_cast<float>(messageId % 4) * 0.25f,
                                          0.8f - static_cast<float>(messageId / 4) * 0.2f};
        sprite->material.textureScale = {0.25f, 0.2f};
    }
    float columns = 9;
    float rows = 9;
    if (GameManager* m = manager.Get(); m && m->HasLevel()) {
        columns = static_cast<float>(m->getLevel()->GetColumns());
        rows = static_cast<float>(m->getLevel()->GetRows());
    }
    const bool boardMessage = messageId == 7 || messageId == 8;
    // The middle of the board, with cells at 0 to columns - 1; without a level a 9 x 9 board is
    // assumed.
    GetObject().SetPosition({(columns - 1) * 0.5f, (rows - 1) * 0.5f, boardMessage ? 0.7f : 0.8f});
    MessageRoutine(messageId);
}

engine::Routine ScoreText::MessageRoutine(int messageId) {
    float columns = 9;
    if (GameManager* m = manager.Get(); m && m->HasLevel()) columns = static_cast<float>(m->getLevel()->GetColumns());
    // The growth is added to the starting scale of 1. On 9 columns an id up to 6 gains 4.5 in 15
    // steps of 0.3 and ends at 5.5; a higher id ends at 6.5. The height follows as x / ratio.
    const float width = columns * 0.5f + (messageId > 6 ? 1.0f : 0.0f);
    for (int i = 0; i < 15; ++i) {
        engine::Vec3 s = GetObject().LocalScale();
        const float x = s.x + width / 15;
        GetObject().SetLocalScale({x, x / ratio, s.z});
        co_await engine::NextFrame();
    }
    // Ids up to 6 fade as soon as they are full size; the others are held first so they can be
    // read.
    if (messageId == 7 || messageId == 8) {
        co_await engine::Seconds(0.7);
    } else if (messageId >= 9) {
        co_await engine::Seconds(1.5);
    }
    // Fade ends by pooling or destroying this text, so nothing may touch it after this line.
    co_await Fade(0.002f);
}

// ---- PoolManager ----

PoolManager* PoolManager::getInstance() {
    // The stored handle answers most calls; the search by tag covers a handle that is empty or
    // whose pool is gone. The result can still be null.
    BoardStatics& statics = Statics();
    if (PoolManager* pool = statics.pool.Get()) return pool;
    if (engine::Object* o = engine::Engine::Current().Objects().FindWithTag("GameController")) {
        statics.pool = o->Get<PoolManager>();
    }
    return statics.pool.Get();
}

void PoolManager::OnCreate() {
    BoardStatics& statics = Statics();
    // The newest pool wins, so a new scene's pool replaces one left from before.
    if (PoolManager* older = statics.pool.Get(); older && older != this) older->Destroy();
    statics.pool = this;
}

bool PoolManager::Holds(const Fruit* fruit) const {
    if (fruit == nullptr || fruit->IsDestroyed()) {
        return std::any_of(fruits.begin(), fruits.end(),
                           [fruit](const engine::Ref<Fruit>& f) { return f.Get() == fruit; });
    }
    // A live piece is held exactly when a handle names its slot and generation: compared without resolving
    // each handle, as the checks ask this of every cell of the board.
    return std::any_of(fruits.begin(), fruits.end(),
                       [id = fruit->Id()](const engine::Ref<Fruit>& f) { return f.Slot() == id; });
}

void PoolManager::cacheFruit(Fruit* fruit) {
    if (fruit == nullptr) return;
    // A piece enters the pool once, however many routines hand it back.
    if (fruit->pooled) return;
    // These are not reused: getFruit picks by tag and resets a piece to a plain one, so a pooled
    // bomb with a colour's tag could come back as an ordinary piece.
    if (fruit->isBomb() || fruit->isCherry() || fruit->IsVegetable) {
        fruit->ClearOwnSlot();
        fruit->GetObject().Destroy();
        return;
    }
    if (engine::Object* marker = fruit->TimeBonusInstance.Get()) marker->Destroy();
    // A hit still playing on a piece that leaves early (frozen, covered) would come back with it, wherever
    // the pool hands it out next.
    if (engine::Object* effect = fruit->effectObject.Get()) effect->Destroy();
    fruit->isLanded = true;
    fruit->GetObject().SetActive(false);
    fruit->SetSelected(false);
    if (engine::SpriteRenderer* sprite = fruit->Renderer()) sprite->SetEnabled(false);
    fruit->ClearOwnSlot();
    fruit->pooled = true;
    fruits.emplace_back(fruit);
}

// Prefers an idle piece of the tag and otherwise builds one; a tag that is no colour gets the
// first template. The caller has to place the piece, and a newly built one comes without the Init
// call made for a reused one.
Fruit* PoolManager::getFruit(const std::string& tag) {
    for (auto it = fruits.begin(); it != fruits.end(); ++it) {
        Fruit* f = it->Get();
        if (f == nullptr || f->Tag() != tag) continue;
        fruits.erase(it);
        // Clears the mark that would make cacheFruit ignore the piece next time, then wipes what
        // its last life left. Init comes last, so it works on the clean state.
        f->pooled = false;
        f->setPowerUp(power::Plain);
        f->isLanded = false;
        f->destroyed = false;
        f->hintActive = false;
        f->TimeBonus = false;
        f->IsVegetable = false;
        f->SwapMode = false;
        f->BonusPowerUp = 0;
        f->accelerator = 0;
        f->GetObject().SetPosition({0, 0, 1});
        f->GetObject().SetLocalScale({1.05f, 1.05f, 1.05f});
        if (engine::SpriteRenderer* sprite = f->Renderer()) sprite->SetEnabled(true);
        f->Init();
        return f;
    }
    // Drop handles whose pieces are gone, so the list stays short.
    std::erase_if(fruits, [](const engine::Ref<Fruit>& f) { return !f; });
    std::string templateName = fruitTemplates[0];
    for (std::size_t i = 0; i < kColourTags.size(); ++i) {
        if (kColourTags[i] == tag) templateName = fruitTemplates[i];
    }
    engine::Object* made = Make(templateName, GetObject().Position());
    return made ? made->Get<Fruit>() : nullptr;
}

// The strings must match the kinds that the getters pass to TakeEffect; an effect of an unknown
// kind is hidden by cacheEffect but not kept for reuse.
std::vector<engine::Ref<UVAnimation>>* PoolManager::ListOf(const std::string& kind) {
    if (kind == "pop") return &PopEffects;
    if (kind == "glass-shat") return &GlassShatterEffects;
    if (kind == "glass-exp") return &GlassExplosionEffects;
    if (kind == "jug-exp") return &JugExplosionEffects;
    if (kind == "jug-shat") return &JugShatterEffects;
    return nullptr;
}

// With a tag, only an idle effect made for that tag fits, because its colour was chosen when it
// was built; a null tag accepts the first live one. Either way it comes out hidden and paused, and
// the caller must call Play.
UVAnimation* PoolManager::TakeEffect(std::vector<engine::Ref<UVAnimation>>& list, const std::string& kind,
                                     const std::string* tag, const std::string& templateName) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        UVAnimation* a = it->Get();
        if (a == nullptr || (tag && a->reference != *tag)) continue;
        list.erase(it);
        return a;
    }
    std::erase_if(list, [](const engine::Ref<UVAnimation>& a) { return !a; });
    engine::Object* made = Make(templateName, GetObject().Position());
    if (made == nullptr) return nullptr;
    if (tag) made->SetTag(*tag);
    UVAnimation* a = made->Get<UVAnimation>();
    if (a == nullptr) return nullptr;
    a->reference = tag ? *tag : GetObject().Tag();
    a->effectType = kind;
    // Coloured right after the tag is set, without waiting for OnStart, so the right picture is
    // there when the caller plays it in this same frame.
    if (FruitTagMaterial* colours = made->Get<FruitTagMaterial>()) colours->ShowTag();
    // A new one comes out as an idle one would, still and hidden until its caller places and plays it: left
    // playing, one the caller does not use would flash where the pool stands.
    a->Paused = true;
    made->SetActive(false);
    return a;
}

UVAnimation* PoolManager::getPopEffect(const std::string& tag) {
    const int k = ColourIndex(tag);
    return TakeEffect(PopEffects, "pop", &tag, popTemplates[k < 0 ? 0 : static_cast<std::size_t>(k)]);
}

UVAnimation* PoolManager::getGlassExplosionEffect(const std::string& tag) {
    return TakeEffect(GlassExplosionEffects, "glass-exp", &tag, glassExplosionTemplate);
}

UVAnimation* PoolManager::getJugExplosionEffect(const std::string& tag) {
    UVAnimation* a = TakeEffect(JugExplosionEffects, "jug-exp", &tag, jugExplosionTemplate);
    // A pooled explosion may have been enlarged for a paired jug; a single jug's is back at template size.
    if (a) a->GetObject().SetLocalScale({kJugBlastScale, kJugBlastScale, a->GetObject().LocalScale().z});
    return a;
}

UVAnimation* PoolManager::getGlassShatterEffect() {
    return TakeEffect(GlassShatterEffects, "glass-shat", nullptr, glassShatterTemplate);
}

UVAnimation* PoolManager::getJugShatterEffect() {
    return TakeEffect(JugShatterEffects, "jug-shat", nullptr, jugShatterTemplate);
}

void PoolManager::cacheEffect(UVAnimation* effect) {
    if (effect == nullptr) return;
    effect->GetObject().SetActive(false);
    auto* list = ListOf(effect->effectType);
    if (list == nullptr) return;
    // An effect listed twice would be handed to two callers at once.
    for (const auto& held : *list) {
        if (held.Get() == effect) return;
    }
    list->emplace_back(effect);
}

ScoreText* PoolManager::getScoreText() {
    while (!ScoreTextEffects.empty()) {
        ScoreText* text = ScoreTextEffects.front().Get();
        ScoreTextEffects.erase(ScoreTextEffects.begin());
        if (text == nullptr) continue;
        // Activated here, unlike the effects, because ShowScore and ShowMessage do not do it
        // themselves.
        text->GetObject().SetActive(true);
        return text;
    }
    engine::Object* made = Make(scoreTextTemplate, GetObject().Position());
    return made ? made->Get<ScoreText>() : nullptr;
}

void PoolManager::CacheScoreText(ScoreText* scoreText) {
    if (scoreText == nullptr) return;
    scoreText->GetObject().SetActive(false);
    // As with effects, a second entry would let two scores share one text.
    for (const auto& held : ScoreTextEffects) {
        if (held.Get() == scoreText) return;
    }
    ScoreTextEffects.emplace_back(scoreText);
}

}  // namespace board
