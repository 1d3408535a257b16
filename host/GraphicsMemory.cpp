/*
 * Finds out how much graphics memory there is by putting together what different driver extensions
 * tell. AskDriverForMemory needs the GL context to be current and fills one optional figure for
 * each source, leaving empty those that are absent or fail. GraphicsMemoryMegabytes then takes a
 * single figure by a fixed preference and turns it into megabytes, without touching GL.
 */
#include "host/GraphicsMemory.h"

#include <SDL2/SDL_video.h>
#include <dlfcn.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>

#include "host/GlFunctions.h"

namespace host {

namespace {

constexpr GLenum kDedicatedVideoMemoryNvx = 0x9047;  // GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX, in KB
constexpr GLenum kTextureFreeMemoryAti = 0x87FC;     // GL_TEXTURE_FREE_MEMORY_ATI: four values in KB
constexpr int kGlxScreen = 0x800C;                   // GLX_SCREEN
constexpr int kGlxRendererVideoMemoryMesa = 0x8187;  // GLX_RENDERER_VIDEO_MEMORY_MESA, in MB

/// Whether a space-separated extension list holds `name` as a whole word.
bool Lists(const char* extensions, std::string_view name) {
    // A null list counts as an empty one.
    if (extensions == nullptr) return false;
    std::string_view rest = extensions;
    while (!rest.empty()) {
        std::size_t end = rest.find(' ');
        // For the last name end is npos, and substr then takes all that remains, so a list without
        // a trailing space still matches its last word.
        if (rest.substr(0, end) == name) return true;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

/// Reads one integer, or nothing when the query raised an error.
std::optional<long long> Integer(const GlFunctions& gl, GLenum name) {
    // Errors left by earlier calls are cleared first, or the check below would blame this query
    // for them.
    while (gl.GetError() != GL_NO_ERROR) {
    }
    // Room for four, because the ATI query writes four integers; only the first is used.
    GLint values[4] = {};
    gl.GetIntegerv(name, values);
    // Zero or less counts as no answer, which lets the choice in GraphicsMemoryMegabytes pass on
    // to another source.
    if (gl.GetError() != GL_NO_ERROR || values[0] <= 0) return std::nullopt;
    return values[0];
}

/// The video memory a Mesa driver reports through GLX, when the current context is a GLX one. The GLX entry
/// points are taken from the GL library the window already loaded; under EGL no GLX context is current.
std::optional<long long> MesaVideoMegabytes() {
    // RTLD_NOLOAD gives a handle only when the library is already in the process, so asking never
    // brings in a second GL. The handle still counts as a reference, which the dlclose below gives
    // back.
    void* library = dlopen("libGL.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) return std::nullopt;
    using GetCurrentContext = void* (*)();
    using GetCurrentDisplay = void* (*)();
    using QueryContext = int (*)(void*, void*, int, int*);
    using QueryExtensionsString = const char* (*)(void*, int);
    using GetProcAddress = void* (*)(const unsigned char*);
    using QueryRendererInteger = int (*)(int, unsigned int*);
    auto symbol = [&](const char* name) { return dlsym(library, name); };
    auto currentContext = reinterpret_cast<GetCurrentContext>(symbol("glXGetCurrentContext"));
    auto currentDisplay = reinterpret_cast<GetCurrentDisplay>(symbol("glXGetCurrentDisplay"));
    auto queryContext = reinterpret_cast<QueryContext>(symbol("glXQueryContext"));
    auto extensionsOf = reinterpret_cast<QueryExtensionsString>(symbol("glXQueryExtensionsString"));
    auto procAddress = reinterpret_cast<GetProcAddress>(symbol("glXGetProcAddressARB"));
    std::optional<long long> megabytes;
    // Each step depends on the one before: with no current GLX context the display stays null too,
    // and the condition below stops before any GLX query is made.
    void* context = currentContext ? currentContext() : nullptr;
    void* display = context && currentDisplay ? currentDisplay() : nullptr;
    int screen = 0;
    if (display && queryContext && extensionsOf && procAddress &&
        queryContext(display, context, kGlxScreen, &screen) == 0 &&
        Lists(extensionsOf(display, screen), "GLX_MESA_query_renderer")) {
        // Fetched only once the extension is listed, since a non-null address alone does not prove
        // that the driver has the function.
        auto query = reinterpret_cast<QueryRendererInteger>(
            procAddress(reinterpret_cast<const unsigned char*>("glXQueryCurrentRendererIntegerMESA")));
        unsigned int value = 0;
        if (query && query(kGlxRendererVideoMemoryMesa, &value) && value > 0) megabytes = value;
    }
    dlclose(library);
    return megabytes;
}

}  // namespace

DriverMemoryReport AskDriverForMemory(const GlFunctions& gl) {
    DriverMemoryReport report;
    // Without these two entry points nothing can be asked, and the report stays empty.
    if (gl.GetIntegerv == nullptr || gl.GetError == nullptr) return report;
    if (SDL_GL_ExtensionSupported("GL_NVX_gpu_memory_info"))
        report.dedicatedKilobytes = Integer(gl, kDedicatedVideoMemoryNvx);
    if (SDL_GL_ExtensionSupported("GL_ATI_meminfo")) report.freeTextureKilobytes = Integer(gl, kTextureFreeMemoryAti);
    report.videoMegabytes = MesaVideoMegabytes();
    return report;
}

int GraphicsMemoryMegabytes(const DriverMemoryReport& report) {
    long long megabytes = 0;
    // The order is the preference: dedicated memory, then Mesa's figure, then free texture memory,
    // which changes with use. The kilobyte figures are rounded down, so 8388608 KB gives 8192 MB
    // and 1023 KB gives 0.
    if (report.dedicatedKilobytes) {
        megabytes = *report.dedicatedKilobytes / 1024;
    } else if (report.videoMegabytes) {
        megabytes = *report.videoMegabytes;
    } else if (report.freeTextureKilobytes) {
        megabytes = *report.freeTextureKilobytes / 1024;
    }
    // Mesa's figure is an unsigned int and may exceed an int: 3000000000 becomes 2147483647 here
    // instead of turning negative.
    return static_cast<int>(std::clamp(megabytes, 0LL, static_cast<long long>(INT_MAX)));
}

}  // namespace host
