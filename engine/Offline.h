#pragma once

#include <string_view>

#include "engine/Platform.h"

// What the engine falls back on when its host hands in no font metrics, network or picture decoder:
// logic-only tests and tools run the same game without them.
namespace engine {

/// Every glyph half as wide as the text is tall; lines 1.2 times the size.
class FixedFontMetrics final : public IFontMetrics {
public:
    float Width(FontFace face, float pixelSize, std::string_view utf8) override;
    float LineHeight(FontFace face, float pixelSize) override { return pixelSize * 1.2f; }
};

/// A machine without a network: every request completes at once as unanswered.
class OfflineWebClient final : public IWebClient {
public:
    WebRequestId Start(WebRequest request) override { return ++lastId; }
    std::optional<WebResponse> Poll(WebRequestId id) override {
        return WebResponse{false, 0, {}, "there is no network"};
    }
    void Cancel(WebRequestId id) override {}
    bool IsReachable(std::string_view) const override { return false; }

private:
    WebRequestId lastId = 0;
};

/// Decodes no pictures.
class NoTextureFactory final : public ITextureFactory {
public:
    std::optional<TextureId> CreateFromEncoded(std::string_view bytes, int& width, int& height) override {
        return std::nullopt;
    }
    void Release(TextureId id) override {}
};

}  // namespace engine
