/*
 * Wraps OpenSSL for AES, Base64 and random GUIDs, reporting failure as an empty optional.
 * Encryption and decryption share one routine, RunAes, and differ by a flag and a length check.
 * The Base64 decoder validates the text itself before calling the library, and NewGuid leaves the
 * version bits and layout to FormatGuid.
 */
#include "engine/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <random>

namespace engine {

namespace {

constexpr std::size_t kAesBlockBytes = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::optional<std::string> RunAes(const AesKey& key, std::string_view input, bool encrypt) {
    // The smart pointer frees the context on each way out, including the early returns.
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.key.data(), key.iv.data(),
                                      encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Padding adds 1 to 16 bytes, so one spare block is enough: 5 bytes become 16, and 16 become
    // 32.
    std::string output(input.size() + kAesBlockBytes, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int finalWritten = 0;
    // Update may hold back the last block, so Final writes on from where it stopped. When
    // decrypting, Final is also where bad padding shows.
    if (EVP_CipherUpdate(context.get(), out, &written, Bytes(input), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1) {
        return std::nullopt;
    }
    output.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(finalWritten));
    return output;
}

}  // namespace

std::optional<std::string> AesEncrypt(const AesKey& key, std::string_view plain) {
    return RunAes(key, plain, true);
}

std::optional<std::string> AesDecrypt(const AesKey& key, std::string_view cipher) {
    // Even an empty plain text encrypts to one full block of padding, so no valid cipher text is
    // empty.
    if (cipher.empty() || cipher.size() % kAesBlockBytes != 0) return std::nullopt;
    return RunAes(key, cipher, false);
}

std::string Base64Encode(std::string_view bytes) {
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');  // EVP_EncodeBlock adds a terminator
    int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), Bytes(bytes), static_cast<int>(bytes.size()));
    // The length returned leaves out the terminator, which is cut off here: 5 bytes need a buffer
    // of 9 and give 8 characters.
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    // EVP_DecodeBlock skips surrounding white space and reports padding as zero bytes, so the shape is
    // checked here and the padding taken off afterwards.
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool inAlphabet =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        // An equals sign may stand only in the last two places, and once one is seen nothing else
        // may follow: "QQ==" passes, "QQ=A" does not.
        if (c == '=' && i + 2 >= text.size()) {
            ++padding;
        } else if (!inAlphabet || padding > 0) {
            return std::nullopt;
        }
    }
    if (text.empty()) return std::string();
    std::string bytes(text.size() / 4 * 3, '\0');
    int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()), Bytes(text), static_cast<int>(text.size()));
    if (length < 0) return std::nullopt;
    // "TWE=" decodes to 3 bytes with one sign of padding, leaving the 2 bytes of "Ma".
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return bytes;
}

std::string NewGuid() {
    std::array<std::uint8_t, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        // OpenSSL seeds itself from the kernel; this fails only on a broken system, where the standard
        // library's device is the next best source.
        std::random_device device;
        for (auto& byte : bytes) byte = static_cast<std::uint8_t>(device());
    }
    return FormatGuid(bytes);
}

std::string FormatGuid(std::array<std::uint8_t, 16> bytes) {
    // The upper half is overwritten and the lower kept: 0xFF becomes 0x4F.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    // Only the top two bits are fixed, so this byte's first digit is 8, 9, a or b.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // the RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before these bytes split the 32 digits into groups of 8, 4, 4, 4 and 12, which
        // makes the 36 characters reserved.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace engine
