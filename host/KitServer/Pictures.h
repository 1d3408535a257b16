#pragma once

#include <string>

#include "host/KitServer/Settings.h"

namespace host::kitserver {

/// Draws a promoted game's sample picture as PNG bytes: a square icon or a wide promotional card, in the
/// colours of the game's place in the list, with its title and a plain "Sample" mark. Empty if drawing failed.
std::string DrawSamplePicture(const SamplePicture& picture);

}  // namespace host::kitserver
