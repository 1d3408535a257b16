#include "host/PictureHeader.h"

#include <SDL2/SDL_image.h>

#include <cstdint>
#include <string>

namespace host {

namespace {

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::optional<PictureHeader> Sized(PictureFormat format, std::uint32_t width, std::uint32_t height) {
    // A PNG side may reach 2^31 - 1; anything past int is refused rather than wrapped.
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return std::nullopt;
    return PictureHeader{format, static_cast<int>(width), static_cast<int>(height)};
}

// The first chunk must be IHDR: width and height, four bytes each, big-endian.
std::optional<PictureHeader> ReadPng(std::string_view bytes) {
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    return Sized(PictureFormat::Png, BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4));
}

bool IsStartOfFrame(unsigned char marker) {
    // C0 to CF, less DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments from the start of image to the first start of frame, which holds the size.
std::optional<PictureHeader> ReadJpeg(std::string_view bytes) {
    std::size_t at = 2;
    while (true) {
        if (at >= bytes.size() || static_cast<unsigned char>(bytes[at]) != 0xFF) return std::nullopt;
        while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xFF) ++at;  // fill bytes
        if (at >= bytes.size()) return std::nullopt;
        auto marker = static_cast<unsigned char>(bytes[at++]);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length follows
        // The image data or its end, met before any frame: no size to be had.
        if (marker == 0xDA || marker == 0xD9 || marker == 0xD8) return std::nullopt;
        if (at + 2 > bytes.size()) return std::nullopt;
        std::uint32_t length = BigEndian(bytes, at, 2);
        if (length < 2) return std::nullopt;
        if (IsStartOfFrame(marker)) {
            // Length, precision, height, width.
            if (length < 7 || at + 7 > bytes.size()) return std::nullopt;
            return Sized(PictureFormat::Jpeg, BigEndian(bytes, at + 5, 2), BigEndian(bytes, at + 3, 2));
        }
        at += length;
    }
}

}  // namespace

std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes) {
    if (bytes.starts_with(kPngSignature)) return ReadPng(bytes);
    if (bytes.starts_with("\xFF\xD8")) return ReadJpeg(bytes);
    return std::nullopt;
}

std::optional<PictureHeader> DecodablePictureHeader(std::string_view bytes) {
    std::optional<PictureHeader> header = ReadPictureHeader(bytes);
    if (!header || header->width > kMaxDecodedPictureSide || header->height > kMaxDecodedPictureSide) {
        return std::nullopt;
    }
    return header;
}

SDL_Surface* DecodePicture(std::string_view bytes) {
    // The size is read from the header first: a small file may claim a picture of gigabytes.
    std::optional<PictureHeader> header = DecodablePictureHeader(bytes);
    if (!header) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Decoded as the format the header was read as, so that no other decoder takes the bytes.
    const char* type = header->format == PictureFormat::Png ? "PNG" : "JPG";
    SDL_Surface* decoded = stream != nullptr ? IMG_LoadTyped_RW(stream, 1, type) : nullptr;
    if (decoded != nullptr && (decoded->w != header->width || decoded->h != header->height)) {
        SDL_FreeSurface(decoded);
        return nullptr;
    }
    return decoded;
}

}  // namespace host
