/*
 * Checks how a screen height picks a size class, and how that class and a text size together pick
 * a font size.
 */
#include <gtest/gtest.h>

#include "engine/TestPlatform.h"
#include "engine/Util.h"

using engine::Util;
using Mode = Util::ResolutionCategoryModes;
using Size = Util::FontSizeMode;

TEST(FontSizes, HeightClassesStartAtTheirLowerBound) {
    // Heights come in pairs around each bound: 799 is still Small and 800 already Medium.
    const std::pair<float, Mode> rows[] = {{799, Mode::Small}, {800, Mode::Medium}, {959, Mode::Medium},
                                           {960, Mode::Large}, {1279, Mode::Large}, {1280, Mode::ExtraLarge}};
    for (auto [height, mode] : rows) EXPECT_EQ(Util::ClassifyHeight(height), mode) << height;
}

TEST(FontSizes, TableCornersAndValuesBeyondBiggerUseTheBiggerRow) {
    EXPECT_EQ(Util::FontSize(Size::Tiny, Mode::Small), 10);
    EXPECT_EQ(Util::FontSize(Size::Bigger, Mode::ExtraLarge), 48);
    EXPECT_EQ(Util::FontSize(Size::Big, Mode::Medium), 20);
    EXPECT_EQ(Util::FontSize(static_cast<Size>(9), Mode::Large), 46);
}

TEST(FontSizes, TheLogicalScreenIsClassifiedOnFirstUse) {
    testing_support::TestGame game;
    // Must be read before getFontSize, because that call does the classifying and changes the
    // mode.
    EXPECT_EQ(Util::ResolutionMode(), Mode::Small);
    EXPECT_EQ(Util::getFontSize(Size::Medium), 36);
    EXPECT_EQ(Util::ResolutionMode(), Mode::ExtraLarge);
}
