#include "host/BakedAssets.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace host {

bool LoadBakedAssets(FolderResources& resources, engine::Assets& assets, TtfFonts& fonts, std::string& error) {
    if (!assets.Load(resources, error)) {
        error += " (looked in " + resources.Root().string() + ")";
        return false;
    }
    // Every file the manifest names is there, so that a bad bake stops the game at start with one message
    // rather than going quiet or blank later.
    std::vector<std::string> files = assets.Pages();
    for (const engine::Clip& clip : assets.Clips()) files.push_back(clip.file);
    for (const std::string& file : files) {
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(resources.Root() / file, ignored)) {
            error = "the asset manifest names " + file + ", which is missing from " + resources.Root().string();
            return false;
        }
    }
    const std::string& display = assets.FontFile(engine::FontFace::Display);
    const std::string& body = assets.FontFile(engine::FontFace::Body);
    if (display.empty() || body.empty()) {
        error = "the asset manifest names no display or body font";
        return false;
    }
    return fonts.Open((resources.Root() / display).string(), (resources.Root() / body).string(), error);
}

}  // namespace host
