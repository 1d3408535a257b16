#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Assets.h"
#include "engine/DrawList.h"
#include "engine/Platform.h"
#include "host/GlFunctions.h"
#include "host/Letterbox.h"
#include "host/PageDecoder.h"

namespace host {

class GlyphAtlas;
class TtfFonts;

/// Draws a DrawList with OpenGL 3.3 core. Commands are drawn in order; neighbours that share a texture
/// and a clip go out as one draw call from one dynamic vertex buffer. Pages are premultiplied when they
/// are loaded and blended as such, so soft edges stay clean on any background, and mipmapped, so a window
/// smaller than the logical screen stays sharp. A page is decoded and uploaded when a frame first draws it
/// (that frame waits for it) or ahead of need when a scene that drew it before begins again; once a scene has
/// run a few seconds, the pages neither it nor its last visit drew are released. A page holds only the detail
/// its pictures are drawn at: from the finest mipmap level any sprite on it samples. A sprite drawn larger later
/// has the finer levels decoded again in the background, and until they come it is drawn from what is there;
/// a page drawn only smaller for a few seconds gives its finer levels up.
/// Text is drawn from a glyph atlas at the device pixel size. Also makes the pictures the game downloads at run
/// time.
class GlRenderer : public engine::ITextureFactory {
public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Needs a current OpenGL 3.3 core context. Checks that every page of the manifest is in `assetsFolder`
    /// and is a picture, decoding none; false says what is missing or broken.
    bool Start(const engine::Assets& assets, const std::filesystem::path& assetsFolder, TtfFonts& fonts,
               std::string& error);

    /// Draws into the bound framebuffer, which is `target`'s drawable size.
    void Render(const engine::DrawList& list, const Letterbox& target);
    /// Draws at `width` x `height` into a framebuffer of its own and reads the picture back, rows top first,
    /// 4 bytes a pixel (RGBA). False when the framebuffer cannot be made.
    bool RenderToPixels(const engine::DrawList& list, int width, int height, std::vector<std::uint8_t>& rgba,
                        std::string& error);

    /// The graphics device as the driver names it; "" before Start.
    std::string DeviceName() const;
    /// The graphics device's memory in megabytes as the driver tells it; 0 before Start or when it does not.
    int MemoryMegabytes() const;

    /// Draw calls of the last Render.
    int DrawCalls() const { return drawCalls; }
    /// A scene of that name has been loaded (again): the pages it drew last time are decoded ahead, and a
    /// few seconds on, the pages it has not drawn since are released.
    void BeginScene(std::string_view name);
    /// Releases the pages the current scene has no use for once it has run long enough to tell; a host calls
    /// it every turn of its loop, as a picture at rest is not redrawn.
    void ReleasePagesWhenDue();
    /// Releases now the pages the current scene has not drawn, keeping those it drew last time; true when
    /// any went.
    bool ReleaseUnusedPages();
    /// How long a page is drawn only smaller before it gives up the finer levels (five seconds).
    void SetCoarsenPeriod(std::chrono::milliseconds period) {
        coarsenPeriod = period;
        periodEnds = std::chrono::steady_clock::now() + period;
    }
    /// Pages uploaded now.
    int ResidentPages() const;
    /// The mipmap level an uploaded page begins at (0 for its full size, 1 for half, and so on); -1 when the page
    /// is not uploaded.
    int PageDetail(std::size_t page) const;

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
    GLuint Upload(int width, int height, const void* rgba,
                  std::optional<std::span<const MipLevel>> smaller = std::nullopt);
    GLuint TextureFor(engine::TextureId id);
    bool Resident(std::size_t page) const;
    /// Texels of the pages up now, their mipmap chains left out.
    double ResidentTexels() const;
    /// Uploads the page from mipmap level `detail` down, replacing a coarser upload of it.
    void UploadPage(std::size_t page, const DecodedPage& decoded, int detail);
    /// Replaces an uploaded page with its levels from `detail` down, which must be coarser than what it has.
    void CoarsenPage(std::size_t page, int detail);
    /// GL's level of detail for the sprite in the current target: log2 of the texels of its page a pixel.
    float SamplingScale(const engine::DrawSprite& sprite, std::size_t page) const;
    /// The mipmap level GL samples at that level of detail.
    static int LevelAt(float lambda);
    /// Uploads what was decoded ahead, then waits for the pages `list` draws that are not there yet.
    void MakePagesResident(const engine::DrawList& list);
    /// The finest and coarsest levels the frame samples from each page, and the pages it draws that are not up.
    void NoteWhatTheFrameSamples(const engine::DrawList& list);
    /// Asks for finer levels a page lacks and gives up those it has long not sampled; true when any went.
    bool AdjustDetail();
    /// Linear filtering for the pages sampled at their first level alone, the mipmap chain for the others.
    void ChooseFilters();
    void ReturnFreedMemory();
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
    std::vector<GLuint> textures;  // by TextureId: the white texel, the pages, run-time pictures; 0 is not there
    std::size_t pageCount = 0;
    std::unique_ptr<PageDecoder> decoder;
    std::vector<bool> pagesFailed;         // could not be decoded: drawn plain, not tried again
    std::vector<bool> pagesDrawn;          // by the current scene
    std::vector<bool> pagesWanted;         // by the current scene's last visit
    std::vector<engine::Vec2> pageSizes;   // in texels at full detail
    std::vector<int> pageDetail;           // the level each page was last uploaded from
    std::vector<int> detailAsked;          // a finer level being decoded again for a page already up
    std::vector<int> frameDetail;          // the finest level the frame being drawn samples from each page
    std::vector<int> frameCoarsest;        // and the coarsest
    std::vector<bool> pageSampledByChain;  // filtered through the mipmap chain, else from the first level alone
    std::vector<int> periodDetail;         // and the frames since periodEnds last passed
    std::chrono::steady_clock::time_point periodEnds;
    std::chrono::steady_clock::duration coarsenPeriod = std::chrono::seconds(5);
    std::vector<std::size_t> missingPages;
    std::unordered_map<std::string, std::vector<bool>> scenePages;  // what each scene drew on its last visit
    std::string currentScene;
    bool sceneStarted = false;
    bool trimDue = false;
    bool warmedUp = false;
    std::chrono::steady_clock::time_point trimAt;
    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
    const engine::DrawList* currentList = nullptr;
    Letterbox target;
    int drawCalls = 0;
    bool warnedUnknownTexture = false;
};

}  // namespace host
