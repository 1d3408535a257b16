#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/bake/Image.h"

namespace bake {

struct PackOptions {
    int maxPageSide = 2048;
    int paddingPixels = 2;  // around every picture, filled with its edge pixels so that linear filtering never bleeds
};

/// A rectangle to place; pictures of one group share pages and never mix with another group's.
struct Box {
    std::string group;
    int width = 0;
    int height = 0;
};

struct Placement {
    int page = 0;
    int x = 0;  // of the picture itself, inside its padding
    int y = 0;
};

struct PageSize {
    int width = 0;
    int height = 0;
};

struct Packing {
    std::vector<PageSize> pages;
    std::vector<Placement> placements;  // one per box, in the order given
};

/// Places boxes on as few and as small pages as a shelf packer finds, groups in name order.
/// Fails, saying which, when a box cannot fit a page even alone.
bool PackBoxes(const std::vector<Box>& boxes, const PackOptions& options, Packing& packing, std::string& error);

/// Copies `picture` to (x, y) of `page` and repeats its outermost pixels `padding` pixels outwards.
void CopyExtruded(const Image& picture, Image& page, int x, int y, int padding);

struct BakedPicture {
    std::string name;  // e.g. "pieces/red"; its first folder is its page group
    Image image;
    int columns = 1;
    int rows = 1;
};

struct BakedClip {
    std::string name;  // e.g. "music/menu"
    std::string file;  // relative to the assets folder
    double seconds = 0;
};

/// Packs the pictures into outDir/pages/N.png and writes outDir/manifest.json with the clips and fonts.
/// Pages left from an earlier, larger bake are removed, so the folder holds only what the manifest names.
bool WriteAtlas(std::vector<BakedPicture> pictures, std::vector<BakedClip> clips,
                const std::map<std::string, std::string>& fonts, const std::string& outDir, const PackOptions& options,
                std::string& error);

}  // namespace bake
