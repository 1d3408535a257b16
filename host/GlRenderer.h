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
/// a page drawn only smaller for a few seconds gives its finer levels up, and one drawn only at its first level, here
/// and on the last visit to every other scene, its mipmap chain, made again from that level when a frame needs it.
/// Text is drawn from a glyph atlas at the device pixel size. Also makes the pictures the game downloads at run
/// time.
///
/// A window's frames go through RenderChanges, which draws again only the boxes where this frame's list differs
/// from the last one's (a command that moved, changed, came, went or changed places in the order, at its old and
/// its new bounds) over the last picture: one it keeps in a target of its own, or the one a window that shows
/// parts of its back buffer keeps on the screen. The pixels are those a whole redraw gives. A new scene, a new
/// window size, a page uploaded, coarsened or released, a picture made or released at run time, and a change
/// covering more than half the picture redraw it whole. A box is drawn from the topmost solid command that hides it
/// whole; where one hides a good part of it, what lies under that one is drawn only around that part. Where the list
/// has begun with the same commands for a few
/// frames and they cover the boxes more than once over, their picture is kept in a texture of the window's size and
/// each box is an unblended copy of it with only the commands above drawn again; it is let go as soon as a frame
/// begins otherwise.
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

    /// Draws the whole picture into the bound framebuffer, which is `target`'s drawable size.
    void Render(const engine::DrawList& list, const Letterbox& target);
    /// Where RenderChanges draws: over the picture the renderer keeps, or straight into the bound framebuffer,
    /// for a window that shows only the changed boxes of it and keeps the rest of the last picture itself. There
    /// the pixels outside the boxes are left as they were, whatever they are.
    enum class ChangesInto { KeptPicture, BoundFramebuffer };
    /// Brings the picture up to `list`, drawing only what changed since the last call, into what `into` says; the
    /// bound framebuffer is `target`'s drawable size. False when the kept picture's target cannot be made: the
    /// picture is then drawn whole into the bound framebuffer.
    bool RenderChanges(const engine::DrawList& list, const Letterbox& target,
                       ChangesInto into = ChangesInto::KeptPicture);
    /// Whether the last RenderChanges drew the whole picture, and if not, the boxes it drew again (none when no
    /// pixel changed).
    bool DrewWhole() const { return drewWhole; }
    const std::vector<PixelBox>& ChangedBoxes() const { return changedBoxes; }
    /// Frames since the start whose changed boxes were copied from the kept underlay (the picture of the list's
    /// first commands), and how often that underlay was drawn; whether one is held now.
    int UnderlayFrames() const { return underlayFrames; }
    int UnderlayBuilds() const { return underlayBuilds; }
    bool HoldsUnderlay() const { return underFramebuffer != 0; }
    /// Commands since the start that changed where a solid one above them hid them whole, and so drew nothing again.
    int HiddenChanges() const { return hiddenChanges; }
    /// Changed boxes since the start drawn from a solid command that covers them whole, with nothing under it.
    int CoveredBoxes() const { return coveredBoxes; }
    /// Changed boxes since the start with a part drawn from a solid command above what lies under the rest.
    int PartCovers() const { return partCovers; }
    /// Copies the kept picture into the bound framebuffer.
    void CopyKeptPicture();
    /// The next RenderChanges draws the whole picture (a window whose last picture was lost, say).
    void RedrawWhole() { keptValid = false; }
    /// The kept picture as the last RenderChanges left it, rows top first, 4 bytes a pixel (RGBA); empty before.
    void ReadKeptPicture(std::vector<std::uint8_t>& rgba);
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
    /// Drawable pixels the last RenderChanges drew again: all of them when it drew whole, 0 when nothing changed.
    std::int64_t PixelsRedrawn() const { return pixelsRedrawn; }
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
    /// Waits for the finer levels being decoded again for pages already up, and uploads them: the next frame
    /// draws at the detail the last one asked for. For pictures that must not depend on the decoders' timing.
    void AwaitFinerDetail();
    /// Pages uploaded now.
    int ResidentPages() const;
    /// The rows of texels the glyph atlas holds now.
    int GlyphAtlasRows() const;
    /// The mipmap level an uploaded page begins at (0 for its full size, 1 for half, and so on); -1 when the page
    /// is not uploaded.
    int PageDetail(std::size_t page) const;
    /// Whether an uploaded page holds the mipmap chain below the level it begins at, or that level alone.
    bool PageHasChain(std::size_t page) const { return page < pageCount && Resident(page) && pageHasChain[page]; }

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
        bool firstLevel;  // drawn with the first level's linear filtering, whatever the texture's own
    };
    /// Where one command of the frame went: its vertices, its batch, and the pixels it can touch.
    struct CommandDrawn {
        GLsizei first = 0;
        GLsizei count = 0;
        std::size_t batch = 0;
        PixelBox bounds;
        PixelBox solid;  // pixels it covers with solid colour, where its picture is solid; empty for most
    };

    /// Where a page's pictures are see-through and where solid, by blocks of its first level's texels.
    struct PageAlpha {
        int width = 0, height = 0;  // of the level uploaded first
        int columns = 0, rows = 0;  // of blocks
        // Blocks with any texel not clear, and blocks of solid texels alone, summed over those above and left of
        // each block corner.
        std::vector<std::uint32_t> seen, solid;
        std::uint32_t Count(const std::vector<std::uint32_t>& sums, int c0, int r0, int c1, int r1) const;
    };
    void NoteAlpha(std::size_t page, int width, int height, const std::uint8_t* rgba, int pitchBytes);
    /// Texels of the uploaded level that filtering may reach beyond a sample point of the sprite.
    float FilterReach(const engine::DrawSprite& sprite, std::size_t page) const;
    /// The drawable pixels the sprite can change: its quad's, less the see-through margins of its picture.
    PixelBox VisibleBounds(const engine::DrawSprite& sprite, const PixelBox& quad) const;
    /// Two opposite corners of a sprite's quad as drawn, their places in drawable pixels.
    void OppositeCorners(const CommandDrawn& where, Vertex& a, Vertex& b) const;
    /// The pixels whose centres a sprite's quad covers for certain, if it may be solid there: unturned, untinted by
    /// any transparency, plain or of a page whose clear and solid parts are known; else an empty box.
    PixelBox SolidCover(const engine::DrawCommand& command, const CommandDrawn& where, const PixelBox& clip) const;
    /// Whether the command of this frame draws solid pixels over all of `box`, hiding what lies under it there.
    bool HidesBox(std::size_t command, const PixelBox& box) const;
    /// Makes a texture with its mipmap chain: the levels below the first as given (none: the first alone).
    GLuint Upload(int width, int height, const void* rgba, std::span<const MipLevel> smaller = {});
    GLuint TextureFor(engine::TextureId id);
    bool Resident(std::size_t page) const;
    /// Texels of the pages up now, their mipmap chains left out.
    double ResidentTexels() const;
    /// Uploads the page from mipmap level `detail` down, replacing a coarser upload of it.
    void UploadPage(std::size_t page, const DecodedPage& decoded, int detail);
    /// Replaces an uploaded page with its levels from `detail` down, which must be coarser than what it has.
    void CoarsenPage(std::size_t page, int detail);
    /// The first level of an uploaded page, read back from its texture.
    MipLevel ReadFirstLevel(std::size_t page);
    /// Replaces an uploaded page with its first level alone, or with that level and the chain made from it again.
    void DropChain(std::size_t page);
    void RestoreChain(std::size_t page);
    /// GL's level of detail for the sprite in the current target: log2 of the texels of its page a pixel.
    float SamplingScale(const engine::DrawSprite& sprite, std::size_t page) const;
    /// The same for a picture of `texels` at full detail.
    float SamplingScale(const engine::DrawSprite& sprite, engine::Vec2 texels) const;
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
    void AddQuad(GLuint texture, int clip, const engine::Vec2 corners[4], const engine::Rect& uv, engine::Color tint,
                 bool firstLevel = false);
    /// Whether the sprite samples only the first level uploaded of its mipmapped picture, at the current target.
    bool SamplesFirstLevelAlone(const engine::DrawSprite& sprite) const;
    void AddSprite(const engine::DrawSprite& sprite, int clip);
    void AddText(const engine::DrawList& list, const engine::DrawText& text, int clip);
    /// The glyph atlas grew from `rows` high during this frame: the glyphs queued so far are moved onto its height.
    void AtlasGrew(int rows);
    void AddGlyphs(const engine::DrawText& text, std::string_view utf8, int clip, int devicePixels, int outlinePixels,
                   engine::Color color);
    /// Uploads the vertices made so far and draws every batch whole, clearing the picture first if this frame has
    /// not; the frame is then drawn whole.
    void Flush();
    /// Clears the bound framebuffer to the bars' black and the picture to the list's colour, once a frame.
    void ClearWhole();
    /// Sets up the state, makes the pages resident and makes every command's vertices and bounds.
    void BuildFrame(const engine::DrawList& list, const Letterbox& box);
    /// The boxes that differ from the kept picture, merged into a few; false when the picture is drawn whole.
    bool FindChangedBoxes(const engine::DrawList& list);
    /// Adds the vertices of a quad over the whole picture, apart from the commands' batches; its first vertex.
    GLint AddPictureQuad(const engine::Rect& uv, engine::Color tint);
    /// Clears each changed box to the list's colour and draws in it, in order, the commands that reach it; or
    /// copies into it the underlay, when there is one, and draws the commands above it.
    void DrawChangedBoxes(const engine::DrawList& list);
    /// Draws in one changed box the commands before `to` over what lies under them: from the topmost solid command
    /// that hides the box whole, else over the underlay's copy or a clear. Up to `parts` deep, where a solid command
    /// hides a good part of the box, what lies under it is drawn only in the strips around that part (each as a box
    /// of its own), and it and those above it over the whole box.
    void DrawBox(const PixelBox& box, std::size_t under, std::size_t to, int parts);
    /// The part of `box` a solid command between `lowest` and `to` hides that saves the most drawing, and the
    /// command; false when none saves enough. `clears` says the box is cleared or copied into before `lowest` is
    /// drawn.
    bool FindHiddenPart(const PixelBox& box, std::size_t lowest, std::size_t to, bool clears, PixelBox& part,
                        std::size_t& partFrom) const;
    /// The largest box within `within` found that the command hides whole; empty when none.
    PixelBox LargestHiddenPart(std::size_t command, const PixelBox& within) const;
    /// Draws, clipped to `box`, the commands from `from` on to `to` (not included) that reach it.
    void DrawCommandsIn(const PixelBox& box, std::size_t from, std::size_t to);
    /// Clears the bound framebuffer to the bars' black and the picture to the list's colour.
    void ClearPicture(engine::Color clear);
    /// Keeps, drops or draws the underlay for this frame; the commands it holds (0 when none).
    std::size_t PrepareUnderlay(const engine::DrawList& list);
    /// Whether copying the picture of the first `commands` into the changed boxes saves more than it costs.
    bool UnderlayPays(std::size_t commands) const;
    void DropUnderlay();
    /// A batch's clip box in drawable pixels, as its scissor.
    PixelBox ClipPixels(int clip) const;
    void Scissor(const PixelBox& box);
    bool MakeKeptTarget(int width, int height);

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
    std::vector<engine::Vec2> pictureSizes;  // by TextureId past the pages: the pictures made at run time, in texels
    GLuint firstLevelSampler = 0;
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
    std::vector<PageAlpha> pageAlpha;      // by page, for the level uploaded
    std::vector<int> periodDetail;         // and the frames since periodEnds last passed
    std::vector<bool> pageHasChain;        // uploaded with its mipmap chain, else its first level alone
    std::vector<bool> chainDropDue;        // to give its chain up at the next turn that gives one up
    std::vector<bool> heldThroughPeriod;   // up as it is since the period began
    std::chrono::steady_clock::time_point periodEnds;
    std::chrono::steady_clock::duration coarsenPeriod = std::chrono::seconds(5);
    std::vector<std::size_t> missingPages;
    std::unordered_map<std::string, std::vector<bool>> scenePages;  // what each scene drew on its last visit
    // The coarsest level each page was sampled at, a little more, or -1 when not drawn: by the current scene, by each
    // scene on its last visit, and the most of those.
    std::vector<int> visitCoarsest;
    std::unordered_map<std::string, std::vector<int>> sceneCoarsest;
    std::vector<int> otherVisitsCoarsest;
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
    bool cleared = false;     // this frame has cleared the picture: it is being drawn whole
    bool atlasReset = false;  // the glyph atlas filled up and began again during this frame

    // The last picture, kept here or on the screen, and what its frame drew.
    GLuint keptFramebuffer = 0;
    GLuint keptRenderbuffer = 0;
    int keptWidth = 0;
    int keptHeight = 0;
    bool keptValid = false;
    Letterbox keptBox;
    engine::Color keptClear;
    std::vector<std::uint64_t> keptKeys;
    std::vector<PixelBox> keptBounds;
    std::vector<std::uint64_t> frameKeys;
    std::vector<CommandDrawn> frameCommands;
    std::vector<PixelBox> changedBoxes;
    GLint clearQuadFirst = -1;     // the vertices of the quad a changed box is cleared by this frame, or -1
    std::vector<GLint> runFirsts;  // the runs of vertices one draw of a changed box sends
    std::vector<GLsizei> runCounts;
    engine::CommandPairing pairing;
    // The picture of the list's first commands, alike for some frames (what lies under all that moves), in a
    // target of the drawable's size: each changed box is a copy of it and the commands above it.
    GLuint underFramebuffer = 0;
    GLuint underTexture = 0;
    GLint copyQuadFirst = -1;  // the vertices of the quad the underlay is copied into a box by this frame, or -1
    std::vector<std::uint64_t> underKeys;   // the commands it holds
    std::vector<std::uint64_t> steadyKeys;  // those the last frames began with alike
    int steadyFrames = 0;
    int steadyNeeded = 8;  // frames alike before an underlay is drawn
    int underServed = 0;   // frames the one held has served
    int underlayFrames = 0;
    int hiddenChanges = 0;
    int coveredBoxes = 0;
    int partCovers = 0;
    std::vector<int> pairedAfter;  // by command of the last frame, the one of this frame it is paired with, or -1
    int underlayBuilds = 0;
    std::int64_t pixelsRedrawn = 0;
    bool drewWhole = true;
    bool warnedUnknownTexture = false;
};

}  // namespace host
