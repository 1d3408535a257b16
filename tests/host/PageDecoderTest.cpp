/*
 * Decodes four page files through PageDecoder, two good and two bad, and checks both ways of
 * getting a page: blocking in Wait, or queueing with Request and polling TakeFinished. Either way
 * the page is handed over to the caller, after which the decoder no longer holds it. A page that
 * fails to decode still arrives, with an error in place of its surface.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "TestAssets.h"
#include "host/PageDecoder.h"

namespace {

using host::DecodedPage;
using host::PageDecoder;

// Page 0 is white | clear, page 1 red | green (see TestAssets); page 2 is not there, page 3 is not a picture.
class PageDecoderTest : public ::testing::Test {
protected:
    PageDecoderTest() : assets("page-decoder") { std::ofstream(assets.root / "pages/3.png") << "not a picture"; }
    PageDecoder Decoder() const {
        return PageDecoder(assets.root, {"pages/0.png", "pages/1.png", "pages/2.png", "pages/3.png"}, 2);
    }
    testing_assets::TestAssets assets;
};

TEST_F(PageDecoderTest, APageIsPremultipliedWithItsWholeMipChain) {
    PageDecoder decoder = Decoder();
    std::unique_ptr<DecodedPage> page = decoder.Wait(0);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->surface, nullptr) << page->error;
    ASSERT_EQ(page->surface->w, 4);
    ASSERT_EQ(page->surface->h, 2);
    // Four bytes a pixel: row[0] and row[3] are red and alpha of the first, white pixel, row[8]
    // and row[11] those of the third, where the clear half begins.
    const auto* row = static_cast<const std::uint8_t*>(page->surface->pixels);
    EXPECT_EQ(row[0], 255);
    EXPECT_EQ(row[3], 255);
    EXPECT_EQ(row[8], 0) << "clear pixels keep no colour once premultiplied";
    EXPECT_EQ(row[11], 0);
    // 4 x 2, then 2 x 1 and 1 x 1: the half-clear page averages to half-transparent white.
    ASSERT_EQ(page->smaller.size(), 2U);
    EXPECT_EQ(page->smaller[0].width, 2);
    EXPECT_EQ(page->smaller[0].height, 1);
    EXPECT_EQ(page->smaller[1].width, 1);
    EXPECT_EQ(page->smaller[1].height, 1);
    // Half the texels are 255 and half 0, an average of 127.5, so rounding either way passes.
    // Colour falls along with alpha because it is premultiplied.
    EXPECT_NEAR(page->smaller[1].rgba[0], 128, 1);
    EXPECT_NEAR(page->smaller[1].rgba[3], 128, 1);
}

TEST_F(PageDecoderTest, AMissingOrBrokenPageSaysWhyAndHasNoPixels) {
    PageDecoder decoder = Decoder();
    for (std::size_t index : {2U, 3U}) {
        std::unique_ptr<DecodedPage> page = decoder.Wait(index);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->surface, nullptr) << "page " << index;
        EXPECT_FALSE(page->error.empty()) << "page " << index;
    }
    // An index past the four names gives no page at all, unlike a listed page that fails, which
    // gives one carrying its error.
    EXPECT_EQ(decoder.Wait(9), nullptr) << "no such page";
}

TEST_F(PageDecoderTest, PagesAskedForAheadArriveOnceAndCanBeAskedForAgain) {
    PageDecoder decoder = Decoder();
    decoder.Request(0);
    decoder.Request(1);
    decoder.Request(1, true);  // already queued: not decoded twice
    std::vector<std::size_t> arrived;
    // The deadline turns a page that never arrives into a failed comparison below instead of a
    // test that hangs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (arrived.size() < 2 && std::chrono::steady_clock::now() < deadline) {
        for (auto& [index, page] : decoder.TakeFinished()) {
            ASSERT_NE(page->surface, nullptr) << page->error;
            arrived.push_back(index);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Pages may finish in either order, so they are sorted first; a second decode of page 1 taken
    // in the loop would show up as an extra 1.
    std::sort(arrived.begin(), arrived.end());
    EXPECT_EQ(arrived, (std::vector<std::size_t>{0, 1}));
    EXPECT_FALSE(decoder.Pending(0));
    EXPECT_TRUE(decoder.TakeFinished().empty());

    // Taken pages are gone from the decoder: asking again decodes again.
    decoder.Request(1);
    // Wait also takes the page it returns, which is why nothing is pending for it afterwards.
    std::unique_ptr<DecodedPage> again = decoder.Wait(1);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->surface, nullptr);
    EXPECT_FALSE(decoder.Pending(1));
}

}  // namespace
