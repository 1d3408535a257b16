/*
 * Keeps preference values in encrypted form by running short texts through AES and Base64.
 * SecurePlayerPrefs gets its one Encryption from Cipher(), so SetString and GetString share a key
 * and IV. If those settings texts change, values stored earlier no longer decrypt as they were
 * written.
 */
#include "kit/analytics/Encryption.h"

#include <algorithm>

#include "engine/Engine.h"
#include "kit/QuillmereSettings.h"

namespace Kelvora::Quillmere::Analytics {

// Counts bytes, not letters: Fit("abcdef", 4) gives "abcd", and Fit("ab", 4) gives "ab" and two
// spaces.
std::string Encryption::Fit(std::string_view text, std::size_t size) {
    std::string fitted{text.substr(0, size)};
    fitted.resize(size, ' ');
    return fitted;
}

Encryption::Encryption(std::string_view keyText, std::string_view ivText) {
    // Fitting to the array's own size lets the copies below fill it exactly, with no overrun and
    // no byte left unset.
    std::string key = Fit(keyText, provider.key.size());
    std::string iv = Fit(ivText, provider.iv.size());
    std::copy(key.begin(), key.end(), provider.key.begin());
    std::copy(iv.begin(), iv.end(), provider.iv.begin());
}

std::optional<std::string> Encryption::Encrypt(std::string_view plainText) const {
    if (plainText.empty()) return std::string();
    std::optional<std::string> cipher = engine::AesEncrypt(provider, plainText);
    if (!cipher) return std::nullopt;
    return engine::Base64Encode(*cipher);
}

std::optional<std::string> Encryption::Decrypt(std::string_view input) const {
    if (input.empty()) return std::string();
    // Undoes the steps of Encrypt in reverse order: Base64 first, then the cipher.
    std::optional<std::string> cipher = engine::Base64Decode(input);
    if (!cipher) return std::nullopt;
    return engine::AesDecrypt(provider, *cipher);
}

namespace {

/// The cipher of the build's texts, made on first use.
struct Encryptor {
    Encryption encryption{Setting::QuillmereSettings::CipherKeyText(), Setting::QuillmereSettings::CipherIvText()};
};

const Encryption& Cipher() {
    return engine::Engine::Current().Service<Encryptor>().encryption;
}

}  // namespace

std::string SecurePlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string stored = engine::Engine::Current().Prefs().GetString(key, "");
    // Encrypt turns "" into "", so a stored empty value looks like a missing key and also reads
    // back as the default.
    if (stored.empty()) return std::string(defaultValue);
    std::optional<std::string> plain = Cipher().Decrypt(stored);
    return plain ? *plain : std::string(defaultValue);
}

void SecurePlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (std::optional<std::string> cipher = Cipher().Encrypt(value)) {
        engine::Engine::Current().Prefs().SetString(key, std::move(*cipher));
    }
}

void SecurePlayerPrefs::Save() {
    engine::Engine::Current().Prefs().Save();
}

}  // namespace Kelvora::Quillmere::Analytics
