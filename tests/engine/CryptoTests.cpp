/*
 * Checks AES-CBC, Base64 and GUID making against known answers, round trips and malformed input.
 * The AES cases share one key and initialisation vector, built anew from hex on each call, so a
 * test may alter its copy without touching the others. Failure is expected as an empty optional,
 * not as an exception.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/Crypto.h"

namespace engine {
namespace {

std::string FromHex(std::string_view hex) {
    std::string bytes;
    // A last odd digit is skipped, since each pass needs two: "abc" gives the single byte 0xab.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    }
    return bytes;
}

/// The CBC-AES256 example of NIST SP 800-38A, appendix F.2.5.
AesKey NistKey() {
    AesKey key;
    std::string k = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    std::string iv = FromHex("000102030405060708090a0b0c0d0e0f");
    std::copy(k.begin(), k.end(), key.key.begin());
    std::copy(iv.begin(), iv.end(), key.iv.begin());
    return key;
}

const std::string kNistPlain = FromHex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const std::string kNistCipher = FromHex(
    "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
    "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");

TEST(Aes, MatchesTheNistVectorAndPadsAWholeBlock) {
    std::optional<std::string> cipher = AesEncrypt(NistKey(), kNistPlain);
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), kNistPlain.size() + 16);  // PKCS7 adds a full block to whole blocks
    EXPECT_EQ(cipher->substr(0, kNistCipher.size()), kNistCipher);
    EXPECT_EQ(AesDecrypt(NistKey(), *cipher), kNistPlain);
}

TEST(Aes, RoundTripsEveryLengthAroundABlock) {
    for (std::size_t length = 0; length <= 33; ++length) {
        std::string plain(length, static_cast<char>('a' + length % 26));
        std::optional<std::string> cipher = AesEncrypt(NistKey(), plain);
        ASSERT_TRUE(cipher);
        // Padding is added at every length: 15 bytes take one block of 16, 16 bytes take 32, and
        // 33 take 48.
        EXPECT_EQ(cipher->size(), (length / 16 + 1) * 16);
        EXPECT_EQ(AesDecrypt(NistKey(), *cipher), plain) << length;
    }
}

TEST(Aes, DecryptFailsCleanly) {
    std::string cipher = *AesEncrypt(NistKey(), "configuration");
    EXPECT_FALSE(AesDecrypt(NistKey(), ""));
    EXPECT_FALSE(AesDecrypt(NistKey(), cipher.substr(0, 15)));
    EXPECT_FALSE(AesDecrypt(NistKey(), cipher + "x"));

    std::string badPadding = cipher;
    // The 13 characters fit one block, so the changed byte scrambles all of it on decryption. Key
    // and vector are fixed, so the outcome is the same on every run.
    badPadding[badPadding.size() - 1] ^= 0x55;  // the padding lives in the last block
    EXPECT_FALSE(AesDecrypt(NistKey(), badPadding));

    AesKey otherKey = NistKey();
    otherKey.key[0] ^= 1;
    // A wrong key yields noise that can by chance end in valid padding, so only the text is
    // compared; failure is not demanded.
    EXPECT_NE(AesDecrypt(otherKey, cipher), std::optional<std::string>("configuration"));
}

TEST(Base64, MatchesRfc4648Vectors) {
    const std::pair<std::string_view, std::string_view> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : vectors) {
        EXPECT_EQ(Base64Encode(plain), encoded);
        EXPECT_EQ(Base64Decode(encoded), std::string(plain));
    }
    std::string everyByte;
    for (int i = 0; i < 256; ++i) everyByte += static_cast<char>(i);
    EXPECT_EQ(Base64Decode(Base64Encode(everyByte)), everyByte);
}

TEST(Base64, BadInputFails) {
    // Missing, surplus or misplaced padding, foreign characters, white space and text after the
    // padding must each be refused, not skipped over.
    for (std::string_view text :
         {"Zg", "Zg=", "Z===", "Zm9v!", "Zm9v\n", " Zm9v", "=Zm9", "Zm=v", "Zg==Zg==", "Zm9-"}) {
        EXPECT_FALSE(Base64Decode(text)) << text;
    }
}

TEST(Guid, IsARandomVersion4InLowerCase) {
    const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        std::string guid = NewGuid();
        EXPECT_TRUE(std::regex_match(guid, shape)) << guid;
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 50u);

    std::array<std::uint8_t, 16> ones;
    // With all bits set, the ones FormatGuid overwrites show: the version digit turns from f to 4,
    // and the variant's top two bits become 10, so f becomes b.
    ones.fill(0xFF);
    EXPECT_EQ(FormatGuid(ones), "ffffffff-ffff-4fff-bfff-ffffffffffff");
}

}  // namespace
}  // namespace engine
