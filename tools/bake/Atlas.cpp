/*
 * Arranges rectangles on shelves to fill page images, then writes those pages and a JSON manifest
 * that says where each picture landed. WriteAtlas drives it: it sorts and checks the pictures,
 * turns each into a box, has PackBoxes choose positions, and copies the pixels with CopyExtruded.
 * Pictures, boxes and placements share one index, so none of the three may be reordered once the
 * boxes are built.
 */
#include "tools/bake/Atlas.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

namespace bake {
namespace {

namespace fs = std::filesystem;

// One trial layout of a single group at one page width. Its page numbers count from 0 within the
// group.
struct ShelfResult {
    std::vector<PageSize> pages;
    std::vector<Placement> placements;  // indexed like the group's boxes
    long area = 0;
};

// Adding 3 before the integer division carries a partial step upwards: 65 gives 68 / 4 * 4 = 68,
// while 64 gives 67 / 4 * 4 = 64.
int RoundUp4(int value) {
    return (value + 3) / 4 * 4;
}

/// Shelves left to right, top to bottom, starting a page when one is full.
ShelfResult Shelve(const std::vector<Box>& boxes, const std::vector<size_t>& order, int pageWidth, int maxSide,
                   int padding) {
    ShelfResult result;
    // Sized for all boxes because `order` holds indices into the full list; entries of other
    // groups stay at their defaults, and PackBoxes does not read them.
    result.placements.resize(boxes.size());
    int x = 0;
    int y = 0;
    int shelfHeight = 0;
    PageSize used;
    auto closePage = [&] {
        result.pages.push_back({RoundUp4(used.width), RoundUp4(used.height)});
        used = {};
    };
    for (size_t index : order) {
        int w = boxes[index].width + 2 * padding;
        int h = boxes[index].height + 2 * padding;
        // With padding 2 and a page 128 wide, 60 x 60 boxes take 64 each: the first lands at (2,
        // 2), the second at (66, 2), since 64 + 64 is not over 128, and the third opens a shelf at
        // (2, 66).
        if (x + w > pageWidth) {
            y += shelfHeight;
            x = 0;
            shelfHeight = 0;
        }
        // Tested after the wrap, because a box moved to a new shelf may fall below the page.
        // PackBoxes has refused boxes taller than a page, so no empty page is closed here.
        if (y + h > maxSide) {
            closePage();
            x = 0;
            y = 0;
            shelfHeight = 0;
        }
        result.placements[index] = {static_cast<int>(result.pages.size()), x + padding, y + padding};
        x += w;
        shelfHeight = std::max(shelfHeight, h);
        used.width = std::max(used.width, x);
        used.height = std::max(used.height, y + shelfHeight);
    }
    closePage();
    for (const PageSize& page : result.pages) result.area += static_cast<long>(page.width) * page.height;
    return result;
}

}  // namespace

bool PackBoxes(const std::vector<Box>& boxes, const PackOptions& options, Packing& packing, std::string& error) {
    packing = {};
    packing.placements.resize(boxes.size());
    std::map<std::string, std::vector<size_t>> groups;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& box = boxes[i];
        // Padding counts on both sides: with the default options a picture may be at most 2044
        // pixels a side, as 2044 + 4 = 2048.
        if (box.width <= 0 || box.height <= 0 || box.width + 2 * options.paddingPixels > options.maxPageSide ||
            box.height + 2 * options.paddingPixels > options.maxPageSide) {
            error = "a picture of " + std::to_string(box.width) + " x " + std::to_string(box.height) + " in \"" +
                    box.group + "\" does not fit a page of " + std::to_string(options.maxPageSide) + " pixels";
            return false;
        }
        groups[box.group].push_back(i);
    }
    for (auto& [group, members] : groups) {
        // Tallest first keeps shelves full; ties keep the given order, so a bake is reproducible.
        // (std::stable_sort would do, but libstdc++ 12 trips clang 19's deprecation warning inside it.)
        std::sort(members.begin(), members.end(), [&](size_t a, size_t b) {
            if (boxes[a].height != boxes[b].height) return boxes[a].height > boxes[b].height;
            if (boxes[a].width != boxes[b].width) return boxes[a].width > boxes[b].width;
            return a < b;
        });
        int widest = 0;
        for (size_t i : members) widest = std::max(widest, boxes[i].width + 2 * options.paddingPixels);
        std::optional<ShelfResult> best;
        // Tries widths 64, 128, 256 and so on up to maxPageSide. The last try is wide enough
        // thanks to the check above, so `best` is set when the loop ends.
        for (int width = 64;; width *= 2) {
            int pageWidth = std::min(width, options.maxPageSide);
            if (pageWidth >= widest) {
                ShelfResult candidate = Shelve(boxes, members, pageWidth, options.maxPageSide, options.paddingPixels);
                // Fewer pages win, then less area; a full tie keeps the earlier, narrower width.
                if (!best || candidate.pages.size() < best->pages.size() ||
                    (candidate.pages.size() == best->pages.size() && candidate.area < best->area)) {
                    best = std::move(candidate);
                }
            }
            if (pageWidth == options.maxPageSide) break;
        }
        // Page numbers within the group are shifted past the pages of earlier groups: page 0
        // becomes 3 when three pages exist already.
        int firstPage = static_cast<int>(packing.pages.size());
        packing.pages.insert(packing.pages.end(), best->pages.begin(), best->pages.end());
        for (size_t i : members) {
            packing.placements[i] = best->placements[i];
            packing.placements[i].page += firstPage;
        }
    }
    return true;
}

// Clamps the source coordinate while running past the edges: with width 10 and padding 2, columns
// -2 and -1 read column 0, and 10 and 11 read column 9. The caller must leave that border free on
// the page, since At checks no bounds.
void CopyExtruded(const Image& picture, Image& page, int x, int y, int padding) {
    for (int row = -padding; row < picture.height + padding; ++row) {
        int sourceRow = std::clamp(row, 0, picture.height - 1);
        for (int column = -padding; column < picture.width + padding; ++column) {
            int sourceColumn = std::clamp(column, 0, picture.width - 1);
            page.At(x + column, y + row) = picture.At(sourceColumn, sourceRow);
        }
    }
}

bool WriteAtlas(std::vector<BakedPicture> pictures, std::vector<BakedClip> clips,
                const std::map<std::string, std::string>& fonts, const std::string& outDir, const PackOptions& options,
                std::string& error) {
    // Name order makes the result independent of the order of the input and puts equal names side
    // by side, which the duplicate check below relies on.
    std::sort(pictures.begin(), pictures.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    std::sort(clips.begin(), clips.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (size_t i = 1; i < pictures.size(); ++i) {
        if (pictures[i].name == pictures[i - 1].name) {
            error = "two pictures are named \"" + pictures[i].name + "\"";
            return false;
        }
    }
    std::vector<Box> boxes;
    boxes.reserve(pictures.size());
    for (const BakedPicture& picture : pictures) {
        if (picture.image.width % picture.columns != 0 || picture.image.height % picture.rows != 0) {
            error = "the sheet \"" + picture.name + "\" does not divide into its frames";
            return false;
        }
        // "pieces/red" goes to the group "pieces"; without a slash find returns npos, and the
        // whole name becomes the group.
        boxes.push_back({picture.name.substr(0, picture.name.find('/')), picture.image.width, picture.image.height});
    }
    Packing packing;
    if (!PackBoxes(boxes, options, packing, error)) return false;

    std::vector<Image> pages;
    pages.reserve(packing.pages.size());
    for (const PageSize& size : packing.pages) pages.emplace_back(size.width, size.height);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Placement& at = packing.placements[i];
        CopyExtruded(pictures[i].image, pages[static_cast<size_t>(at.page)], at.x, at.y, options.paddingPixels);
    }

    std::error_code ec;
    fs::create_directories(fs::path(outDir) / "pages", ec);
    if (ec) {
        error = outDir + "/pages: " + ec.message();
        return false;
    }
    nlohmann::ordered_json manifest;
    manifest["pages"] = nlohmann::ordered_json::array();
    manifest["pageSizes"] = nlohmann::ordered_json::array();
    for (size_t i = 0; i < pages.size(); ++i) {
        std::string file = "pages/" + std::to_string(i) + ".png";
        if (!SavePng(pages[i], (fs::path(outDir) / file).string(), error)) return false;
        manifest["pages"].push_back(file);
        manifest["pageSizes"].push_back({pages[i].width, pages[i].height});
    }
    // When a bake shrinks from 5 pages to 3, 3.png and 4.png go. Files whose stem is not all
    // digits are left alone.
    for (const auto& entry : fs::directory_iterator(fs::path(outDir) / "pages", ec)) {
        const std::string stem = entry.path().stem().string();
        bool numbered =
            !stem.empty() && std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (entry.path().extension() == ".png" && numbered && std::stoul(stem) >= pages.size()) {
            fs::remove(entry.path(), ec);
        }
    }
    manifest["pictures"] = nlohmann::ordered_json::object();
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Placement& at = packing.placements[i];
        manifest["pictures"][pictures[i].name] = {{"page", at.page},
                                                  {"x", at.x},
                                                  {"y", at.y},
                                                  {"width", pictures[i].image.width},
                                                  {"height", pictures[i].image.height},
                                                  {"columns", pictures[i].columns},
                                                  {"rows", pictures[i].rows}};
    }
    manifest["clips"] = nlohmann::ordered_json::object();
    for (const BakedClip& clip : clips) {
        manifest["clips"][clip.name] = {{"file", clip.file}, {"seconds", clip.seconds}};
    }
    manifest["fonts"] = nlohmann::ordered_json::object();
    for (const auto& [face, file] : fonts) manifest["fonts"][face] = file;

    // Written whole and renamed into place, so the game never reads half a manifest.
    fs::path target = fs::path(outDir) / "manifest.json";
    fs::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << manifest.dump(1) << '\n';
        // The flush forces buffered text out, so a full disk shows up here, before the old
        // manifest is replaced. The block then closes the stream ahead of the rename.
        if (!out.flush()) {
            error = temporary.string() + ": cannot write";
            return false;
        }
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        error = target.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace bake
