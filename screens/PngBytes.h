#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Menu {

/// The bytes of a PNG file holding `rgba` (straight alpha, rows from the top), stored without compression: a
/// picture made at run time goes straight to the host's decoder, which only needs to read it.
std::string PngBytes(std::span<const std::uint8_t> rgba, int width, int height);

}  // namespace Menu
