/*
 * Wraps raw RGBA rows in the least a PNG decoder accepts: signature, header chunk, one data chunk
 * and end chunk. PngBytes first builds the filtered rows, packs them into an uncompressed zlib
 * stream, and then lets PutChunk frame each part with its length and CRC. Numbers in the chunks
 * and the closing checksum are written high byte first.
 */
#include "screens/PngBytes.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace Menu {

namespace {

std::uint32_t Crc(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xffffffffu;
    for (const char b : bytes) c = table[(c ^ static_cast<std::uint8_t>(b)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

void PutBigEndian(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

// The length counts the data alone, but the CRC covers the type and the data, so crcFrom is taken
// after the length is written.
void PutChunk(std::string& out, std::string_view type, std::string_view data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t crcFrom = out.size();
    out.append(type);
    out.append(data);
    PutBigEndian(out, Crc(std::string_view(out).substr(crcFrom)));
}

}  // namespace

// `rgba` must hold at least width * height * 4 bytes, as the rows are copied without a check.
std::string PngBytes(std::span<const std::uint8_t> rgba, int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Each row begins with its filter, none.
    std::string raw;
    raw.reserve((row + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const auto* from = rgba.data() + static_cast<std::size_t>(y) * row;
        raw.append(reinterpret_cast<const char*>(from), row);
    }
    // A zlib stream of stored blocks, then the Adler-32 of what they hold.
    constexpr std::size_t kBlock = 65535;
    std::string zlib{'\x78', '\x01'};
    zlib.reserve(raw.size() + raw.size() / kBlock * 5 + 16);
    // A stored block's length field has 16 bits, hence the split: 100 by 200 pixels give 401 * 200
    // = 80200 bytes, in blocks of 65535 and 14665. The `at == 0` test lets an empty picture still
    // write one final block, which the stream needs.
    for (std::size_t at = 0; at < raw.size() || at == 0; at += kBlock) {
        const std::size_t length = std::min(kBlock, raw.size() - at);
        const bool last = at + length >= raw.size();
        zlib.push_back(last ? '\x01' : '\x00');
        const auto n = static_cast<std::uint16_t>(length);
        zlib.push_back(static_cast<char>(n & 0xff));
        zlib.push_back(static_cast<char>(n >> 8));
        // The length follows again with its bits inverted, low byte first like the length itself;
        // decoders compare the two.
        zlib.push_back(static_cast<char>(~n & 0xff));
        zlib.push_back(static_cast<char>((~n >> 8) & 0xff));
        zlib.append(raw, at, length);
        if (last) break;
    }
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char c : raw) {
        a = (a + static_cast<std::uint8_t>(c)) % 65521;
        b = (b + a) % 65521;
    }
    PutBigEndian(zlib, (b << 16) | a);

    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header.append({'\x08', '\x06', '\x00', '\x00', '\x00'});  // 8 bits a channel, RGBA, no interlace
    std::string out("\x89PNG\r\n\x1a\n", 8);
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", zlib);
    PutChunk(out, "IEND", {});
    return out;
}

}  // namespace Menu
