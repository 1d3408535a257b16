#pragma once

#include "kit/samples/PagePainter.h"

namespace Menu {

/// The game's look for the kit's test scenes: wooden panels, fat glossy buttons, display text with an outline.
const Kelvora::Quillmere::Samples::PagePainter& WoodPainter();

}  // namespace Menu
