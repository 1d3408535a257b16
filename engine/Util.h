#pragma once

#include <cstdint>

namespace engine {

/// Font sizes of immediate-mode GUI text by size class and by how tall the screen is, so that messages,
/// banners and lists scale with it.
class Util {
public:
    enum class FontSizeMode : std::uint8_t { Tiny, Small, Medium, Big, Bigger };
    enum class ResolutionCategoryModes : std::uint8_t { Small, Medium, Large, ExtraLarge };

    /// Pixels for a size class on this screen. The screen is classified on the first call of a run and
    /// not again.
    static int getFontSize(FontSizeMode size);
    /// Classifies the GUI's screen by its height.
    static void setResolutionMode();
    /// The height class found for this run (Small until the first classification).
    static ResolutionCategoryModes ResolutionMode();

    static ResolutionCategoryModes ClassifyHeight(float heightPixels);
    static int FontSize(FontSizeMode size, ResolutionCategoryModes category);
};

}  // namespace engine
