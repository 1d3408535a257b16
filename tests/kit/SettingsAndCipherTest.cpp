/*
 * Covers the kit's settings and the encryption of stored text. The settings tests put a resource
 * file in place, start a game and read the values back through a process-wide instance that is
 * read once per start, so a changed file needs a new start. The cipher tests compare Encryption
 * with fixed OpenSSL results. The last test writes damaged text through the plain preferences and
 * reads it through SecurePlayerPrefs, which must answer with the caller's default.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "kit/QuillmereSettings.h"
#include "kit/analytics/Encryption.h"
#include "tests/kit/KitTestSupport.h"

namespace {

using Kelvora::Quillmere::Analytics::Encryption;
using Kelvora::Quillmere::Analytics::SecurePlayerPrefs;
using Kelvora::Quillmere::Device::AndroidStores;
using Kelvora::Quillmere::Setting::QuillmereSettings;
using kit_testing::KitGame;

TEST(KitSettings, WithoutTheResourceEveryValueIsItsDefaultAndTheEndpointStillAnswers) {
    KitGame game;
    // Emptied before Start, since the settings are read from these files after it.
    game.resources.files.clear();
    game.Start("https://kit.example.com/api/");
    QuillmereSettings& settings = QuillmereSettings::Instance();
    EXPECT_EQ(settings.AppId(), 0);
    EXPECT_EQ(settings.ApiKey(), "");
    EXPECT_FALSE(QuillmereSettings::TestMode());
    EXPECT_EQ(QuillmereSettings::BannerPosition(), QuillmereSettings::BannerPositions::Bottom);
    EXPECT_EQ(QuillmereSettings::AndroidStore(), AndroidStores::GooglePlay);
    EXPECT_FALSE(QuillmereSettings::TestDevices().has_value());
    EXPECT_EQ(QuillmereSettings::ApiEndPoint(), "https://kit.example.com/api/");
    EXPECT_EQ(QuillmereSettings::RequestTimeoutSeconds(), 30);
    // Made from defaults once: a resource that appears later is not read.
    game.resources.files["data/Quillmere.json"] = kit_testing::KitSettingsJson();
    // The same address shows that the settings were not made a second time.
    EXPECT_EQ(&QuillmereSettings::Instance(), &settings);
    EXPECT_EQ(settings.AppId(), 0);
}

TEST(KitSettings, ADamagedResourceGivesTheDefaultsOnce) {
    KitGame game;
    // The text breaks off after a comma. The 3 that comes before the break must not be used
    // either, so the id below is 0.
    game.resources.files["data/Quillmere.json"] = R"({"googleAppId": 3, )";
    game.Start();
    QuillmereSettings& first = QuillmereSettings::Instance();
    EXPECT_EQ(first.AppId(), 0);
    // A failed read is kept like a good one, and the second call returns the same object.
    EXPECT_EQ(&QuillmereSettings::Instance(), &first);
}

TEST(KitSettings, TheStoreChoosesTheIdAndKey) {
    struct Case {
        int store;
        int appId;
        const char* apiKey;
    };
    // Store 5 is not a known one and gets the id and key of store 0.
    for (Case c : {Case{0, 3, "tumblegrove-local-key"}, Case{1, 4, "amazon-key"}, Case{2, 5, "huawei-key"},
                   Case{5, 3, "tumblegrove-local-key"}}) {
        // A new game for each case, because the settings made for one start would otherwise answer
        // for the next store too.
        KitGame game;
        game.resources.files["data/Quillmere.json"] = kit_testing::KitSettingsJson(c.store);
        game.Start();
        EXPECT_EQ(QuillmereSettings::Instance().AppId(), c.appId) << "store " << c.store;
        EXPECT_EQ(QuillmereSettings::Instance().ApiKey(), c.apiKey) << "store " << c.store;
    }
    KitGame amazonWithoutId;
    amazonWithoutId.resources.files["data/Quillmere.json"] = R"({"googleAppId": 9, "androidStore": 1})";
    amazonWithoutId.Start();
    // The id of one store does not stand in for another: with store 1 chosen and its id absent,
    // the answer is 0 and not 9.
    EXPECT_EQ(QuillmereSettings::Instance().AppId(), 0);
    // A setter writes the process-wide settings, which the store choice then reads.
    QuillmereSettings::SetAndroidStore(Kelvora::Quillmere::Device::AndroidStores::Huawei);
    QuillmereSettings::SetHuaweiAppId(12);
    QuillmereSettings::SetHuaweiApiKey("set-key");
    // AppId looks at the chosen store at each call, so the setters show through at once without a
    // new start.
    EXPECT_EQ(QuillmereSettings::Instance().AppId(), 12);
    EXPECT_EQ(QuillmereSettings::Instance().ApiKey(), "set-key");
}

TEST(KitSettings, ThePrivacyPageIsTheBuildsElseTheLocalServersElseThePublishedOne) {
    KitGame game;
    game.Start();
    EXPECT_EQ(QuillmereSettings::PrivacyPageUrl(), "https://tumblegrove.example/privacy");
    QuillmereSettings::UseLaunchPrivacyPage("http://127.0.0.1:4000/privacy");
    EXPECT_EQ(QuillmereSettings::PrivacyPageUrl(), "http://127.0.0.1:4000/privacy");

    std::string settings = kit_testing::KitSettingsJson();
    const std::string build = R"("build": {)";
    // Puts the address in as the first member of the existing build object, so the rest of the
    // resource stays as the other tests use it.
    settings.replace(settings.find(build), build.size(), build + R"("privacyPageUrl": "https://example.org/p", )");
    game.resources.files["data/Quillmere.json"] = settings;
    game.Start();
    // Given again after the restart, so that the build's address is seen to win over a launch page
    // and not merely over the published one.
    QuillmereSettings::UseLaunchPrivacyPage("http://127.0.0.1:4000/privacy");
    EXPECT_EQ(QuillmereSettings::PrivacyPageUrl(), "https://example.org/p");
}

TEST(KitSettings, TheBakedSettingsCarryTheLocalServersKey) {
    std::string error;
    auto settings = QuillmereSettings::Parse(kit_testing::BakedText("data/Quillmere.json"), error);
    ASSERT_TRUE(settings) << error;
    engine::JsonParse server = engine::ParseJson(kit_testing::BakedText("data/kit-server.json"));
    ASSERT_TRUE(server.Ok()) << server.error;
    // Two separate resource files must hold the same key. When one is changed, the other has to
    // follow.
    EXPECT_EQ(settings->ApiKey(), engine::GetString(server.value, "apiKey"));
}

// Made with: printf TEXT | openssl enc -aes-256-cbc -K <hex of the fitted key> -iv <hex of the fitted IV> -base64
TEST(Encryption, AgreesWithOpenSslEnc) {
    // Both texts are longer than the cipher takes. The key has 33 characters and loses its last,
    // and the IV has 21, of which the first 16 are used.
    Encryption cipher("tumblegrove-configuration-cipher!", "tumblegrove-stored-iv");
    struct Vector {
        const char* plain;
        const char* stored;
    };
    // The second text has 17 letters but 19 bytes in UTF-8. Padding brings it to two blocks of 16,
    // and 32 bytes make 44 Base64 characters. Counting letters instead of bytes would go wrong
    // here.
    for (Vector v : {Vector{R"({"settings":{"remove-ads":"no"},"id":7})",
                            "SOqjDz+tboe3Gg57eGQx3II1b9WT0ZjZf5P5gclnii+VfvZx6dDIJj1EnHSK0IZG"},
                     Vector{"Grüße, Obstgarten", "lMhKlCi/EXqSiiiRoqjeeoOstg2OWz/XkFrtL61YHuA="}}) {
        EXPECT_EQ(cipher.Encrypt(v.plain), v.stored);
        EXPECT_EQ(cipher.Decrypt(v.stored), v.plain);
    }
    // Short texts are padded with spaces: key "short" + 27 spaces, IV "iv" + 14 spaces.
    EXPECT_EQ(Encryption("short", "iv").Encrypt("x"), "EvvWexnkG8TerV+tJG+xXQ==");
}

TEST(Encryption, TextsAreFittedToTheCiphersSizes) {
    // Too long a text is cut at its end, a short one is filled up with spaces, and one of the
    // exact size is left alone. Ten characters fitted to 32 get 22 spaces.
    EXPECT_EQ(Encryption::Fit(std::string(40, 'k'), 32), std::string(32, 'k'));
    EXPECT_EQ(Encryption::Fit("0123456789", 32), "0123456789" + std::string(22, ' '));
    EXPECT_EQ(Encryption::Fit(std::string(16, 'v'), 16), std::string(16, 'v'));
}

TEST(SecurePlayerPrefs, EveryFailureReadsAsTheDefault) {
    KitGame game;
    game.Start();
    // The plain store underneath. It shows the text as it was written and lets the test put
    // damaged text in.
    engine::Preferences& prefs = game.engine->Prefs();

    SecurePlayerPrefs::SetString("configuration", "");
    EXPECT_EQ(prefs.GetString("configuration", "absent"), "");
    EXPECT_EQ(SecurePlayerPrefs::GetString("configuration", "default"), "default");

    SecurePlayerPrefs::SetString("configuration", "{}");
    std::string first = prefs.GetString("configuration");
    SecurePlayerPrefs::SetString("configuration", "{}");
    EXPECT_EQ(prefs.GetString("configuration"), first) << "one IV serves every value";
    EXPECT_EQ(SecurePlayerPrefs::GetString("configuration", "default"), "{}");

    // Each text fails at a later stage. The first is not Base64, the second decodes to 3 bytes and
    // so is no whole block, and the third is one full block of 16 bytes that fails in decryption.
    for (const char* damaged : {"not base64!", "AAAA", "SOqjDz+tboe3Gg57eGQx3A=="}) {
        prefs.SetString("configuration", damaged);
        EXPECT_EQ(SecurePlayerPrefs::GetString("configuration", "default"), "default") << damaged;
    }
    // Written under another key: absent.
    prefs.SetString("configuration", *Encryption("another key", "another iv").Encrypt("{}"));
    EXPECT_EQ(SecurePlayerPrefs::GetString("configuration", "default"), "default");
}

}  // namespace
