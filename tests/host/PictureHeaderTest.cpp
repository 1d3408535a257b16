/*
 * Builds PNG and JPEG headers byte by byte and checks which ones DecodablePictureHeader accepts
 * and what size it reads from them. The headers carry no picture data, so the size has to come
 * from the header alone. A last test passes a real encoded PNG through ReadPictureHeader and
 * DecodePicture, then enlarges the size it claims and expects no surface.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "host/PictureHeader.h"
#include "tests/host/TestAssets.h"

namespace host {
namespace {

// Starts at the highest of the `bytes` bytes and shifts down by eight: 640 in four bytes is 00 00
// 02 80. Higher bits that do not fit are dropped.
std::string BigEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift & 0xFF);
    return out;
}

/// The signature and IHDR chunk of a PNG, with no picture data after them.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    // The signature, chunk length and chunk name fill 16 bytes, so the width lies at 16 to 19 and
    // the height at 20 to 23. Strings holding zero bytes are given their length, or they would end
    // at the first zero. The checksum is left as zeros.
    return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13, 4) + "IHDR" + BigEndian(width, 4) +
           BigEndian(height, 4) + std::string("\x08\x06\0\0\0", 5) + BigEndian(0, 4);
}

/// A JPEG's start of image, an APP0 segment to step over, then a baseline start of frame.
std::string JpegHeader(std::uint32_t width, std::uint32_t height) {
    // Segment lengths count their own two bytes: 16 is 2 + 14, and 11 is 2 + 1 + 2 + 2 + 4. The
    // extra FF before C0 is a fill byte the reader must skip, and the height comes before the
    // width.
    return std::string("\xFF\xD8\xFF\xE0", 4) + BigEndian(16, 2) + std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14) +
           std::string("\xFF\xFF\xC0", 3) + BigEndian(11, 2) + "\x08" + BigEndian(height, 2) + BigEndian(width, 2) +
           std::string("\x01\x01\x11\x00", 4);
}

TEST(PictureHeader, ReadsTheSizeFromThePngOrJpegHeaderAndRefusesTheRest) {
    struct Case {
        const char* name;
        std::string bytes;
        bool decodable;
        int width = 0;
        int height = 0;
    };
    std::string png = PngHeader(640, 480);
    // The refusals sit right at the limits: 2049 is one over the cap of 2048, 0x80000000 is one
    // more than a 32-bit int holds, 23 bytes lack the last byte of the PNG height, and 26 bytes
    // end just before the JPEG height.
    for (const auto& [name, bytes, decodable, width, height] : {
             Case{"png", png, true, 640, 480},
             Case{"png at the cap", PngHeader(2048, 2048), true, 2048, 2048},
             Case{"png of 20000 x 20000", PngHeader(20000, 20000), false},
             Case{"png one row too tall", PngHeader(16, 2049), false},
             Case{"png past int", PngHeader(0x80000000u, 16), false},
             Case{"png of no width", PngHeader(0, 16), false},
             Case{"png cut short", png.substr(0, 23), false},
             Case{"png whose first chunk is not IHDR", png.substr(0, 12) + "IDAT" + png.substr(16), false},
             Case{"jpeg", JpegHeader(300, 200), true, 300, 200},
             Case{"jpeg of 20000 x 20000", JpegHeader(20000, 20000), false},
             Case{"jpeg cut in its frame", JpegHeader(300, 200).substr(0, 26), false},
             Case{"jpeg with no frame before its data", std::string("\xFF\xD8\xFF\xDA\0\2", 6), false},
             Case{"gif", std::string("GIF89a\x10\0\x10\0", 10), false},
             Case{"text", "not a picture", false},
             Case{"nothing", "", false},
         }) {
        auto header = DecodablePictureHeader(bytes);
        ASSERT_EQ(header.has_value(), decodable) << name;
        if (!header) continue;
        EXPECT_EQ(header->width, width) << name;
        EXPECT_EQ(header->height, height) << name;
    }
}

TEST(PictureHeader, ARealPictureDecodesAndAHugeClaimIsRefusedBeforeDecoding) {
    std::string real = testing_assets::TestAssets::EncodedPicture(8, 4, 0xFF00FFFF);
    auto header = ReadPictureHeader(real);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->format, PictureFormat::Png);
    SDL_Surface* decoded = DecodePicture(real);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->w, 8);
    EXPECT_EQ(decoded->h, 4);
    // The decoded surface belongs to the caller.
    SDL_FreeSurface(decoded);

    // The same picture with its header made to claim 20000 x 20000 is refused.
    std::string huge = real;
    // Eight bytes replace eight at the width and height, so everything after them stays in place.
    huge.replace(16, 8, BigEndian(20000, 4) + BigEndian(20000, 4));
    EXPECT_EQ(DecodePicture(huge), nullptr);
}

}  // namespace
}  // namespace host
