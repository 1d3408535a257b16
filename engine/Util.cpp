#include "engine/Util.h"

#include "engine/Engine.h"
#include "engine/Gui.h"

namespace engine {

namespace {

/// Lasts for the run, like the screen it describes.
struct ScreenClass {
    Util::ResolutionCategoryModes mode = Util::ResolutionCategoryModes::Small;
    bool resolutionSet = false;
};

// Rows by size class, columns by height class.
constexpr int kFontSizes[5][4] = {
    {10, 12, 20, 28},  // Tiny
    {11, 16, 22, 30},  // Small
    {14, 20, 24, 36},  // Medium
    {16, 20, 30, 44},  // Big
    {18, 24, 46, 48},  // Bigger
};

}  // namespace

Util::ResolutionCategoryModes Util::ClassifyHeight(float heightPixels) {
    if (heightPixels < 800) return ResolutionCategoryModes::Small;
    if (heightPixels < 960) return ResolutionCategoryModes::Medium;
    if (heightPixels < 1280) return ResolutionCategoryModes::Large;
    return ResolutionCategoryModes::ExtraLarge;
}

int Util::FontSize(FontSizeMode size, ResolutionCategoryModes category) {
    auto row = static_cast<std::size_t>(size);
    if (row > static_cast<std::size_t>(FontSizeMode::Bigger)) row = static_cast<std::size_t>(FontSizeMode::Bigger);
    return kFontSizes[row][static_cast<std::size_t>(category)];
}

void Util::setResolutionMode() {
    // The GUI lays text out on the logical screen whatever the window's size, so that is the screen that counts.
    Engine::Current().Service<ScreenClass>().mode = ClassifyHeight(Gui::ScreenHeight());
}

Util::ResolutionCategoryModes Util::ResolutionMode() {
    return Engine::Current().Service<ScreenClass>().mode;
}

int Util::getFontSize(FontSizeMode size) {
    ScreenClass& screen = Engine::Current().Service<ScreenClass>();
    if (!screen.resolutionSet) {
        screen.resolutionSet = true;
        setResolutionMode();
    }
    return FontSize(size, screen.mode);
}

}  // namespace engine
