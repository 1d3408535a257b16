#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Ciphers and encodings over OpenSSL. Bytes travel in std::string; nothing here throws.
namespace engine {

/// A key and initialisation vector for AES-256 in CBC mode.
struct AesKey {
    std::array<std::uint8_t, 32> key{};
    std::array<std::uint8_t, 16> iv{};
};

/// AES-256-CBC with PKCS7 padding. Empty only if the library fails.
std::optional<std::string> AesEncrypt(const AesKey& key, std::string_view plain);
/// The inverse of AesEncrypt; empty for a length that is no whole number of blocks, bad padding (which is
/// also what a wrong key usually gives) or a library failure.
std::optional<std::string> AesDecrypt(const AesKey& key, std::string_view cipher);

/// Base64 with the standard alphabet and padding.
std::string Base64Encode(std::string_view bytes);
/// Strict: empty for characters outside the alphabet, white space, missing or misplaced padding.
std::optional<std::string> Base64Decode(std::string_view text);

/// A random (version 4) GUID as 36 lower-case characters, e.g. "3f2504e0-4f89-41d3-9a0c-0305e82c3301".
/// It comes from the system's entropy, not the game's seed, since it names an install.
std::string NewGuid();
/// The text form of 16 bytes as a version 4 GUID (the version and variant bits are set here).
std::string FormatGuid(std::array<std::uint8_t, 16> bytes);

}  // namespace engine
