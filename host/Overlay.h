#pragma once

#include "engine/DrawList.h"
#include "engine/Input.h"

namespace host {

/// Something the program steps after the engine and draws over its picture. Both hosts take one, so that
/// what the program adds behaves the same with and without a window.
class IOverlay {
public:
    virtual ~IOverlay() = default;
    virtual void Step(const engine::InputEvents& events) = 0;
    /// Appends to what the engine drew.
    virtual void Draw(engine::DrawList& list) = 0;
    virtual bool PictureChanged() const = 0;
};

}  // namespace host
