#pragma once

#include <string>

#include "engine/Assets.h"
#include "host/FolderResources.h"
#include "host/TtfFonts.h"

namespace host {

/// Reads the manifest of the baked assets in `resources` and opens its two fonts; false says what is missing.
bool LoadBakedAssets(FolderResources& resources, engine::Assets& assets, TtfFonts& fonts, std::string& error);

}  // namespace host
