/*
 * Turns the JSON manifest into lookup tables for pictures, clips and fonts, then answers queries
 * by name or id. Load fetches the text and hands it to Parse, which checks each picture against
 * its page and converts pixel boxes to page fractions. Pages and clips are numbered from 1,
 * leaving 0 for the white texture and for no clip. Returned pointers and references into the
 * tables hold until the next Parse.
 */
#include "engine/Assets.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

bool Assets::Load(IResources& resources, std::string& error) {
    std::optional<std::string> text = resources.ReadText("manifest.json");
    if (!text) {
        error = "the asset manifest (assets/manifest.json) is missing";
        return false;
    }
    return Parse(*text, error);
}

bool Assets::Parse(std::string_view manifestJson, std::string& error) {
    // The last argument turns exceptions off, so bad syntax comes back as a discarded value,
    // tested below.
    nlohmann::json manifest = nlohmann::json::parse(manifestJson, nullptr, false);
    if (manifest.is_discarded() || !manifest.is_object()) {
        error = "the asset manifest is not a JSON object";
        return false;
    }
    try {
        pages = manifest.value("pages", std::vector<std::string>{});
        // Sizes start at zero, so a page without an entry is refused only once a picture uses it.
        std::vector<Vec2> pageSizes(pages.size());
        if (manifest.contains("pageSizes")) {
            const auto& sizes = manifest.at("pageSizes");
            for (size_t i = 0; i < pages.size() && i < sizes.size(); ++i) {
                pageSizes[i] = {sizes[i].at(0).get<float>(), sizes[i].at(1).get<float>()};
            }
        }
        pictures.clear();
        // Held in locals: a range-for over items() of a temporary reads a destroyed object.
        const nlohmann::json pictureTable = manifest.value("pictures", nlohmann::json::object());
        for (const auto& [name, p] : pictureTable.items()) {
            int page = p.at("page").get<int>();
            if (page < 0 || static_cast<size_t>(page) >= pages.size()) {
                error = "picture " + name + " names page " + std::to_string(page) + ", which does not exist";
                return false;
            }
            Picture picture;
            // Texture 0 is the white texel, so page 0 of the manifest becomes texture 1.
            picture.page = static_cast<TextureId>(page + 1);
            float x = p.at("x").get<float>();
            float y = p.at("y").get<float>();
            float w = p.at("width").get<float>();
            float h = p.at("height").get<float>();
            Vec2 pageSize = pageSizes[static_cast<size_t>(page)];
            // The sizes are divisors just below, so zero has to be stopped here.
            if (pageSize.x <= 0 || pageSize.y <= 0) {
                error = "page " + pages[static_cast<size_t>(page)] + " has no size in pageSizes";
                return false;
            }
            // For example, x 512 and width 256 on a page 1024 wide give 0.5 and 0.25.
            picture.uv = {x / pageSize.x, y / pageSize.y, w / pageSize.x, h / pageSize.y};
            picture.sizePixels = {w, h};
            // Picture::Frame divides by these counts, so a zero or negative one is raised to 1.
            picture.columns = std::max(1, p.value("columns", 1));
            picture.rows = std::max(1, p.value("rows", 1));
            pictures.emplace(name, picture);
        }
        clips.clear();
        clipIds.clear();
        const nlohmann::json clipTable = manifest.value("clips", nlohmann::json::object());
        for (const auto& [name, c] : clipTable.items()) {
            Clip clip;
            // The id is taken before the push, so it is always index + 1. The JSON object is
            // walked in key order, so a new name can shift the ids after it: an id holds for one
            // parse, a name for longer.
            clip.id = static_cast<ClipId>(clips.size() + 1);
            clip.file = c.at("file").get<std::string>();
            clip.seconds = c.at("seconds").get<double>();
            clipIds.emplace(name, clip.id);
            clips.push_back(std::move(clip));
        }
        const auto fonts = manifest.value("fonts", nlohmann::json::object());
        displayFont = fonts.value("display", "");
        bodyFont = fonts.value("body", "");
    } catch (const nlohmann::json::exception& e) {
        // A required key that is absent, or a value of the wrong type, ends up here, with the
        // tables filled up to that point.
        error = std::string("the asset manifest is malformed: ") + e.what();
        return false;
    }
    return true;
}

const Picture* Assets::FindPicture(std::string_view name) const {
    auto it = pictures.find(name);
    return it == pictures.end() ? nullptr : &it->second;
}

const Picture& Assets::GetPicture(std::string_view name) const {
    // Static, because the caller gets a reference that must outlive this call.
    static const Picture white;
    if (const Picture* p = FindPicture(name)) return *p;
    spdlog::error("No picture named \"{}\" in the assets", name);
    return white;
}

const Clip* Assets::FindClip(std::string_view name) const {
    auto it = clipIds.find(name);
    return it == clipIds.end() ? nullptr : &clips[it->second - 1];
}

const Clip* Assets::FindClip(ClipId id) const {
    return id >= 1 && id <= clips.size() ? &clips[id - 1] : nullptr;
}

std::vector<std::string> Assets::PictureNames() const {
    std::vector<std::string> names;
    names.reserve(pictures.size());
    for (const auto& [name, picture] : pictures) names.push_back(name);
    // The hash map has no dependable order; sorting gives the same list each time.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
