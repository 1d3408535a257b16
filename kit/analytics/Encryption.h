#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Crypto.h"

namespace Kelvora::Quillmere::Analytics {

/// A small string cipher: AES-256-CBC with PKCS7 padding under one key and one IV, in Base64.
class Encryption {
public:
    /// Each text is cut or padded with spaces to 32 (key) and 16 (IV) characters; its bytes are the key.
    Encryption(std::string_view keyText, std::string_view ivText);

    /// The Base64 of the cipher bytes of the text's UTF-8; "" for "". Empty only if the library fails.
    std::optional<std::string> Encrypt(std::string_view plainText) const;
    /// The inverse; "" for "". Empty for bad Base64, a wrong key or bad padding.
    std::optional<std::string> Decrypt(std::string_view input) const;

    /// A text fitted to `size` characters.
    static std::string Fit(std::string_view text, std::size_t size);

private:
    engine::AesKey provider;
};

/// Stored preferences whose values are encrypted; every failure ends quietly in the caller's default.
class SecurePlayerPrefs {
public:
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    /// Stores the encrypted value; no save. On failure the earlier value stays.
    static void SetString(std::string_view key, std::string_view value);
    static void Save();
};

}  // namespace Kelvora::Quillmere::Analytics
