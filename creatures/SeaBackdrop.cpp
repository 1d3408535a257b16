#include "creatures/SeaBackdrop.h"

#include <cmath>

#include "creatures/Common.h"
#include "creatures/Motion.h"
#include "engine/Engine.h"
#include "levels/LevelFactory.h"

namespace creatures {

namespace {

constexpr int kBubbleCount = 60;
constexpr int kSeaChapter = 3;

struct BackdropStatics {
    engine::Ref<BackgroundAnimations> instance;
};

BackdropStatics& Backdrop() {
    return engine::Engine::Current().Service<BackdropStatics>();
}

/// Whether a bubble lies wholly behind the board's cells, whose pictures are opaque and drawn over it, with a
/// margin for the pixels that filtering reaches. The cells are all there only while the board is in play.
bool BehindCells(const engine::Object& o, const engine::SpriteRenderer& sprite) {
    constexpr float kMargin = 0.05f;  // world units: a few pixels of the largest window
    board::GameManager* m = board::GameManager::getInstance();
    const board::Level* level = m != nullptr ? m->getLevel() : nullptr;
    if (!BoardReady(m) || level == nullptr) return false;
    const engine::Vec3 p = o.Position();
    const engine::Vec3 scale = o.Scale();
    const float halfWidth = std::abs(sprite.size.x * scale.x) / 2 + kMargin;
    const float halfHeight = std::abs(sprite.size.y * scale.y) / 2 + kMargin;
    // Cell (c, r) covers world c - 0.5 to c + 0.5 across and r - 0.5 to r + 0.5 up.
    const auto cellOf = [](float v) { return static_cast<int>(std::floor(v + 0.5f)); };
    for (int c = cellOf(p.x - halfWidth); c <= cellOf(p.x + halfWidth); ++c) {
        for (int r = cellOf(p.y - halfHeight); r <= cellOf(p.y + halfHeight); ++r) {
            if (level->getLevelMapItemAtLocation(c, r) < 1) return false;
        }
    }
    return true;
}

/// A lane for a fish's next crossing: any row but the top one.
float Lane(board::GameManager& m) {
    const board::Level* level = m.getLevel();
    return static_cast<float>(RandomIn(0, level ? level->GetRows() - 1 : 1));
}

}  // namespace

// Fish.

void Fish::OnCreate() {
    manager = Controller();
    // Made by the refill in the middle of a frame, and held still while the board is not in play: it shows its
    // first frame from the start, not its whole sheet.
    ShowSheetFrame(GetObject(), index, uvAnimationTileX, uvAnimationTileY);
}

void Fish::OnStart() {
    Swim();
}

bool Fish::Swimming() const {
    const board::GameManager* m = manager.Get();
    return BoardReady(m) && m->allowMove;
}

engine::Routine Fish::Swim() {
    for (;;) {
        if (Swimming()) {
            engine::Object& o = GetObject();
            engine::Vec3 p = o.Position();
            p.x += (RightDirection ? 1.0f : -1.0f) * moveSpeed * FrameSeconds();
            if (RightDirection && p.x > 15) p = {-3, Lane(*manager.Get()), p.z};
            if (!RightDirection && p.x < -3) p = {15, Lane(*manager.Get()), p.z};
            o.SetPosition(p);
        }
        co_await engine::NextFrame();
    }
}

void Fish::Update() {
    if (!Swimming()) return;
    index += FrameSeconds() * framesPerSecond;
    if (index > 25) index = 0;
    ShowSheetFrame(GetObject(), index, uvAnimationTileX, uvAnimationTileY);
}

void Fish::OnHit() {
    board::GameManager* m = manager.Get();
    if (!IsDestroyed && m != nullptr) {
        IsDestroyed = true;
        const engine::Vec3 p = GetObject().Position();
        MakeEffect(*m, HitEffect, p);
        MakeEffect(*m, Bubble, p);
        m->OnFishHit();
    }
    GetObject().Destroy();
}

// Bubbles.

void Bubble::PickMaterial() {
    if (auto* sprite = GetObject().Get<engine::SpriteRenderer>()) {
        sprite->material = mats[static_cast<std::size_t>(RandomIn(0, static_cast<int>(mats.size())))];
    }
}

void Bubble::OnStart() {
    PickMaterial();
}

void Bubble::init() {
    PickMaterial();
    engine::Object& o = GetObject();
    o.SetPosition({0.5f * static_cast<float>(RandomIn(0, 20)), -4, 1.5f});
    const float s = engine::Engine::Current().Random().Range(0.2f, 0.6f);
    o.SetLocalScale({s, s, 1});
}

void Bubble::Update() {
    engine::Object& o = GetObject();
    engine::Vec3 p = o.Position();
    p.y += engine::Engine::Current().Time().FrameSeconds();
    o.SetPosition(p);
    // Not drawn while nothing of it shows: each frame a bubble moves, the window draws again every layer under
    // and over it.
    if (auto* sprite = o.Get<engine::SpriteRenderer>()) sprite->SetEnabled(!BehindCells(o, *sprite));
    if (p.y > 15) {
        if (BackgroundAnimations* backdrop = BackgroundAnimations::getInstance()) {
            backdrop->CacheBubble(*this);
        } else {
            o.SetActive(false);
        }
    }
}

BackgroundAnimations* BackgroundAnimations::getInstance() {
    return Backdrop().instance.Get();
}

void BackgroundAnimations::OnCreate() {
    if (Backdrop().instance.Get() == nullptr) Backdrop().instance = engine::Ref<BackgroundAnimations>(this);
}

void BackgroundAnimations::OnStart() {
    if (levels::LevelFactory::Get().CurrentChapter != kSeaChapter) return;
    bubbles.clear();
    engine::World& world = GetWorld();
    for (int i = 0; i < kBubbleCount; ++i) {
        engine::Object* made =
            world.HasTemplate(bubbleTemplate) ? world.Instantiate(bubbleTemplate, {0, 0, 1.5f}) : nullptr;
        if (made == nullptr) break;
        made->SetActive(false);
        if (Bubble* bubble = made->Get<Bubble>()) bubbles.emplace_back(bubble);
    }
    Repeat("CreateBubble", &BackgroundAnimations::CreateBubble, 0.5, 0.5);
}

void BackgroundAnimations::CreateBubble() {
    while (!bubbles.empty()) {
        Bubble* bubble = bubbles.front().Get();
        bubbles.erase(bubbles.begin());
        if (bubble == nullptr) continue;
        bubble->init();
        bubble->GetObject().SetActive(true);
        return;
    }
}

void BackgroundAnimations::CacheBubble(Bubble& bubble) {
    bubble.GetObject().SetActive(false);
    bubbles.emplace_back(&bubble);
}

void AddSeaBackdrop(engine::World& world) {
    engine::Object& o = world.Create("SeaBackdrop");
    o.Add<BackgroundAnimations>();
}

}  // namespace creatures
