#include "host/BakedAssets.h"

namespace host {

bool LoadBakedAssets(FolderResources& resources, engine::Assets& assets, TtfFonts& fonts, std::string& error) {
    if (!assets.Load(resources, error)) {
        error += " (looked in " + resources.Root().string() + ")";
        return false;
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
