#pragma once

#include <optional>

namespace host {

struct GlFunctions;

/// What the graphics driver tells of its memory, each as its own extension gives it.
struct DriverMemoryReport {
    std::optional<long long> dedicatedKilobytes;    // GL_NVX_gpu_memory_info: the device's own memory
    std::optional<long long> videoMegabytes;        // GLX_MESA_query_renderer: the renderer's video memory
    std::optional<long long> freeTextureKilobytes;  // GL_ATI_meminfo: what is free for textures now
};

/// Asks the driver of the current context through every memory extension it offers.
DriverMemoryReport AskDriverForMemory(const GlFunctions& gl);

/// The graphics memory in megabytes from a driver's report: the device's own memory where a driver tells it,
/// else what is free for textures (the closest such a driver comes); 0 when it tells nothing, as a driver
/// that has only the common entry points (and any context made through EGL) does.
int GraphicsMemoryMegabytes(const DriverMemoryReport& report);

}  // namespace host
