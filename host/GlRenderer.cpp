#include "host/GlRenderer.h"

#include <SDL2/SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <thread>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "host/GlyphAtlas.h"
#include "host/GraphicsMemory.h"
#include "host/PageDecoder.h"
#include "host/PictureHeader.h"
#include "host/TtfFonts.h"

namespace host {

using engine::Color;
using engine::Rect;
using engine::Vec2;

namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 tint;
uniform vec2 logicalSize;
out vec2 vUv;
out vec4 vTint;
void main() {
    gl_Position = vec4(position.x / logicalSize.x * 2.0 - 1.0, 1.0 - position.y / logicalSize.y * 2.0, 0.0, 1.0);
    vUv = uv;
    vTint = tint;
}
)";

// Textures hold premultiplied colour and so does the tint: their product is premultiplied too.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vTint;
uniform sampler2D page;
out vec4 color;
void main() {
    color = texture(page, vUv) * vTint;
}
)";

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Enough of a page's file for its header.
constexpr std::size_t kHeaderBytes = 64 * 1024;
// Threads that decode pages besides the one that draws; a scene's first frame rarely needs more pages.
constexpr int kMaxDecodeWorkers = 6;
// How long a scene runs before the pages it has not drawn are released.
constexpr std::chrono::seconds kReleaseAfter{5};
// No page is coarser than this many halvings; it stands for "not drawn" before clamping to the chain.
constexpr int kCoarsest = 32;
// Frames the list must begin alike before its beginning is drawn apart, at first in a scene: what settles for a
// moment (a swap's last frames) is not worth a picture of the whole window.
constexpr int kSteadyFrames = 8;
// How far below a mipmap level a page's sprites must all have stayed (in powers of two: a fifth smaller)
// before the level is given up.
constexpr float kCoarsenMargin = 0.25f;

GLuint CompileShader(GlFunctions& gl, GLenum kind, const char* source, std::string& error) {
    GLuint shader = gl.CreateShader(kind);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("a shader did not compile: ") + log;
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint LinkProgram(GlFunctions& gl, const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vertex = CompileShader(gl, GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0) return 0;
    GLuint fragment = CompileShader(gl, GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        gl.DeleteShader(vertex);
        return 0;
    }
    GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vertex);
    gl.AttachShader(program, fragment);
    gl.LinkProgram(program);
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    GLint linked = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        char log[1024] = {};
        gl.GetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("the shaders did not link: ") + log;
        gl.DeleteProgram(program);
        return 0;
    }
    return program;
}

// GL reads the bottom row first.
void FlipRows(std::vector<std::uint8_t>& rgba, int width, int height) {
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * rowBytes),
                         rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y + 1) * rowBytes),
                         rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * rowBytes));
    }
}

}  // namespace

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    if (gl.DeleteTextures == nullptr) return;
    atlas.reset();
    for (GLuint t : textures) {
        if (t != 0) gl.DeleteTextures(1, &t);
    }
    if (framebuffer != 0) gl.DeleteFramebuffers(1, &framebuffer);
    if (framebufferTexture != 0) gl.DeleteTextures(1, &framebufferTexture);
    if (keptFramebuffer != 0) gl.DeleteFramebuffers(1, &keptFramebuffer);
    if (keptRenderbuffer != 0) gl.DeleteRenderbuffers(1, &keptRenderbuffer);
    DropUnderlay();
    if (vertexBuffer != 0) gl.DeleteBuffers(1, &vertexBuffer);
    if (vertexArray != 0) gl.DeleteVertexArrays(1, &vertexArray);
    if (firstLevelSampler != 0) gl.DeleteSamplers(1, &firstLevelSampler);
    if (program != 0) gl.DeleteProgram(program);
}

std::string GlRenderer::DeviceName() const {
    if (gl.GetString == nullptr) return {};
    const auto* name = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
    return name != nullptr ? std::string(name) : std::string();
}

int GlRenderer::MemoryMegabytes() const {
    return GraphicsMemoryMegabytes(AskDriverForMemory(gl));
}

bool GlRenderer::Start(const engine::Assets& assets, const std::filesystem::path& assetsFolder, TtfFonts& fontsIn,
                       std::string& error) {
    const char* missing = nullptr;
    if (!gl.Load(missing)) {
        error = std::string("OpenGL 3.3 is not available (no ") + missing + ")";
        return false;
    }
    fonts = &fontsIn;

    program = LinkProgram(gl, kVertexShader, kFragmentShader, error);
    if (program == 0) return false;
    logicalSizeUniform = gl.GetUniformLocation(program, "logicalSize");
    gl.UseProgram(program);
    gl.Uniform1i(gl.GetUniformLocation(program, "page"), 0);

    gl.GenVertexArrays(1, &vertexArray);
    gl.BindVertexArray(vertexArray);
    gl.GenBuffers(1, &vertexBuffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // GL takes attribute offsets into the bound buffer as pointers.
    auto offset = [](size_t bytes) {
        return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
    };
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, x)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, u)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), offset(offsetof(Vertex, r)));

    // Bound for the draws that sample only the first level of a mipmapped picture: plain linear filtering gives
    // their pixels as the chain's nearest level would, and a software GL spends a third less on them.
    gl.GenSamplers(1, &firstLevelSampler);
    gl.SamplerParameteri(firstLevelSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.SamplerParameteri(firstLevelSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.SamplerParameteri(firstLevelSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.SamplerParameteri(firstLevelSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    textures.assign(1, Upload(1, 1, white));

    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // A page is decoded when a scene first draws it, so here each is only checked to be there and a picture.
    const std::vector<std::string>& pages = assets.Pages();
    for (const std::string& page : pages) {
        const std::filesystem::path file = assetsFolder / page;
        std::string head(kHeaderBytes, '\0');
        std::ifstream in(file, std::ios::binary);
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
        const std::optional<PictureHeader> header = ReadPictureHeader(head);
        if (!in.is_open() || !header) {
            error = "the picture page " + file.string() + (in.is_open() ? " is not a picture" : " cannot be read");
            return false;
        }
        pageSizes.push_back({static_cast<float>(header->width), static_cast<float>(header->height)});
    }
    pageCount = pages.size();
    textures.resize(1 + pageCount, 0);
    pagesFailed.assign(pageCount, false);
    pagesDrawn.assign(pageCount, false);
    pagesWanted.assign(pageCount, false);
    pageDetail.assign(pageCount, 0);
    pageAlpha.assign(pageCount, {});
    detailAsked.assign(pageCount, kCoarsest);
    frameDetail.assign(pageCount, kCoarsest);
    frameCoarsest.assign(pageCount, 0);
    pageSampledByChain.assign(pageCount, true);
    periodDetail.assign(pageCount, kCoarsest);
    visitCoarsest.assign(pageCount, -1);
    otherVisitsCoarsest.assign(pageCount, -1);
    pageHasChain.assign(pageCount, true);
    chainDropDue.assign(pageCount, false);
    heldThroughPeriod.assign(pageCount, false);
    periodEnds = std::chrono::steady_clock::now() + coarsenPeriod;
    const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, kMaxDecodeWorkers);
    decoder = std::make_unique<PageDecoder>(assetsFolder, pages, workers);
    atlas = std::make_unique<GlyphAtlas>(gl);
    return true;
}

void GlRenderer::BeginScene(std::string_view name) {
    if (decoder == nullptr) return;
    if (sceneStarted) {
        scenePages[currentScene] = pagesDrawn;
        sceneCoarsest[currentScene] = visitCoarsest;
    }
    sceneStarted = true;
    currentScene = name;
    pagesDrawn.assign(pageCount, false);
    chainDropDue.assign(pageCount, false);
    keptValid = false;
    DropUnderlay();
    steadyNeeded = kSteadyFrames;
    auto known = scenePages.find(currentScene);
    pagesWanted = known != scenePages.end() ? known->second : std::vector<bool>(pageCount, false);
    visitCoarsest.assign(pageCount, -1);
    otherVisitsCoarsest.assign(pageCount, -1);
    for (const auto& [scene, coarsest] : sceneCoarsest) {
        for (std::size_t page = 0; page < pageCount; ++page)
            otherVisitsCoarsest[page] = std::max(otherVisitsCoarsest[page], coarsest[page]);
    }
    for (std::size_t page = 0; page < pageCount; ++page) {
        if (pagesWanted[page] && !Resident(page)) decoder->Request(page);
    }
    // Some pictures come a moment after a scene opens (a window sliding in, a decoration): what the scene
    // leaves undrawn for its first seconds is what it has no use for.
    trimDue = true;
    trimAt = std::chrono::steady_clock::now() + kReleaseAfter;
}

bool GlRenderer::ReleaseUnusedPages() {
    trimDue = false;
    bool released = false;
    for (std::size_t page = 0; page < pageCount; ++page) {
        if (Resident(page) && !pagesDrawn[page] && !pagesWanted[page]) {
            gl.DeleteTextures(1, &textures[page + 1]);
            textures[page + 1] = 0;
            released = true;
            keptValid = false;
            spdlog::debug("Picture page {} released", page);
        }
    }
    if (released) spdlog::debug("{:.1f} Mpx of pages up", ResidentTexels() / 1e6);
    return released;
}

bool GlRenderer::Resident(std::size_t page) const {
    return textures[page + 1] != 0;
}

void GlRenderer::UploadPage(std::size_t page, const DecodedPage& decoded, int detail) {
    if (pagesFailed[page]) return;
    if (decoded.surface == nullptr) {
        spdlog::error("The picture page {} {}; its pictures are drawn plain", page, decoded.error);
        pagesFailed[page] = true;
        keptValid = false;
        return;
    }
    const std::span<const MipLevel> smaller(decoded.smaller);
    detail = std::clamp(detail, 0, static_cast<int>(smaller.size()));
    if (Resident(page)) {
        if (pageDetail[page] <= detail) return;
        gl.DeleteTextures(1, &textures[page + 1]);
    }
    if (detail == 0) {
        textures[page + 1] = Upload(decoded.surface->w, decoded.surface->h, decoded.surface->pixels, smaller);
        NoteAlpha(page, decoded.surface->w, decoded.surface->h,
                  static_cast<const std::uint8_t*>(decoded.surface->pixels), decoded.surface->pitch);
    } else {
        const MipLevel& first = smaller[static_cast<std::size_t>(detail - 1)];
        textures[page + 1] =
            Upload(first.width, first.height, first.rgba.data(), smaller.subspan(static_cast<std::size_t>(detail)));
        NoteAlpha(page, first.width, first.height, first.rgba.data(), first.width * 4);
    }
    pageDetail[page] = detail;
    pageSampledByChain[page] = true;
    pageHasChain[page] = static_cast<std::size_t>(detail) < smaller.size();
    heldThroughPeriod[page] = false;
    keptValid = false;
    spdlog::debug("Picture page {} uploaded at level {}; {:.1f} Mpx of pages up", page, detail, ResidentTexels() / 1e6);
}

double GlRenderer::ResidentTexels() const {
    double texels = 0;
    for (std::size_t page = 0; page < pageCount; ++page) {
        if (Resident(page)) texels += pageSizes[page].x * pageSizes[page].y / std::exp2(2.0 * pageDetail[page]);
    }
    return texels;
}

void GlRenderer::CoarsenPage(std::size_t page, int detail) {
    // The levels kept are read back from the texture itself: no decoding, and the same texels.
    if (!pageHasChain[page]) RestoreChain(page);
    const GLuint old = textures[page + 1];
    gl.BindTexture(GL_TEXTURE_2D, old);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    std::vector<MipLevel> levels;
    for (GLint level = detail - pageDetail[page];; ++level) {
        MipLevel mip;
        gl.GetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &mip.width);
        gl.GetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &mip.height);
        if (mip.width <= 0 || mip.height <= 0) break;
        mip.rgba.resize(static_cast<std::size_t>(mip.width) * static_cast<std::size_t>(mip.height) * 4);
        gl.GetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, mip.rgba.data());
        levels.push_back(std::move(mip));
        if (levels.back().width == 1 && levels.back().height == 1) break;
    }
    if (levels.empty()) return;
    const MipLevel& first = levels.front();
    textures[page + 1] =
        Upload(first.width, first.height, first.rgba.data(), std::span<const MipLevel>(levels).subspan(1));
    NoteAlpha(page, first.width, first.height, first.rgba.data(), first.width * 4);
    gl.DeleteTextures(1, &old);
    pageDetail[page] = detail;
    pageSampledByChain[page] = true;
    pageHasChain[page] = levels.size() > 1;
    heldThroughPeriod[page] = false;
    keptValid = false;
    spdlog::debug("Picture page {} now from level {}; {:.1f} Mpx of pages up", page, detail, ResidentTexels() / 1e6);
}

MipLevel GlRenderer::ReadFirstLevel(std::size_t page) {
    MipLevel first;
    gl.BindTexture(GL_TEXTURE_2D, textures[page + 1]);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.GetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &first.width);
    gl.GetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &first.height);
    first.rgba.resize(static_cast<std::size_t>(std::max(first.width, 0)) *
                      static_cast<std::size_t>(std::max(first.height, 0)) * 4);
    if (!first.rgba.empty()) gl.GetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, first.rgba.data());
    return first;
}

void GlRenderer::DropChain(std::size_t page) {
    // The first level alone, read back from the texture: the same texels, filtered plainly as they were drawn.
    const auto began = std::chrono::steady_clock::now();
    const MipLevel first = ReadFirstLevel(page);
    if (first.rgba.empty()) return;
    const GLuint old = textures[page + 1];
    textures[page + 1] = Upload(first.width, first.height, first.rgba.data());
    gl.DeleteTextures(1, &old);
    pageHasChain[page] = false;
    // Drawn through the chain last, its sprites' bounds were reckoned with the chain's reach.
    if (pageSampledByChain[page]) keptValid = false;
    pageSampledByChain[page] = false;
    spdlog::debug("Picture page {} keeps its level {} alone, in {:.1f} ms", page, pageDetail[page],
                  std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
}

void GlRenderer::RestoreChain(std::size_t page) {
    // Made from the first level as the decoder makes it from the picture: each level halves the one above.
    const auto began = std::chrono::steady_clock::now();
    const MipLevel first = ReadFirstLevel(page);
    if (first.rgba.empty()) return;
    const std::vector<MipLevel> smaller = SmallerLevels(first.rgba.data(), first.width, first.height, first.width * 4);
    const GLuint old = textures[page + 1];
    textures[page + 1] = Upload(first.width, first.height, first.rgba.data(), smaller);
    gl.DeleteTextures(1, &old);
    pageHasChain[page] = true;
    heldThroughPeriod[page] = false;
    pageSampledByChain[page] = true;
    keptValid = false;
    spdlog::debug("Picture page {} has its mipmap chain again, made in {:.1f} ms", page,
                  std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
}

namespace {
// Texels a side of the blocks a page's see-through and solid parts are noted by.
constexpr int kAlphaBlock = 16;
}  // namespace

std::uint32_t GlRenderer::PageAlpha::Count(const std::vector<std::uint32_t>& sums, int c0, int r0, int c1,
                                           int r1) const {
    c0 = std::clamp(c0, 0, columns);
    c1 = std::clamp(c1, 0, columns);
    r0 = std::clamp(r0, 0, rows);
    r1 = std::clamp(r1, 0, rows);
    if (c1 <= c0 || r1 <= r0) return 0;
    const auto at = [&](int c, int r) { return sums[static_cast<std::size_t>(r) * (columns + 1) + c]; };
    return at(c1, r1) - at(c0, r1) - at(c1, r0) + at(c0, r0);
}

void GlRenderer::NoteAlpha(std::size_t page, int width, int height, const std::uint8_t* rgba, int pitchBytes) {
    PageAlpha& alpha = pageAlpha[page];
    alpha.width = width;
    alpha.height = height;
    alpha.columns = (width + kAlphaBlock - 1) / kAlphaBlock;
    alpha.rows = (height + kAlphaBlock - 1) / kAlphaBlock;
    const std::size_t blocks = static_cast<std::size_t>(alpha.columns) * alpha.rows;
    std::vector<std::uint8_t> seen(blocks, 0), solid(blocks, 1);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::ptrdiff_t>(y) * pitchBytes;
        const std::size_t blockRow = static_cast<std::size_t>(y / kAlphaBlock) * alpha.columns;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t a = row[x * 4 + 3];
            const std::size_t block = blockRow + static_cast<std::size_t>(x / kAlphaBlock);
            seen[block] |= a != 0 ? 1 : 0;
            solid[block] &= a == 255 ? 1 : 0;
        }
    }
    const auto sum = [&](const std::vector<std::uint8_t>& flags, std::vector<std::uint32_t>& sums) {
        const int stride = alpha.columns + 1;
        sums.assign(static_cast<std::size_t>(stride) * (alpha.rows + 1), 0);
        for (int r = 0; r < alpha.rows; ++r) {
            std::uint32_t line = 0;
            for (int c = 0; c < alpha.columns; ++c) {
                line += flags[static_cast<std::size_t>(r) * alpha.columns + c];
                sums[static_cast<std::size_t>(r + 1) * stride + c + 1] =
                    sums[static_cast<std::size_t>(r) * stride + c + 1] + line;
            }
        }
    };
    sum(seen, alpha.seen);
    sum(solid, alpha.solid);
}

float GlRenderer::FilterReach(const engine::DrawSprite& sprite, std::size_t page) const {
    // Linear filtering reads the texels beside a sample point; a coarser mipmap level reads texels that stand for
    // 2^k of the first level's, and GL may pick one level coarser than the estimate.
    int coarser = 0;
    if (pageSampledByChain[page]) coarser = std::max(0, LevelAt(SamplingScale(sprite, page)) - pageDetail[page]) + 1;
    return 2.0f * std::exp2(static_cast<float>(coarser)) + 1.0f;
}

PixelBox GlRenderer::VisibleBounds(const engine::DrawSprite& sprite, const PixelBox& quad) const {
    const engine::TextureId id = sprite.texture;
    if (id == engine::kWhiteTexture || id > pageCount || !Resident(id - 1)) return quad;
    const PageAlpha& alpha = pageAlpha[id - 1];
    if (alpha.columns == 0) return quad;
    const float reach = FilterReach(sprite, id - 1);
    // The texels the quad samples, and those filtering reaches from them, in blocks.
    const float ua = sprite.uv.x * alpha.width, ub = (sprite.uv.x + sprite.uv.width) * alpha.width;
    const float va = sprite.uv.y * alpha.height, vb = (sprite.uv.y + sprite.uv.height) * alpha.height;
    const auto block = [](float texel) { return static_cast<int>(std::floor(texel / kAlphaBlock)); };
    int c0 = block(std::min(ua, ub) - reach), c1 = block(std::max(ua, ub) + reach) + 1;
    int r0 = block(std::min(va, vb) - reach), r1 = block(std::max(va, vb) + reach) + 1;
    if (alpha.Count(alpha.seen, c0, r0, c1, r1) == 0) return {};
    // The first and last columns and rows with anything in them.
    const auto any = [&](int ca, int ra, int cb, int rb) { return alpha.Count(alpha.seen, ca, ra, cb, rb) > 0; };
    while (!any(c0, r0, c0 + 1, r1)) ++c0;
    while (!any(c1 - 1, r0, c1, r1)) --c1;
    while (!any(c0, r0, c1, r0 + 1)) ++r0;
    while (!any(c0, r1 - 1, c1, r1)) --r1;
    // Back to the quad: the share of its width and height, from its first corner, that can show anything.
    const auto share = [](float texel, float from, float to) {
        return to == from ? 0.5f : std::clamp((texel - from) / (to - from), 0.0f, 1.0f);
    };
    float fx0 = share(static_cast<float>(c0 * kAlphaBlock) - reach, ua, ub);
    float fx1 = share(static_cast<float>(c1 * kAlphaBlock) + reach, ua, ub);
    float fy0 = share(static_cast<float>(r0 * kAlphaBlock) - reach, va, vb);
    float fy1 = share(static_cast<float>(r1 * kAlphaBlock) + reach, va, vb);
    if (ua == ub) fx0 = 0, fx1 = 1;
    if (va == vb) fy0 = 0, fy1 = 1;
    const float hx = sprite.size.x / 2, hy = sprite.size.y / 2;
    const float c = std::cos(sprite.rotationRadians), s = std::sin(sprite.rotationRadians);
    const float sx = static_cast<float>(target.ViewportWidth()) / engine::kLogicalWidth;
    const float sy = static_cast<float>(target.ViewportHeight()) / engine::kLogicalHeight;
    float left = std::numeric_limits<float>::max(), right = -left, top = left, bottom = -left;
    for (const float fx : {fx0, fx1}) {
        for (const float fy : {fy0, fy1}) {
            const float lx = -hx + 2 * hx * fx, ly = -hy + 2 * hy * fy;
            const float x = sprite.center.x + lx * c + ly * s, y = sprite.center.y - lx * s + ly * c;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    const PixelBox visible{
        target.ViewportX() + static_cast<int>(std::floor(left * sx)) - 1,
        target.ViewportY() + static_cast<int>(std::floor(top * sy)) - 1,
        target.ViewportX() + static_cast<int>(std::ceil(right * sx)) + 1,
        target.ViewportY() + static_cast<int>(std::ceil(bottom * sy)) + 1,
    };
    return visible.Intersect(quad);
}

void GlRenderer::OppositeCorners(const CommandDrawn& where, Vertex& a, Vertex& b) const {
    // A quad's first and third vertices, as AddQuad lays them out.
    a = vertices[static_cast<std::size_t>(where.first)];
    b = vertices[static_cast<std::size_t>(where.first) + 2];
    const float sx = static_cast<float>(target.ViewportWidth()) / engine::kLogicalWidth;
    const float sy = static_cast<float>(target.ViewportHeight()) / engine::kLogicalHeight;
    for (Vertex* corner : {&a, &b}) {
        corner->x = static_cast<float>(target.ViewportX()) + corner->x * sx;
        corner->y = static_cast<float>(target.ViewportY()) + corner->y * sy;
    }
}

PixelBox GlRenderer::SolidCover(const engine::DrawCommand& command, const CommandDrawn& where,
                                const PixelBox& clip) const {
    if (command.kind != engine::DrawCommand::Kind::Sprite || where.count != 6) return {};
    const engine::DrawSprite& sprite = command.sprite;
    // Solid only where its texels and its tint are: blending then leaves nothing of what was under it.
    if (sprite.rotationRadians != 0 || ToByte(sprite.tint.a) != 255) return {};
    const engine::TextureId id = sprite.texture;
    if (id != engine::kWhiteTexture && (id > pageCount || !Resident(id - 1) || pageAlpha[id - 1].columns == 0)) {
        return {};
    }
    // The pixels whose centres the quad covers for certain.
    Vertex a, b;
    OppositeCorners(where, a, b);
    const float ax = a.x, ay = a.y, bx = b.x, by = b.y;
    return PixelBox{
        static_cast<int>(std::ceil(std::min(ax, bx))) + 1, static_cast<int>(std::ceil(std::min(ay, by))) + 1,
        static_cast<int>(std::floor(std::max(ax, bx))) - 1, static_cast<int>(std::floor(std::max(ay, by))) - 1}
        .Intersect(clip);
}

bool GlRenderer::HidesBox(std::size_t command, const PixelBox& box) const {
    const CommandDrawn& where = frameCommands[command];
    if (box.Empty() || where.solid.Intersect(box).Area() != box.Area()) return false;
    const engine::DrawSprite& sprite = currentList->commands[command].sprite;
    const engine::TextureId id = sprite.texture;
    if (id == engine::kWhiteTexture) return true;
    // The texels the box's pixels sample, and those filtering reaches from them, must all be solid.
    Vertex a, b;
    OppositeCorners(where, a, b);
    const float ax = a.x, ay = a.y, bx = b.x, by = b.y;
    const PageAlpha& alpha = pageAlpha[id - 1];
    const float reach = FilterReach(sprite, id - 1);
    const auto texel = [](float pixel, float from, float to, float tFrom, float tTo) {
        return tFrom + (pixel - from) / (to - from) * (tTo - tFrom);
    };
    const float u0 = texel(box.x0 + 0.5f, ax, bx, a.u * alpha.width, b.u * alpha.width);
    const float u1 = texel(box.x1 - 0.5f, ax, bx, a.u * alpha.width, b.u * alpha.width);
    const float v0 = texel(box.y0 + 0.5f, ay, by, a.v * alpha.height, b.v * alpha.height);
    const float v1 = texel(box.y1 - 0.5f, ay, by, a.v * alpha.height, b.v * alpha.height);
    const auto block = [](float t) { return static_cast<int>(std::floor(t / kAlphaBlock)); };
    const int c0 = block(std::min(u0, u1) - reach), c1 = block(std::max(u0, u1) + reach) + 1;
    const int r0 = block(std::min(v0, v1) - reach), r1 = block(std::max(v0, v1) + reach) + 1;
    if (c0 < 0 || r0 < 0 || c1 > alpha.columns || r1 > alpha.rows) return false;
    return alpha.Count(alpha.solid, c0, r0, c1, r1) == static_cast<std::uint32_t>((c1 - c0) * (r1 - r0));
}

float GlRenderer::SamplingScale(const engine::DrawSprite& sprite, std::size_t page) const {
    return SamplingScale(sprite, pageSizes[page]);
}

float GlRenderer::SamplingScale(const engine::DrawSprite& sprite, Vec2 texels) const {
    const float pixelsPerLogical = target.PixelsPerLogical();
    const float width = std::abs(sprite.size.x) * pixelsPerLogical;
    const float height = std::abs(sprite.size.y) * pixelsPerLogical;
    if (width <= 0 || height <= 0) return std::numeric_limits<float>::infinity();
    // GL's scale factor for a quad: texels a screen pixel along its steeper axis, as a power of two.
    const float texelsPerPixel =
        std::max(std::abs(sprite.uv.width) * texels.x / width, std::abs(sprite.uv.height) * texels.y / height);
    return std::log2(std::max(texelsPerPixel, 1e-6f));
}

int GlRenderer::LevelAt(float lambda) {
    // The level GL's nearest-mipmap filter picks at that scale.
    if (lambda <= 0.5f) return 0;
    return lambda >= static_cast<float>(kCoarsest) ? kCoarsest : static_cast<int>(std::ceil(lambda + 0.5f)) - 1;
}

void GlRenderer::MakePagesResident(const engine::DrawList& list) {
    if (decoder == nullptr) return;
    bool changed = false;
    for (auto& [page, decoded] : decoder->TakeFinished()) {
        // Asked for by a scene that has since gone: not uploaded unless this one uses it too. Ahead of need a
        // page comes at the detail it had last time.
        if (pagesWanted[page] || pagesDrawn[page])
            UploadPage(page, *decoded, std::min(pageDetail[page], detailAsked[page]));
        detailAsked[page] = kCoarsest;
        changed = true;
    }
    NoteWhatTheFrameSamples(list);
    changed = AdjustDetail() || changed;
    // A page this frame draws is waited for, never drawn before it is there. All of them are asked for first so
    // that they decode side by side.
    for (std::size_t page : missingPages) decoder->Request(page, true);
    // A page this frame samples through a chain it gave up has it made again while those decode.
    for (std::size_t page = 0; page < pageCount; ++page) {
        if (frameDetail[page] == kCoarsest || frameCoarsest[page] <= pageDetail[page]) continue;
        chainDropDue[page] = false;
        if (Resident(page) && !pageHasChain[page]) RestoreChain(page);
    }
    if (!warmedUp && !missingPages.empty()) {
        // A software GL compiles its drawing code at the first draw. Draw once, invisibly, while the pages
        // decode, rather than after them.
        warmedUp = true;
        const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        AddQuad(textures[engine::kWhiteTexture], -1, corners, Rect{0, 0, 1, 1}, Color{0, 0, 0, 0});
        Flush();
        drawCalls = 0;
    }
    for (std::size_t page : missingPages) {
        if (std::unique_ptr<DecodedPage> decoded = decoder->Wait(page)) UploadPage(page, *decoded, frameDetail[page]);
        changed = true;
    }
    ChooseFilters();
    if (changed) ReturnFreedMemory();
    ReleasePagesWhenDue();
}

void GlRenderer::AwaitFinerDetail() {
    if (decoder == nullptr) return;
    for (std::size_t page = 0; page < pageCount; ++page) {
        if (detailAsked[page] == kCoarsest) continue;
        if (std::unique_ptr<DecodedPage> decoded = decoder->Wait(page)) {
            UploadPage(page, *decoded, std::min(pageDetail[page], detailAsked[page]));
        }
        detailAsked[page] = kCoarsest;
    }
}

void GlRenderer::NoteWhatTheFrameSamples(const engine::DrawList& list) {
    missingPages.clear();
    std::fill(frameDetail.begin(), frameDetail.end(), kCoarsest);
    std::fill(frameCoarsest.begin(), frameCoarsest.end(), 0);
    for (const engine::DrawCommand& command : list.commands) {
        if (command.kind != engine::DrawCommand::Kind::Sprite) continue;
        const engine::TextureId id = command.sprite.texture;
        if (id == engine::kWhiteTexture || id > pageCount) continue;
        const std::size_t page = id - 1;
        const float lambda = SamplingScale(command.sprite, page);
        frameDetail[page] = std::min(frameDetail[page], LevelAt(lambda));
        frameCoarsest[page] = std::max(frameCoarsest[page], LevelAt(lambda));
        periodDetail[page] = std::min(periodDetail[page], LevelAt(lambda - kCoarsenMargin));
        visitCoarsest[page] = std::max(visitCoarsest[page], LevelAt(lambda + kCoarsenMargin));
        if (pagesDrawn[page]) continue;
        pagesDrawn[page] = true;
        if (!Resident(page) && !pagesFailed[page]) missingPages.push_back(page);
    }
}

bool GlRenderer::AdjustDetail() {
    // A page up at less detail than this frame samples is decoded again in the background; until then its
    // sprites are drawn from the level there is, a little soft.
    for (std::size_t page = 0; page < pageCount; ++page) {
        if (Resident(page) && frameDetail[page] < pageDetail[page] && frameDetail[page] < detailAsked[page]) {
            detailAsked[page] = frameDetail[page];
            decoder->Request(page);
        }
    }
    // A page drawn only smaller for a while (the dialog that showed a picture large has gone, the menu's
    // big fruit are now pieces on a board) gives up the levels it no longer samples. Only when it is well
    // clear of them: a sprite that grows a little now and then would otherwise fetch them again each time.
    const auto now = std::chrono::steady_clock::now();
    if (now < periodEnds) return false;
    bool coarsened = false;
    for (std::size_t page = 0; page < pageCount; ++page) {
        if (Resident(page) && periodDetail[page] != kCoarsest && periodDetail[page] > pageDetail[page] &&
            detailAsked[page] == kCoarsest) {
            CoarsenPage(page, periodDetail[page]);
            coarsened = true;
        }
    }
    // A page up as it is for a whole period none of whose sprites came near a coarser level than its first, in this
    // scene nor on the last visit to any other, gives up its mipmap chain, a third of its texels. A frame that samples
    // through the chain after all has it made again before it draws, a few milliseconds for a large page, while the
    // pages it waits for decode. One page a turn gives it up, as reading it back and uploading it again takes some
    // too; the pages the scene has not drawn keep theirs until they are released.
    for (std::size_t page = 0; page < pageCount; ++page) {
        chainDropDue[page] = Resident(page) && pageHasChain[page] && pagesDrawn[page] && heldThroughPeriod[page] &&
                             std::max(visitCoarsest[page], otherVisitsCoarsest[page]) <= pageDetail[page] &&
                             detailAsked[page] == kCoarsest;
    }
    heldThroughPeriod.assign(pageCount, true);
    std::fill(periodDetail.begin(), periodDetail.end(), kCoarsest);
    periodEnds = now + coarsenPeriod;
    return coarsened;
}

void GlRenderer::ChooseFilters() {
    // Where every sprite of a page samples its first level, plain linear filtering draws the same pixels, and a
    // software GL draws them much faster than through the mipmap chain.
    for (std::size_t page = 0; page < pageCount; ++page) {
        if (!Resident(page) || frameDetail[page] == kCoarsest) continue;
        const bool chain = frameCoarsest[page] > pageDetail[page];
        if (chain == pageSampledByChain[page]) continue;
        gl.BindTexture(GL_TEXTURE_2D, textures[page + 1]);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, chain ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
        pageSampledByChain[page] = chain;
        keptValid = false;
    }
}

void GlRenderer::ReleasePagesWhenDue() {
    if (trimDue && std::chrono::steady_clock::now() >= trimAt && ReleaseUnusedPages()) ReturnFreedMemory();
    const auto due = std::find(chainDropDue.begin(), chainDropDue.end(), true);
    if (due == chainDropDue.end()) return;
    *due = false;
    const auto page = static_cast<std::size_t>(due - chainDropDue.begin());
    if (Resident(page) && pageHasChain[page]) DropChain(page);
}

void GlRenderer::ReturnFreedMemory() {
#ifdef __GLIBC__
    // Decoded pages are large blocks freed on other threads' heaps, and a released page is a large block of
    // the GL's: give the memory back rather than keep it for a load that happens once a scene.
    malloc_trim(0);
#endif
}

int GlRenderer::PageDetail(std::size_t page) const {
    return page < pageCount && Resident(page) ? pageDetail[page] : -1;
}

int GlRenderer::GlyphAtlasRows() const {
    return atlas != nullptr ? atlas->Height() : 0;
}

int GlRenderer::ResidentPages() const {
    int count = 0;
    for (std::size_t page = 0; page < pageCount; ++page) count += Resident(page) ? 1 : 0;
    return count;
}

GLuint GlRenderer::Upload(int width, int height, const void* rgba, std::span<const MipLevel> smaller) {
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The chain's length is known before its first level, so a driver can lay the whole chain out at once.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(smaller.size()));
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    for (std::size_t i = 0; i < smaller.size(); ++i) {
        const MipLevel& level = smaller[i];
        gl.TexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                      GL_UNSIGNED_BYTE, level.rgba.data());
    }
    // Sprites are drawn at a steady scale, so blending two mip levels buys nothing visible; a software GL
    // spends most of a frame doing it. A picture of one level (the white texel) is filtered plainly, the same.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smaller.empty() ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

std::optional<engine::TextureId> GlRenderer::CreateFromEncoded(std::string_view bytes, int& width, int& height) {
    if (bytes.empty() || gl.GenTextures == nullptr) return std::nullopt;
    SDL_Surface* decoded = DecodePicture(bytes);
    if (decoded == nullptr) return std::nullopt;
    SDL_Surface* surface = PremultipliedRgba(decoded);
    SDL_FreeSurface(decoded);
    if (surface == nullptr) return std::nullopt;
    width = surface->w;
    height = surface->h;
    // The chain is made here as the pages' is: a software GL that makes it itself first builds a program for it,
    // and keeps that for as long as it runs.
    const std::vector<MipLevel> smaller =
        SmallerLevels(static_cast<const std::uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch);
    GLuint texture = Upload(surface->w, surface->h, surface->pixels, smaller);
    const Vec2 size{static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_FreeSurface(surface);
    // The id may be one a picture drawn before had: the same commands would draw other pixels.
    keptValid = false;
    // Freed slots after the pages are reused; the white texel and the pages' slots are never handed out.
    for (size_t id = 1 + pageCount; id < textures.size(); ++id) {
        if (textures[id] == 0) {
            textures[id] = texture;
            pictureSizes[id - 1 - pageCount] = size;
            return static_cast<engine::TextureId>(id);
        }
    }
    textures.push_back(texture);
    pictureSizes.push_back(size);
    return static_cast<engine::TextureId>(textures.size() - 1);
}

void GlRenderer::Release(engine::TextureId id) {
    // Pages come and go with the scenes that draw them; only pictures made at run time are released here.
    if (id <= pageCount || id >= textures.size() || textures[id] == 0) return;
    gl.DeleteTextures(1, &textures[id]);
    textures[id] = 0;
    keptValid = false;
}

GLuint GlRenderer::TextureFor(engine::TextureId id) {
    if (id < textures.size() && textures[id] != 0) return textures[id];
    if (!warnedUnknownTexture) {
        spdlog::error("A sprite names texture {}, which does not exist; it is drawn plain", id);
        warnedUnknownTexture = true;
    }
    return textures[engine::kWhiteTexture];
}

void GlRenderer::AddQuad(GLuint texture, int clip, const Vec2 corners[4], const Rect& uv, Color tint, bool firstLevel) {
    if (batches.empty() || batches.back().texture != texture || batches.back().clip != clip ||
        batches.back().firstLevel != firstLevel) {
        batches.push_back({texture, clip, static_cast<GLsizei>(vertices.size()), 0, firstLevel});
    }
    std::uint8_t r = ToByte(tint.r * tint.a), g = ToByte(tint.g * tint.a), b = ToByte(tint.b * tint.a);
    std::uint8_t a = ToByte(tint.a);
    float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    Vertex quad[4] = {{corners[0].x, corners[0].y, u0, v0, r, g, b, a},
                      {corners[1].x, corners[1].y, u1, v0, r, g, b, a},
                      {corners[2].x, corners[2].y, u1, v1, r, g, b, a},
                      {corners[3].x, corners[3].y, u0, v1, r, g, b, a}};
    for (int index : {0, 1, 2, 0, 2, 3}) vertices.push_back(quad[index]);
    batches.back().count += 6;
}

void GlRenderer::AddSprite(const engine::DrawSprite& sprite, int clip) {
    // Signed half sizes mirror the picture when a size is negative.
    float hx = sprite.size.x / 2, hy = sprite.size.y / 2;
    float c = std::cos(sprite.rotationRadians), s = std::sin(sprite.rotationRadians);
    Vec2 local[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        // Counter-clockwise on a screen whose y grows downwards.
        corners[i] = {sprite.center.x + local[i].x * c + local[i].y * s,
                      sprite.center.y - local[i].x * s + local[i].y * c};
    }
    AddQuad(TextureFor(sprite.texture), clip, corners, sprite.uv, sprite.tint, SamplesFirstLevelAlone(sprite));
}

bool GlRenderer::SamplesFirstLevelAlone(const engine::DrawSprite& sprite) const {
    // GL's nearest mipmap level is the first up to a level of detail of one half: a picture drawn larger than about
    // seven tenths of its uploaded size. A turned sprite's level of detail is no more than its unturned one's.
    constexpr float kFirstLevelUpTo = 0.45f;
    const engine::TextureId id = sprite.texture;
    if (id == engine::kWhiteTexture || id >= textures.size() || textures[id] == 0) return false;
    if (id <= pageCount) {
        const std::size_t page = id - 1;
        return pageSampledByChain[page] &&
               SamplingScale(sprite, page) - static_cast<float>(pageDetail[page]) <= kFirstLevelUpTo;
    }
    return SamplingScale(sprite, pictureSizes[id - 1 - pageCount]) <= kFirstLevelUpTo;
}

void GlRenderer::AddGlyphs(const engine::DrawText& text, std::string_view utf8, int clip, int devicePixels,
                           int outlinePixels, Color color) {
    int face = text.face == engine::FontFace::Display ? 0 : 1;
    TTF_Font* font = fonts->Sized(text.face, devicePixels, outlinePixels);
    if (font == nullptr) return;
    float scale = target.PixelsPerLogical();
    // Baselines line up across sizes; the device font's own ascent places its glyph pictures on it.
    float baseline = text.origin.y + fonts->Ascent(text.face, text.pixelSize);
    // An outlined face reports its ascent grown by twice the outline, and draws its ink from the fill's own
    // top-left corner: the picture goes up and left by one outline to sit centred on the fill.
    float top = std::round(baseline * scale) - static_cast<float>(TTF_FontAscent(font) - 2 * outlinePixels);
    float pen = text.origin.x;
    char32_t previous = 0;
    for (char32_t c : DecodeUtf8(utf8)) {
        pen += fonts->Kerning(text.face, text.pixelSize, previous, c);
        std::uint64_t key = GlyphAtlas::Key(face, devicePixels, outlinePixels, c);
        const int rows = atlas->Height();
        const AtlasGlyph* glyph = atlas->Get(key, font, c);
        if (atlas->Height() != rows) AtlasGrew(rows);
        if (glyph == nullptr) {
            Flush();
            atlas->Reset();
            // The command being made has lost the vertices it had before the reset, and with them its bounds.
            atlasReset = true;
            glyph = atlas->Get(key, font, c);
        }
        if (glyph != nullptr && glyph->width > 0) {
            // Whole device pixels, so each texel of the glyph lands on one pixel of the screen.
            float x =
                (std::round(pen * scale) - static_cast<float>(outlinePixels) + static_cast<float>(glyph->offsetX)) /
                scale;
            float y = (top - static_cast<float>(outlinePixels) + static_cast<float>(glyph->offsetY)) / scale;
            float w = static_cast<float>(glyph->width) / scale, h = static_cast<float>(glyph->height) / scale;
            Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
            const auto columns = static_cast<float>(GlyphAtlas::kWidth);
            const auto atlasRows = static_cast<float>(atlas->Height());
            AddQuad(atlas->Texture(), clip, corners,
                    Rect{static_cast<float>(glyph->x) / columns, static_cast<float>(glyph->y) / atlasRows,
                         static_cast<float>(glyph->width) / columns, static_cast<float>(glyph->height) / atlasRows},
                    color);
        }
        pen += fonts->Advance(text.face, text.pixelSize, c);
        previous = c;
    }
}

void GlRenderer::AtlasGrew(int rows) {
    // The glyphs already queued this frame keep their texels, now a smaller share of the height; the heights are
    // powers of two, so the coordinates scale exactly.
    const float scale = static_cast<float>(rows) / static_cast<float>(atlas->Height());
    for (const Batch& batch : batches) {
        if (batch.texture != atlas->Texture()) continue;
        for (GLsizei v = batch.first; v < batch.first + batch.count; ++v)
            vertices[static_cast<std::size_t>(v)].v *= scale;
    }
}

void GlRenderer::AddText(const engine::DrawList& list, const engine::DrawText& text, int clip) {
    if (fonts == nullptr || text.pixelSize <= 0) return;
    std::string_view utf8 = list.TextOf(text);
    float scale = target.PixelsPerLogical();
    int devicePixels = std::max(1, static_cast<int>(std::lround(text.pixelSize * scale)));
    if (text.outlinePixels > 0) {
        int outline = std::max(1, static_cast<int>(std::lround(text.outlinePixels * scale)));
        AddGlyphs(text, utf8, clip, devicePixels, outline, text.outlineColor);
    }
    AddGlyphs(text, utf8, clip, devicePixels, 0, text.color);
}

PixelBox GlRenderer::ClipPixels(int clip) const {
    Rect box{0, 0, engine::kLogicalWidth, engine::kLogicalHeight};
    if (clip >= 0 && currentList != nullptr && static_cast<size_t>(clip) < currentList->clips.size()) {
        box = currentList->clips[static_cast<size_t>(clip)];
    }
    Rect pixels = target.LogicalToPixels(box);
    return {static_cast<int>(std::lround(pixels.x)), static_cast<int>(std::lround(pixels.y)),
            static_cast<int>(std::lround(pixels.x + pixels.width)),
            static_cast<int>(std::lround(pixels.y + pixels.height))};
}

void GlRenderer::Scissor(const PixelBox& box) {
    gl.Scissor(box.x0, target.DrawableHeight() - box.y1, box.x1 - box.x0, box.y1 - box.y0);
}

void GlRenderer::ClearWhole() {
    if (cleared) return;
    cleared = true;
    ClearPicture(currentList != nullptr ? currentList->clearColor : Color::Black());
}

void GlRenderer::ClearPicture(Color clear) {
    const Letterbox& box = target;
    gl.Disable(GL_SCISSOR_TEST);
    gl.ClearColor(0, 0, 0, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(box.ViewportX(), box.DrawableHeight() - box.ViewportY() - box.ViewportHeight(), box.ViewportWidth(),
               box.ViewportHeight());
    gl.ClearColor(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a);
    gl.Clear(GL_COLOR_BUFFER_BIT);
}

void GlRenderer::Flush() {
    if (vertices.empty()) return;
    ClearWhole();
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // A fresh store each time, so the driver never waits for the previous frame's draws.
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                  GL_STREAM_DRAW);
    for (const Batch& batch : batches) {
        const PixelBox clip = ClipPixels(batch.clip);
        if (clip.Empty()) continue;
        Scissor(clip);
        gl.BindTexture(GL_TEXTURE_2D, batch.texture);
        gl.BindSampler(0, batch.firstLevel ? firstLevelSampler : 0);
        gl.DrawArrays(GL_TRIANGLES, batch.first, batch.count);
        ++drawCalls;
    }
    gl.BindSampler(0, 0);
    vertices.clear();
    batches.clear();
}

void GlRenderer::BuildFrame(const engine::DrawList& list, const Letterbox& box) {
    target = box;
    currentList = &list;
    drawCalls = 0;
    cleared = false;
    atlasReset = false;
    gl.Viewport(box.ViewportX(), box.DrawableHeight() - box.ViewportY() - box.ViewportHeight(), box.ViewportWidth(),
                box.ViewportHeight());
    gl.Enable(GL_SCISSOR_TEST);
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.UseProgram(program);
    gl.Uniform2f(logicalSizeUniform, engine::kLogicalWidth, engine::kLogicalHeight);
    gl.BindVertexArray(vertexArray);
    gl.ActiveTexture(GL_TEXTURE0);

    MakePagesResident(list);
    const float sx = static_cast<float>(box.ViewportWidth()) / engine::kLogicalWidth;
    const float sy = static_cast<float>(box.ViewportHeight()) / engine::kLogicalHeight;
    frameCommands.resize(list.commands.size());
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const engine::DrawCommand& command = list.commands[i];
        const std::size_t start = vertices.size();
        if (command.kind == engine::DrawCommand::Kind::Sprite) {
            AddSprite(command.sprite, command.clip);
        } else {
            AddText(list, command.text, command.clip);
        }
        // An atlas that filled up drew what came before and started again: the frame is drawn whole.
        CommandDrawn& drawn = frameCommands[i];
        drawn = {static_cast<GLsizei>(std::min(start, vertices.size())),
                 0,
                 batches.empty() ? 0 : batches.size() - 1,
                 {},
                 {}};
        if (vertices.size() <= start) continue;
        drawn.count = static_cast<GLsizei>(vertices.size() - start);
        float left = vertices[start].x, right = left, top = vertices[start].y, bottom = top;
        for (std::size_t v = start + 1; v < vertices.size(); ++v) {
            left = std::min(left, vertices[v].x);
            right = std::max(right, vertices[v].x);
            top = std::min(top, vertices[v].y);
            bottom = std::max(bottom, vertices[v].y);
        }
        // A pixel beyond the quad on each side: filtering reaches no further than the quad's own pixels.
        const PixelBox quad{
            box.ViewportX() + static_cast<int>(std::floor(left * sx)) - 1,
            box.ViewportY() + static_cast<int>(std::floor(top * sy)) - 1,
            box.ViewportX() + static_cast<int>(std::ceil(right * sx)) + 1,
            box.ViewportY() + static_cast<int>(std::ceil(bottom * sy)) + 1,
        };
        const PixelBox clip = ClipPixels(command.clip);
        drawn.bounds = quad.Intersect(clip);
        if (command.kind == engine::DrawCommand::Kind::Sprite)
            drawn.bounds = VisibleBounds(command.sprite, drawn.bounds);
        drawn.solid = SolidCover(command, drawn, clip);
    }
}

bool GlRenderer::FindChangedBoxes(const engine::DrawList& list) {
    // Past this many commands changed, the search for the fewest stops (see CommandPairing).
    constexpr std::size_t kMostUnpaired = 128;
    // Boxes this close are drawn as one: a box of its own costs more than the few pixels between.
    constexpr std::int64_t kMergeSlackPixels = 64 * 64;
    constexpr std::size_t kMostBoxes = 16;

    frameKeys.resize(list.commands.size());
    for (std::size_t i = 0; i < list.commands.size(); ++i) frameKeys[i] = engine::CommandKey(list, list.commands[i]);
    changedBoxes.clear();
    const Letterbox& box = target;
    const bool sameTarget =
        keptBox.DrawableWidth() == box.DrawableWidth() && keptBox.DrawableHeight() == box.DrawableHeight() &&
        keptBox.ViewportX() == box.ViewportX() && keptBox.ViewportY() == box.ViewportY() &&
        keptBox.ViewportWidth() == box.ViewportWidth() && keptBox.ViewportHeight() == box.ViewportHeight();
    const Color clear = list.clearColor;
    const bool sameClear =
        keptClear.r == clear.r && keptClear.g == clear.g && keptClear.b == clear.b && keptClear.a == clear.a;
    if (cleared || !keptValid || !sameTarget || !sameClear || !pairing.Pair(keptKeys, frameKeys, kMostUnpaired)) {
        return false;
    }

    auto add = [&](PixelBox changed) {
        if (changed.Empty()) return;
        for (std::size_t i = 0; i < changedBoxes.size();) {
            const PixelBox& other = changedBoxes[i];
            const std::int64_t extra =
                changed.Union(other).Area() - changed.Area() - other.Area() + changed.Intersect(other).Area();
            if (extra <= kMergeSlackPixels) {
                changed = changed.Union(other);
                changedBoxes.erase(changedBoxes.begin() + static_cast<std::ptrdiff_t>(i));
                i = 0;
            } else {
                ++i;
            }
        }
        changedBoxes.push_back(changed);
    };
    // A command that changed beneath a solid one that did not, and wholly within it, changed no pixel: what lies
    // above that solid one is paired in order on both sides, or else changed and is added itself.
    pairedAfter.assign(keptKeys.size(), -1);
    for (std::size_t i = 0, j = 0; i < keptKeys.size() && j < frameKeys.size();) {
        if (pairing.UnpairedBefore()[i]) {
            ++i;
        } else if (pairing.UnpairedAfter()[j]) {
            ++j;
        } else {
            pairedAfter[i++] = static_cast<int>(j++);
        }
    }
    const auto hiddenAbove = [&](std::size_t from, const PixelBox& bounds, bool before) {
        const std::size_t count = before ? keptKeys.size() : frameKeys.size();
        for (std::size_t k = from + 1; k < count; ++k) {
            const int above = before ? pairedAfter[k] : (pairing.UnpairedAfter()[k] ? -1 : static_cast<int>(k));
            if (above >= 0 && HidesBox(static_cast<std::size_t>(above), bounds)) return true;
        }
        return false;
    };
    const auto addUnlessHidden = [&](std::size_t i, const PixelBox& bounds, bool before) {
        if (bounds.Empty()) return;
        if (hiddenAbove(i, bounds, before)) {
            ++hiddenChanges;
            return;
        }
        add(bounds);
    };
    for (std::size_t i = 0; i < keptKeys.size(); ++i) {
        if (pairing.UnpairedBefore()[i]) addUnlessHidden(i, keptBounds[i], true);
    }
    for (std::size_t i = 0; i < frameKeys.size(); ++i) {
        if (pairing.UnpairedAfter()[i]) addUnlessHidden(i, frameCommands[i].bounds, false);
    }
    while (changedBoxes.size() > kMostBoxes) {
        // The two whose union adds the fewest pixels become one.
        std::size_t bestA = 0, bestB = 1;
        std::int64_t best = std::numeric_limits<std::int64_t>::max();
        for (std::size_t a = 0; a < changedBoxes.size(); ++a) {
            for (std::size_t b = a + 1; b < changedBoxes.size(); ++b) {
                const std::int64_t extra =
                    changedBoxes[a].Union(changedBoxes[b]).Area() - changedBoxes[a].Area() - changedBoxes[b].Area();
                if (extra < best) {
                    best = extra;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        changedBoxes[bestA] = changedBoxes[bestA].Union(changedBoxes[bestB]);
        changedBoxes.erase(changedBoxes.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
    std::int64_t area = 0;
    for (const PixelBox& changed : changedBoxes) area += changed.Area();
    const std::int64_t picture = static_cast<std::int64_t>(box.ViewportWidth()) * box.ViewportHeight();
    return area * 2 <= picture;
}

void GlRenderer::DrawCommandsIn(const PixelBox& box, std::size_t from, std::size_t to) {
    // The commands of one batch that reach the box go out as one draw of their runs of vertices alone: a software
    // GL spends more on a triangle outside the box than a draw call costs.
    std::size_t batch = 0;
    auto draw = [&] {
        if (runFirsts.empty()) return;
        const PixelBox scissor = ClipPixels(batches[batch].clip).Intersect(box);
        if (!scissor.Empty()) {
            Scissor(scissor);
            gl.BindTexture(GL_TEXTURE_2D, batches[batch].texture);
            gl.BindSampler(0, batches[batch].firstLevel ? firstLevelSampler : 0);
            gl.MultiDrawArrays(GL_TRIANGLES, runFirsts.data(), runCounts.data(),
                               static_cast<GLsizei>(runFirsts.size()));
            gl.BindSampler(0, 0);
            ++drawCalls;
        }
        runFirsts.clear();
        runCounts.clear();
    };
    for (std::size_t i = from; i < to; ++i) {
        const CommandDrawn& drawn = frameCommands[i];
        if (drawn.count == 0 || drawn.bounds.Intersect(box).Empty()) continue;
        if (!runFirsts.empty() && drawn.batch != batch) draw();
        batch = drawn.batch;
        if (!runFirsts.empty() && runFirsts.back() + runCounts.back() == drawn.first) {
            runCounts.back() += drawn.count;
        } else {
            runFirsts.push_back(drawn.first);
            runCounts.push_back(drawn.count);
        }
    }
    draw();
}

bool GlRenderer::UnderlayPays(std::size_t commands) const {
    // A copy costs about a third of drawing a blended layer, and the picture a window's worth of memory. Standing
    // for one layer alone (the sky of the menu and the chapters, a board's background, which lies under all that
    // moves in play) it saved about a tenth of the drawing and held 6 MB more through a level; it is drawn where the
    // commands it stands for cover the boxes more than once over (the first start's wood and shelves).
    std::int64_t boxes = 0, covered = 0;
    for (const PixelBox& changed : changedBoxes) {
        boxes += changed.Area();
        for (std::size_t i = 0; i < commands; ++i) {
            if (frameCommands[i].count > 0) covered += frameCommands[i].bounds.Intersect(changed).Area();
        }
    }
    return boxes > 0 && covered * 10 >= boxes * 11;
}

void GlRenderer::DropUnderlay() {
    // One let go soon after it was drawn cost a picture of the window for little: a board in play, whose pieces
    // move every few moments. The next waits twice as long for a steady beginning, up to some seconds; one that
    // served long brings the wait back.
    constexpr int kServedLong = 120;
    constexpr int kLongestWait = 480;
    if (underFramebuffer != 0) {
        steadyNeeded = underServed < kServedLong ? std::min(steadyNeeded * 2, kLongestWait) : kSteadyFrames;
    }
    if (underFramebuffer != 0) gl.DeleteFramebuffers(1, &underFramebuffer);
    if (underTexture != 0) gl.DeleteTextures(1, &underTexture);
    underFramebuffer = underTexture = 0;
    underKeys.clear();
}

std::size_t GlRenderer::PrepareUnderlay(const engine::DrawList& list) {
    std::size_t same = 0;
    while (same < keptKeys.size() && same < frameKeys.size() && keptKeys[same] == frameKeys[same]) ++same;
    if (same == steadyKeys.size() && std::equal(steadyKeys.begin(), steadyKeys.end(), frameKeys.begin())) {
        ++steadyFrames;
    } else {
        steadyKeys.assign(frameKeys.begin(), frameKeys.begin() + static_cast<std::ptrdiff_t>(same));
        steadyFrames = 1;
    }
    const bool holds = underFramebuffer != 0 && underKeys.size() <= frameKeys.size() &&
                       std::equal(underKeys.begin(), underKeys.end(), frameKeys.begin());
    // One that no longer lies under this frame is let go at once: a board in play would hold it for nothing.
    if (!holds) DropUnderlay();
    underServed += holds ? 1 : 0;
    if (steadyFrames < steadyNeeded || steadyKeys.size() <= underKeys.size() || !UnderlayPays(steadyKeys.size())) {
        return underKeys.size();
    }

    GLint into = 0;
    gl.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &into);
    // A copy equals drawing only between pictures of the same depth: eight bits a colour, as the kept one has.
    GLint bits[3] = {0, 0, 0};
    const GLenum attachment = into == 0 ? GL_BACK_LEFT : GL_COLOR_ATTACHMENT0;
    const GLenum sizes[3] = {GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
                             GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE};
    for (int i = 0; i < 3; ++i)
        gl.GetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment, sizes[i], &bits[i]);
    if (bits[0] != 8 || bits[1] != 8 || bits[2] != 8) return underKeys.size();
    if (underFramebuffer == 0) {
        // A texture rather than a renderbuffer: copied by a draw of the frame's own, a software GL need not finish
        // the frame's drawing before each copy as it does for a framebuffer's. Sampled at the texel each pixel
        // stands on.
        gl.GenTextures(1, &underTexture);
        gl.BindTexture(GL_TEXTURE_2D, underTexture);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.DrawableWidth(), target.DrawableHeight(), 0, GL_RGBA,
                      GL_UNSIGNED_BYTE, nullptr);
        gl.GenFramebuffers(1, &underFramebuffer);
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, underFramebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, underTexture, 0);
    const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        ClearPicture(list.clearColor);
        DrawCommandsIn({0, 0, target.DrawableWidth(), target.DrawableHeight()}, 0, steadyKeys.size());
        underKeys = steadyKeys;
        underServed = 0;
        ++underlayBuilds;
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(into));
    if (!complete) DropUnderlay();
    return underKeys.size();
}

void GlRenderer::DrawChangedBoxes(const engine::DrawList& list) {
    const Color clear = list.clearColor;
    gl.ClearColor(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a);
    // A box is cleared by an opaque quad of the list's colour over the picture, drawn by the frame's own program:
    // blended onto anything with an alpha of one it gives that colour exactly, where a clear of part of the picture
    // makes a software GL build and keep a program of its own for it. A colour that is not opaque is cleared.
    const bool opaque = ToByte(clear.a) == 255;
    clearQuadFirst =
        !changedBoxes.empty() && opaque ? AddPictureQuad(Rect{0, 0, 1, 1}, {clear.r, clear.g, clear.b, 1}) : -1;
    // The underlay's copy into a box is a quad over the picture through the frame's own program too, each pixel
    // the texel at its place, unblended: a software GL draws a quad's two triangles as one rectangle, cheaper than
    // one triangle over the whole frame, and builds no program of its own for it. The texture's rows go up from
    // the picture's bottom, as GL draws them.
    const auto width = static_cast<float>(target.DrawableWidth());
    const auto height = static_cast<float>(target.DrawableHeight());
    const Rect underUv{
        static_cast<float>(target.ViewportX()) / width, 1 - static_cast<float>(target.ViewportY()) / height,
        static_cast<float>(target.ViewportWidth()) / width, -static_cast<float>(target.ViewportHeight()) / height};
    copyQuadFirst = !changedBoxes.empty() ? AddPictureQuad(underUv, Color::White()) : -1;
    if (!changedBoxes.empty() && !vertices.empty()) {
        gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                      GL_STREAM_DRAW);
    }
    const std::size_t under = changedBoxes.empty() || vertices.empty() ? 0 : PrepareUnderlay(list);
    underlayFrames += under > 0 ? 1 : 0;
    for (const PixelBox& changed : changedBoxes) {
        // Two deep: a box under both a card and the header.
        DrawBox(changed, under, frameCommands.size(), 2);
        pixelsRedrawn += changed.Area();
    }
    vertices.clear();
    batches.clear();
}

GLint GlRenderer::AddPictureQuad(const Rect& uv, Color tint) {
    // Its vertices go after the commands', in no batch of theirs.
    const GLint first = static_cast<GLint>(vertices.size());
    const std::size_t batchCount = batches.size();
    const GLsizei lastCount = batches.empty() ? 0 : batches.back().count;
    const Vec2 corners[4] = {{0, 0},
                             {engine::kLogicalWidth, 0},
                             {engine::kLogicalWidth, engine::kLogicalHeight},
                             {0, engine::kLogicalHeight}};
    AddQuad(textures[engine::kWhiteTexture], -1, corners, uv, tint);
    batches.resize(batchCount);
    if (batchCount > 0) batches.back().count = lastCount;
    return first;
}

void GlRenderer::DrawBox(const PixelBox& box, std::size_t under, std::size_t to, int parts) {
    // A solid command over the whole box leaves nothing of what lies under it: the box is drawn from the topmost
    // such one, with neither a clear nor the underlay's copy. (A clear of part of the picture costs a software GL a
    // drawing of its own, with a program it keeps for it.)
    std::size_t from = to;
    while (from > under && !HidesBox(from - 1, box)) --from;
    const bool covered = from > under;
    if (covered) --from;
    // Where a solid command above that hides a good part of the box (a card or the header over the sky and the
    // clouds), what lies under it is drawn only in the strips around that part, and it and all above it over the
    // whole box: each command is sent once for the box, or for each strip only under that one.
    PixelBox part;
    std::size_t partFrom = 0;
    if (parts > 0 && FindHiddenPart(box, from, to, !covered, part, partFrom)) {
        ++partCovers;
        const PixelBox around[4] = {{box.x0, box.y0, box.x1, part.y0},
                                    {box.x0, part.y1, box.x1, box.y1},
                                    {box.x0, part.y0, part.x0, part.y1},
                                    {part.x1, part.y0, box.x1, part.y1}};
        for (const PixelBox& strip : around) {
            if (!strip.Empty()) DrawBox(strip, under, partFrom, parts - 1);
        }
        DrawCommandsIn(box, partFrom, to);
        return;
    }
    if (covered) {
        ++coveredBoxes;
    } else if (under > 0) {
        Scissor(box);
        gl.Disable(GL_BLEND);
        gl.BindTexture(GL_TEXTURE_2D, underTexture);
        gl.DrawArrays(GL_TRIANGLES, copyQuadFirst, 6);
        gl.Enable(GL_BLEND);
        ++drawCalls;
    } else if (clearQuadFirst >= 0) {
        Scissor(box);
        gl.BindTexture(GL_TEXTURE_2D, textures[engine::kWhiteTexture]);
        gl.DrawArrays(GL_TRIANGLES, clearQuadFirst, 6);
        ++drawCalls;
    } else {
        Scissor(box);
        gl.Clear(GL_COLOR_BUFFER_BIT);
    }
    DrawCommandsIn(box, from, to);
}

bool GlRenderer::FindHiddenPart(const PixelBox& box, std::size_t lowest, std::size_t to, bool clears, PixelBox& part,
                                std::size_t& partFrom) const {
    // Below this many pixels saved, the draws of the strips around the part cost more than the drawing saved, and
    // the software GL's set-up of each command again for each strip held more memory through a level in play.
    constexpr std::int64_t kLeastSaved = 128 * 128;
    std::int64_t best = kLeastSaved - 1;
    for (std::size_t k = clears ? lowest : lowest + 1; k < to; ++k) {
        const PixelBox solid = frameCommands[k].solid.Intersect(box);
        if (solid.Area() * 4 < box.Area()) continue;
        // What drawing from it saves there at most: the clear or the copy, and every layer under it.
        const auto saved = [&](const PixelBox& hidden) {
            std::int64_t pixels = clears ? hidden.Area() : 0;
            for (std::size_t j = lowest; j < k; ++j) {
                if (frameCommands[j].count > 0) pixels += frameCommands[j].bounds.Intersect(hidden).Area();
            }
            return pixels;
        };
        if (saved(solid) <= best) continue;
        const PixelBox hidden = LargestHiddenPart(k, solid);
        if (hidden.Empty()) continue;
        const std::int64_t pixels = saved(hidden);
        if (pixels > best) {
            best = pixels;
            part = hidden;
            partFrom = k;
        }
    }
    return best >= kLeastSaved;
}

PixelBox GlRenderer::LargestHiddenPart(std::size_t command, const PixelBox& within) const {
    if (HidesBox(command, within)) return within;
    // Where its picture's see-through edge reaches into the box, one side of the box drawn in, or all four alike,
    // each by as little as leaves the rest hidden: a part of a hidden box is hidden, so the least is searched for.
    const int width = within.x1 - within.x0, height = within.y1 - within.y0;
    // How far each side moves in, by the inset: the left, the right, the top, the bottom, and all four.
    constexpr int kSides[5][4] = {{1, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}, {1, 1, 1, 1}};
    const auto inset = [&](int side, int by) {
        const int* moves = kSides[side];
        return PixelBox{within.x0 + moves[0] * by, within.y0 + moves[1] * by, within.x1 - moves[2] * by,
                        within.y1 - moves[3] * by};
    };
    PixelBox best;
    for (int side = 0; side < 5; ++side) {
        int least = 1;
        int most = side < 2 ? width - 1 : side < 4 ? height - 1 : (std::min(width, height) - 1) / 2;
        if (most < least || !HidesBox(command, inset(side, most))) continue;
        while (least < most) {
            const int by = (least + most) / 2;
            if (HidesBox(command, inset(side, by))) {
                most = by;
            } else {
                least = by + 1;
            }
        }
        const PixelBox hidden = inset(side, most);
        if (hidden.Area() > best.Area()) best = hidden;
    }
    return best;
}

void GlRenderer::Render(const engine::DrawList& list, const Letterbox& box) {
    BuildFrame(list, box);
    Flush();
    ClearWhole();
    currentList = nullptr;
}

bool GlRenderer::MakeKeptTarget(int width, int height) {
    if (keptFramebuffer != 0 && keptWidth == width && keptHeight == height) return true;
    if (keptFramebuffer != 0) gl.DeleteFramebuffers(1, &keptFramebuffer);
    if (keptRenderbuffer != 0) gl.DeleteRenderbuffers(1, &keptRenderbuffer);
    keptFramebuffer = keptRenderbuffer = 0;
    keptValid = false;
    // A renderbuffer rather than a texture: it is only drawn into and copied from, never sampled.
    gl.GenRenderbuffers(1, &keptRenderbuffer);
    gl.BindRenderbuffer(GL_RENDERBUFFER, keptRenderbuffer);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl.GenFramebuffers(1, &keptFramebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, keptFramebuffer);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, keptRenderbuffer);
    const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        gl.DeleteFramebuffers(1, &keptFramebuffer);
        gl.DeleteRenderbuffers(1, &keptRenderbuffer);
        keptFramebuffer = keptRenderbuffer = 0;
        return false;
    }
    keptWidth = width;
    keptHeight = height;
    return true;
}

bool GlRenderer::RenderChanges(const engine::DrawList& list, const Letterbox& box, ChangesInto into) {
    drewWhole = true;
    changedBoxes.clear();
    const bool kept = into == ChangesInto::KeptPicture;
    if (kept && !MakeKeptTarget(box.DrawableWidth(), box.DrawableHeight())) {
        Render(list, box);
        return false;
    }
    if (!kept && keptFramebuffer != 0) {
        // What the window keeps stands for the picture now: the kept one would only be stale.
        gl.DeleteFramebuffers(1, &keptFramebuffer);
        gl.DeleteRenderbuffers(1, &keptRenderbuffer);
        keptFramebuffer = keptRenderbuffer = 0;
        keptWidth = keptHeight = 0;
        keptValid = false;
    }
    GLint window = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &window);
    if (kept) gl.BindFramebuffer(GL_FRAMEBUFFER, keptFramebuffer);
    BuildFrame(list, box);
    pixelsRedrawn = 0;
    if (FindChangedBoxes(list)) {
        drewWhole = false;
        DrawChangedBoxes(list);
    } else {
        changedBoxes.clear();
        DropUnderlay();
        Flush();
        ClearWhole();
        pixelsRedrawn = static_cast<std::int64_t>(box.DrawableWidth()) * box.DrawableHeight();
    }
    std::swap(keptKeys, frameKeys);
    keptBounds.resize(frameCommands.size());
    for (std::size_t i = 0; i < frameCommands.size(); ++i) keptBounds[i] = frameCommands[i].bounds;
    keptBox = box;
    keptClear = list.clearColor;
    keptValid = !atlasReset;
    currentList = nullptr;
    gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
    return true;
}

void GlRenderer::CopyKeptPicture() {
    if (keptFramebuffer == 0) return;
    GLint window = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &window);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, keptFramebuffer);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(window));
    gl.Disable(GL_SCISSOR_TEST);
    gl.BlitFramebuffer(0, 0, keptWidth, keptHeight, 0, 0, keptWidth, keptHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
}

void GlRenderer::ReadKeptPicture(std::vector<std::uint8_t>& rgba) {
    rgba.clear();
    if (keptFramebuffer == 0) return;
    gl.BindFramebuffer(GL_FRAMEBUFFER, keptFramebuffer);
    rgba.resize(static_cast<size_t>(keptWidth) * static_cast<size_t>(keptHeight) * 4);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, keptWidth, keptHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    FlipRows(rgba, keptWidth, keptHeight);
}

bool GlRenderer::RenderToPixels(const engine::DrawList& list, int width, int height, std::vector<std::uint8_t>& rgba,
                                std::string& error) {
    if (framebuffer == 0 || framebufferWidth != width || framebufferHeight != height) {
        if (framebuffer != 0) gl.DeleteFramebuffers(1, &framebuffer);
        if (framebufferTexture != 0) gl.DeleteTextures(1, &framebufferTexture);
        gl.GenTextures(1, &framebufferTexture);
        gl.BindTexture(GL_TEXTURE_2D, framebufferTexture);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        gl.GenFramebuffers(1, &framebuffer);
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, framebufferTexture, 0);
        if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            error = "an offscreen framebuffer of " + std::to_string(width) + " x " + std::to_string(height) +
                    " cannot be made";
            gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
        framebufferWidth = width;
        framebufferHeight = height;
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    Render(list, Letterbox(width, height, width, height));
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    FlipRows(rgba, width, height);
    return true;
}

}  // namespace host
