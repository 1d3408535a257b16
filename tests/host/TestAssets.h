#pragma once

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_assets {

/// A small baked-assets folder in the temporary directory: one 4 x 2 page whose left half is opaque
/// white and right half clear, a red-and-green picture page, a 64 x 16 page whose first 16 columns are opaque
/// white and the rest clear, and the game's two system fonts.
class TestAssets {
public:
    explicit TestAssets(const std::string& name) {
        root = std::filesystem::temp_directory_path() / ("tumblegrove-" + name + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "pages");
        std::filesystem::create_directories(root / "fonts");
        // Page 1: white | clear black. Page 2: red | green.
        WritePage("pages/0.png", 0xFFFFFFFF, 0x00000000);
        WritePage("pages/1.png", 0xFF0000FF, 0xFF00FF00);
        std::vector<std::uint32_t> margin(64 * 16, 0);
        for (int y = 0; y < 16; ++y) std::fill_n(margin.begin() + y * 64, 16, 0xFFFFFFFF);
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(margin.data(), 64, 16, 32, 64 * 4, SDL_PIXELFORMAT_ABGR8888);
        IMG_SavePNG(surface, (root / "pages/margin.png").c_str());
        SDL_FreeSurface(surface);
        std::filesystem::copy_file("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                                   root / "fonts/Display.ttf");
        std::filesystem::copy_file("/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Regular.ttf",
                                   root / "fonts/Body.ttf");
        std::ofstream(root / "manifest.json") << R"({
            "pages": ["pages/0.png", "pages/1.png", "pages/margin.png"],
            "pageSizes": [[4, 2], [4, 2], [64, 16]],
            "pictures": {"edge": {"page": 0, "x": 0, "y": 0, "width": 4, "height": 2},
                         "flag": {"page": 1, "x": 0, "y": 0, "width": 4, "height": 2},
                         "margin": {"page": 2, "x": 0, "y": 0, "width": 64, "height": 16}},
            "clips": {},
            "fonts": {"display": "fonts/Display.ttf", "body": "fonts/Body.ttf"}
        })";
    }
    ~TestAssets() { std::filesystem::remove_all(root); }

    /// PNG bytes of a `width` x `height` picture of one colour, 0xAABBGGRR.
    static std::string EncodedPicture(int width, int height, std::uint32_t abgr) {
        return EncodedPixels(width, height, std::vector<std::uint32_t>(static_cast<size_t>(width * height), abgr));
    }
    /// PNG bytes of a `width` x `height` picture, its pixels 0xAABBGGRR, rows top first.
    static std::string EncodedPixels(int width, int height, std::vector<std::uint32_t> pixels) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
        std::string bytes;
        SDL_RWops* out = SDL_RWFromFP(tmpfile(), SDL_TRUE);
        IMG_SavePNG_RW(surface, out, 0);
        Sint64 size = SDL_RWtell(out);
        bytes.resize(static_cast<size_t>(size));
        SDL_RWseek(out, 0, RW_SEEK_SET);
        SDL_RWread(out, bytes.data(), 1, bytes.size());
        SDL_RWclose(out);
        SDL_FreeSurface(surface);
        return bytes;
    }

    std::filesystem::path root;

private:
    /// A 4 x 2 page: the left two columns one colour, the right two another, each 0xAABBGGRR.
    void WritePage(const std::string& name, std::uint32_t left, std::uint32_t right) {
        std::vector<std::uint32_t> pixels = {left, left, right, right, left, left, right, right};
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 4, 2, 32, 16, SDL_PIXELFORMAT_ABGR8888);
        IMG_SavePNG(surface, (root / name).c_str());
        SDL_FreeSurface(surface);
    }
};

}  // namespace testing_assets
