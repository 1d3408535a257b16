#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bake {

/// Pixels as cairo keeps them: 32-bit premultiplied ARGB in native byte order, rows without padding.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;

    Image() = default;
    Image(int widthPixels, int heightPixels)
        : width(widthPixels), height(heightPixels), argb(static_cast<size_t>(widthPixels) * heightPixels, 0) {}

    std::uint32_t& At(int x, int y) { return argb[static_cast<size_t>(y) * width + x]; }
    std::uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
    static std::uint8_t Alpha(std::uint32_t pixel) { return static_cast<std::uint8_t>(pixel >> 24); }
};

bool LoadPng(const std::string& path, Image& image, std::string& error);
bool SavePng(const Image& image, const std::string& path, std::string& error);

}  // namespace bake
