#pragma once

#include <string_view>

#include "engine/Platform.h"
#include "engine/UiPointer.h"

namespace engine::testing {

/// Every character is half as wide as the pixel size and a line is 1.25 times as tall, so layouts can be
/// worked out by hand.
class FakeFontMetrics : public IFontMetrics {
public:
    float Width(FontFace, float pixelSize, std::string_view utf8) override {
        int characters = 0;
        for (char c : utf8) {
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
        }
        return static_cast<float>(characters) * pixelSize * 0.5f;
    }
    float LineHeight(FontFace, float pixelSize) override { return pixelSize * 1.25f; }
};

/// An asset table with one 100 x 100 picture, "ui/panel", at the corner of a 1000 x 1000 page.
inline constexpr std::string_view kPanelManifest = R"({
    "pages": ["pages/0.png"], "pageSizes": [[1000, 1000]],
    "pictures": {"ui/panel": {"page": 0, "x": 0, "y": 0, "width": 100, "height": 100}}
})";

/// The single touch, frame by frame.
inline PointerFrame Idle() {
    return {};
}
inline PointerFrame Down(Vec2 p) {
    return {p, true, true, false, 0};
}
inline PointerFrame Held(Vec2 p) {
    return {p, true, false, false, 0};
}
inline PointerFrame Up(Vec2 p) {
    return {p, false, false, true, 0};
}

}  // namespace engine::testing
