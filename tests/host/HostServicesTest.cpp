/*
 * These tests check the host layer: machine facts, the link check, resources read from a folder,
 * the headless host and the offline web client. The tests share no objects. Those that need game
 * files first build an asset folder through TestAssets under a name of their own and point the
 * host at its root. The headless tests then go through Start, which must succeed before the
 * platform, clock or engine is used.
 */
#include <gtest/gtest.h>

#include "TestAssets.h"
#include "engine/MemoryStorage.h"
#include "host/DesktopShell.h"
#include "host/FolderResources.h"
#include "host/Headless.h"
#include "host/MachineFacts.h"

namespace {

TEST(MachineFacts, LanguageComesFromTheLocale) {
    // Encoding and modifier are cut off before the lookup, and an unknown or empty locale falls
    // back to English, so "xx_YY" and "" give the same answer.
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "German"}, {"pt_BR", "Portuguese"}, {"fr", "French"}, {"en_GB.UTF-8@euro", "English"},
        {"C", "English"},          {"POSIX", "English"},    {"", "English"},  {"xx_YY", "English"},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(host::LanguageOfLocale(locale), language) << locale;
    // Unlike the language, a culture has no fallback: "C", "" and the malformed "en_US;x" give an
    // empty text, while "fr" passes without a region.
    const std::pair<const char*, const char*> cultures[] = {
        {"de_DE.UTF-8", "de-DE"}, {"en_GB.UTF-8@euro", "en-GB"}, {"fr", "fr"}, {"C", ""}, {"POSIX.UTF-8", ""}, {"", ""},
        {"en_US;x", ""},
    };
    for (const auto& [locale, culture] : cultures) EXPECT_EQ(host::CultureOfLocale(locale), culture) << locale;
}

TEST(MachineFacts, TheDeviceIdStaysAcrossRunsAndADamagedOneIsReplaced) {
    engine::MemoryStorage storage;
    engine::DeviceFacts first = host::ReadMachineFacts(storage, engine::PlatformKind::Windows, "1.0");
    EXPECT_EQ(first.uniqueDeviceId.size(), 32u);
    EXPECT_EQ(first.platform, engine::PlatformKind::Windows);
    EXPECT_FALSE(first.deviceModel.empty());
    EXPECT_GT(first.processorCount, 0);
    EXPECT_GT(first.systemMemoryMegabytes, 0);
    // The same storage is read under another platform, so an equal id must come from what the
    // first call stored.
    EXPECT_EQ(host::ReadMachineFacts(storage, engine::PlatformKind::Android, "1.0").uniqueDeviceId,
              first.uniqueDeviceId);
    // No temporary entry may stay behind once the id is stored.
    EXPECT_FALSE(storage.Exists("device-id.tmp"));

    // This text has 10 characters where a whole id has 32, as if a write had been cut short. It
    // must be replaced, not returned.
    storage.Write("device-id", "half a wri");
    std::string replaced = host::ReadMachineFacts(storage, engine::PlatformKind::Android, "1.0").uniqueDeviceId;
    EXPECT_EQ(replaced.size(), 32u);
    EXPECT_NE(replaced, first.uniqueDeviceId);
}

TEST(DesktopShell, HandsOnlyPlainAddressesToTheLinkHandler) {
    EXPECT_TRUE(host::IsSafeUrlArgument("https://example.org/page?a=1&b=$(rm -rf ~)"));  // no shell sees it
    EXPECT_TRUE(host::IsSafeUrlArgument("market://details?id=game"));
    EXPECT_FALSE(host::IsSafeUrlArgument(""));
    // A leading dash could be read as an option by the program that receives the address.
    EXPECT_FALSE(host::IsSafeUrlArgument("--help"));
    EXPECT_FALSE(host::IsSafeUrlArgument("https://example.org/\nsecond line"));
}

TEST(FolderResources, ReadsOnlyInsideItsFolder) {
    testing_assets::TestAssets assets("resources");
    host::FolderResources resources(assets.root);
    EXPECT_TRUE(resources.ReadText("manifest.json").has_value());
    EXPECT_FALSE(resources.ReadText("missing.json").has_value());
    EXPECT_FALSE(resources.ReadText("../etc/passwd").has_value());
    EXPECT_FALSE(resources.ReadText("/etc/passwd").has_value());
}

TEST(HeadlessHost, StepsTheEngineOnAVirtualClock) {
    testing_assets::TestAssets assets("headless");
    host::HeadlessOptions options;
    options.assetsFolder = assets.root;
    host::HeadlessHost headless(options);
    std::string error;
    ASSERT_TRUE(headless.Start(error)) << error;
    // Both ways must lead to one font object, so the addresses are compared, not the contents.
    EXPECT_EQ(headless.Platform().fonts, &headless.Fonts());
    EXPECT_GT(headless.Platform().fonts->Width(engine::FontFace::Body, 30, "text"), 0);

    headless.Run(60);
    // Sixty steps make one second, so a step is 1/60 s. That fraction is not exact in binary,
    // hence the tolerance, yet the millisecond clock must show exactly 1000 more. Steps cut to 16
    // ms would give only 960.
    EXPECT_NEAR(headless.Clock().RealSeconds(), 1.0, 1e-9);
    EXPECT_EQ(headless.Clock().UnixMilliseconds(), host::VirtualClock::kStartUnixMilliseconds + 1000);
    engine::InputEvent quit;
    quit.type = engine::InputEvent::Type::Quit;
    headless.Step({quit});
    EXPECT_TRUE(headless.Engine().QuitRequested());

    int width = 0, height = 0;
    auto picture = headless.Platform().textures->CreateFromEncoded(
        testing_assets::TestAssets::EncodedPicture(3, 5, 0xFFFFFFFF), width, height);
    EXPECT_TRUE(picture.has_value());
    // Packs both sizes into one number: 3 * 10 + 5 = 35, while swapped sides would give 53.
    EXPECT_EQ(width * 10 + height, 35);
    EXPECT_FALSE(headless.Platform().textures->CreateFromEncoded("<html>", width, height).has_value());
}

TEST(HeadlessHost, SaysWhichAssetIsMissing) {
    testing_assets::TestAssets assets("missing");
    host::HeadlessOptions options;
    options.assetsFolder = assets.root;
    std::string error;

    // A clip named by the manifest whose file was never baked, then a page gone from the folder.
    std::ofstream(assets.root / "manifest.json") << R"({
        "pages": ["pages/0.png", "pages/1.png"], "pageSizes": [[4, 2], [4, 2]], "pictures": {},
        "clips": {"pop": {"file": "audio/pop.ogg", "seconds": 0.2}},
        "fonts": {"display": "fonts/Display.ttf", "body": "fonts/Body.ttf"}
    })";
    // The stream that wrote the manifest was a temporary, closed at the end of its statement, so
    // the whole text is on disk before Start reads it.
    EXPECT_FALSE(host::HeadlessHost(options).Start(error));
    EXPECT_NE(error.find("audio/pop.ogg"), std::string::npos) << error;
    // An output stream does not create folders; without this line the clip would silently not be
    // written.
    std::filesystem::create_directories(assets.root / "audio");
    std::ofstream(assets.root / "audio/pop.ogg") << "baked";
    std::filesystem::remove(assets.root / "pages/1.png");
    // Each start uses a new host on the same folder, and each search is for a different name, so
    // the error must follow the latest damage. The clip's bytes are no real sound, yet the message
    // has to name the page.
    EXPECT_FALSE(host::HeadlessHost(options).Start(error));
    EXPECT_NE(error.find("pages/1.png"), std::string::npos) << error;
    // Puts the page back so that the font is the next thing missing. Page 0 can stand in because
    // the manifest gives both pages the same size.
    std::filesystem::copy_file(assets.root / "pages/0.png", assets.root / "pages/1.png");

    std::filesystem::remove(assets.root / "fonts/Body.ttf");
    EXPECT_FALSE(host::HeadlessHost(options).Start(error));
    EXPECT_NE(error.find("Body.ttf"), std::string::npos) << error;

    std::filesystem::remove(assets.root / "manifest.json");
    EXPECT_FALSE(host::HeadlessHost(options).Start(error));
    EXPECT_NE(error.find("manifest"), std::string::npos) << error;
}

TEST(OfflineWebClient, EveryRequestEndsOnceWithNoAnswer) {
    host::OfflineWebClient web;
    engine::WebRequestId id = web.Start({});
    std::optional<engine::WebResponse> response = web.Poll(id);
    // The first poll already holds the failed response and takes it away, so the second finds
    // nothing. The assertion stops the test before an empty optional is read.
    ASSERT_TRUE(response.has_value());
    EXPECT_FALSE(response->transportOk);
    EXPECT_FALSE(web.Poll(id).has_value());
    EXPECT_FALSE(web.IsReachable("http://127.0.0.1/"));
}

}  // namespace
