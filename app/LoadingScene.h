#pragma once

#include <string>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "host/Overlay.h"

namespace app {

/// The start-up screen's terms panel: a wooden backdrop with fruit, a cream panel with a title and a line
/// of text, and an accept button. Accepting is logged.
class LoadingScene : public host::IOverlay {
public:
    explicit LoadingScene(engine::Engine& engine);

    void Step(const engine::InputEvents& events) override;
    void Draw(engine::DrawList& list) override;
    bool PictureChanged() const override { return changed; }

    bool Accepted() const { return accepted; }

    static constexpr engine::Rect kButton{340, 1180, 400, 150};

private:
    void Sprite(engine::DrawList& list, std::string_view picture, engine::Rect box, engine::Color tint) const;
    void CentredText(engine::DrawList& list, engine::FontFace face, float pixelSize, float top, std::string_view text,
                     engine::Color color, float outlinePixels = 0) const;

    engine::Engine& engine;
    engine::Assets assets;
    bool pressedOnButton = false;
    bool accepted = false;
    bool changed = true;
};

}  // namespace app
