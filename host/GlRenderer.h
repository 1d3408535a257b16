#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Assets.h"
#include "engine/DrawList.h"
#include "engine/Platform.h"
#include "host/GlFunctions.h"
#include "host/Letterbox.h"

namespace host {

class GlyphAtlas;
class TtfFonts;

/// One level of a texture's mipmap chain, as premultiplied RGBA rows without padding.
struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Draws a DrawList with OpenGL 3.3 core. Commands are drawn in order; neighbours that share a texture
/// and a clip go out as one draw call from one dynamic vertex buffer. Pages are premultiplied when they
/// are loaded and blended as such, so soft edges stay clean on any background, and mipmapped, so a window
/// smaller than the logical screen stays sharp. Text is drawn from a glyph atlas at the device pixel size.
/// Also makes the pictures the game downloads at run time.
class GlRenderer : public engine::ITextureFactory {
public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Needs a current OpenGL 3.3 core context. Loads every page of the manifest from `assetsFolder`;
    /// false says what is missing or broken.
    bool Start(const engine::Assets& assets, const std::filesystem::path& assetsFolder, TtfFonts& fonts,
               std::string& error);

    /// Draws into the bound framebuffer, which is `target`'s drawable size.
    void Render(const engine::DrawList& list, const Letterbox& target);
    /// Draws at `width` x `height` into a framebuffer of its own and reads the picture back, rows top first,
    /// 4 bytes a pixel (RGBA). False when the framebuffer cannot be made.
    bool RenderToPixels(const engine::DrawList& list, int width, int height, std::vector<std::uint8_t>& rgba,
                        std::string& error);

    /// Draw calls of the last Render.
    int DrawCalls() const { return drawCalls; }

    std::optional<engine::TextureId> CreateFromEncoded(std::string_view bytes, int& width, int& height) override;
    void Release(engine::TextureId id) override;

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    struct Batch {
        GLuint texture;
        int clip;
        GLsizei first;
        GLsizei count;
    };

    /// Makes a texture with its mipmap chain: the levels below the first as given, or made by GL.
    GLuint Upload(int width, int height, const void* rgba, const std::vector<MipLevel>* smaller = nullptr);
    GLuint TextureFor(engine::TextureId id);
    void AddQuad(GLuint texture, int clip, const engine::Vec2 corners[4], const engine::Rect& uv, engine::Color tint);
    void AddSprite(const engine::DrawSprite& sprite, int clip);
    void AddText(const engine::DrawList& list, const engine::DrawText& text, int clip);
    void AddGlyphs(const engine::DrawText& text, std::string_view utf8, int clip, int devicePixels, int outlinePixels,
                   engine::Color color);
    void Flush();

    GlFunctions gl;
    std::unique_ptr<GlyphAtlas> atlas;
    TtfFonts* fonts = nullptr;
    GLuint program = 0;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLint logicalSizeUniform = -1;
    GLuint framebuffer = 0;
    GLuint framebufferTexture = 0;
    int framebufferWidth = 0;
    int framebufferHeight = 0;
    std::vector<GLuint> textures;  // by TextureId; 0 is a freed slot
    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
    const engine::DrawList* currentList = nullptr;
    Letterbox target;
    int drawCalls = 0;
    bool warnedUnknownTexture = false;
};

}  // namespace host
