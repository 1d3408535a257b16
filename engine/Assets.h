#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Math.h"
#include "engine/Platform.h"

namespace engine {

/// A named picture inside a page; a sprite sheet when it has more than one column or row.
struct Picture {
    TextureId page = kWhiteTexture;
    Rect uv{0, 0, 1, 1};  // the whole picture, in page coordinates
    Vec2 sizePixels;      // of the whole picture
    int columns = 1;
    int rows = 1;

    /// The page coordinates of one cell of the sheet, frames counted left to right from the top row.
    Rect Frame(int column, int row) const {
        float w = uv.width / static_cast<float>(columns);
        float h = uv.height / static_cast<float>(rows);
        return {uv.x + w * static_cast<float>(column), uv.y + h * static_cast<float>(row), w, h};
    }
    /// Maps a texture offset and scale (v counted from the bottom, as materials do) into page coordinates.
    Rect Window(Vec2 offset, Vec2 scale) const {
        return {uv.x + offset.x * uv.width, uv.y + (1 - offset.y - scale.y) * uv.height, scale.x * uv.width,
                scale.y * uv.height};
    }
};

struct Clip {
    ClipId id = 0;
    std::string file;
    double seconds = 0;
};

/// The table of baked pictures, sounds and fonts, read from assets/manifest.json.
/// A name that is not there is reported by name; it never silently draws nothing.
class Assets {
public:
    /// Reads the manifest; on failure returns false and says why in `error`.
    bool Load(IResources& resources, std::string& error);
    /// Parses manifest text directly (tests, tools).
    bool Parse(std::string_view manifestJson, std::string& error);

    const Picture* FindPicture(std::string_view name) const;
    /// The picture, or the white texel with a logged error naming what was asked for.
    const Picture& GetPicture(std::string_view name) const;
    const Clip* FindClip(std::string_view name) const;
    const Clip* FindClip(ClipId id) const;

    const std::vector<std::string>& Pages() const { return pages; }
    const std::vector<Clip>& Clips() const { return clips; }
    const std::string& FontFile(FontFace face) const { return face == FontFace::Display ? displayFont : bodyFont; }
    std::vector<std::string> PictureNames() const;

private:
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<std::string> pages;
    std::unordered_map<std::string, Picture, StringHash, std::equal_to<>> pictures;
    std::vector<Clip> clips;  // ClipId = index + 1
    std::unordered_map<std::string, ClipId, StringHash, std::equal_to<>> clipIds;
    std::string displayFont;
    std::string bodyFont;
};

}  // namespace engine
