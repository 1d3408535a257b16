#pragma once

#include <optional>
#include <string_view>

struct SDL_Surface;

namespace host {

/// Pictures from the network are refused above this many pixels a side, before they are decoded.
inline constexpr int kMaxDecodedPictureSide = 2048;

enum class PictureFormat { Png, Jpeg };

struct PictureHeader {
    PictureFormat format;
    int width;
    int height;
};

/// The format and size that PNG or JPEG bytes state in their header, read without decoding a pixel.
/// Empty for any other format, a truncated header or a zero size.
std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes);

/// The header of bytes worth decoding: PNG or JPEG, neither side over `kMaxDecodedPictureSide`.
std::optional<PictureHeader> DecodablePictureHeader(std::string_view bytes);

/// Decodes bytes that pass `DecodablePictureHeader`, as the format they claim, to a surface of the size
/// they claim; null otherwise. The caller frees the surface.
SDL_Surface* DecodePicture(std::string_view bytes);

}  // namespace host
