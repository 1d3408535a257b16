#include <gtest/gtest.h>

#include "kit/device/Device.h"
#include "tests/kit/KitTestSupport.h"

namespace {

using Kelvora::Quillmere::Device::DeviceManager;
using Kelvora::Quillmere::Device::IDevice;
using Kelvora::Quillmere::Device::Platforms;
using kit_testing::KitGame;

// The time at which KitGame's clock starts. The install times are stored as decimal strings of
// seconds, hence the to_string in the comparisons.
constexpr std::int64_t kStartSeconds = 1'700'000'000;

TEST(Device, InstallBookkeepingIsWrittenOnFirstLaunchAndOnUpdatesOnly) {
    KitGame game;
    game.Start();
    DeviceManager::Device();
    engine::Preferences* prefs = &game.engine->Prefs();
    EXPECT_EQ(prefs->GetString("last_version"), "1.0.0");
    EXPECT_EQ(prefs->GetString("first_install_time"), std::to_string(kStartSeconds));
    EXPECT_EQ(prefs->GetString("last_update_time"), std::to_string(kStartSeconds));

    game.clock.unixMilliseconds += 3600'000;  // the same version an hour later
    game.Start();
    DeviceManager::Device();
    // Fetched anew after each Start, because the preferences are reached through the engine of the
    // current launch.
    prefs = &game.engine->Prefs();
    EXPECT_EQ(prefs->GetString("last_update_time"), std::to_string(kStartSeconds));

    game.facts.applicationVersion = "1.1.0";
    game.facts.platform = engine::PlatformKind::Other;  // the plain device reads the stored times
    game.clock.unixMilliseconds += 3600'000;
    game.Start();
    IDevice& updated = DeviceManager::Device();
    // Two hours were added in two steps of 3600 seconds, so the update time is 1'700'007'200. The
    // install time stays at the first launch.
    EXPECT_EQ(updated.LastUpdateTime(), kStartSeconds + 7200);
    EXPECT_EQ(updated.FirstInstallTime(), kStartSeconds);
    EXPECT_EQ(game.engine->Prefs().GetString("last_version"), "1.1.0");
}

TEST(Device, TheInstallIdSurvivesRestartsUntilItIsDeleted) {
    KitGame game;
    game.Start();
    std::string id = DeviceManager::Device().Id();
    // 32 lower-case hexadecimal digits and four hyphens make 36 characters, with the first hyphen
    // after eight digits.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(id[8], '-');
    for (char c : id) EXPECT_TRUE(c == '-' || std::isdigit(c) || (c >= 'a' && c <= 'f')) << id;

    game.Start();
    EXPECT_EQ(DeviceManager::Device().Id(), id);

    game.engine->Prefs().DeleteKey("install_id");
    // Saves the deletion before the relaunch, so that the next launch finds no id and makes a new
    // one.
    game.engine->Prefs().Save();
    game.Start();
    std::string renewed = DeviceManager::Device().Id();
    EXPECT_NE(renewed, id);
    EXPECT_EQ(game.engine->Prefs().GetString("install_id"), renewed);
}

TEST(Device, ScreenWidthAndHeightAreCrossedAsTheServerExpects) {
    KitGame game;
    game.Start();
    // The long side of the upright screen is reported as the width and the short side as the
    // height.
    EXPECT_EQ(DeviceManager::Device().ScreenWidth(), 2340);
    EXPECT_EQ(DeviceManager::Device().ScreenHeight(), 1080);
}

TEST(Device, APlainDeviceNamesTheCultureProcessorAndGraphicsTheMachineGives) {
    KitGame game;
    game.facts.platform = engine::PlatformKind::Other;
    game.facts.systemLanguage = "German";
    game.facts.cultureName = "de-DE";
    game.facts.processorType = "Sample CPU 3000";
    game.facts.graphicsDeviceName = "Sample GPU";
    game.facts.graphicsMemoryMegabytes = 3072;
    game.Start();
    EXPECT_EQ(DeviceManager::Device().Locale(), "de-DE") << "the culture, not the language's English name";
    EXPECT_EQ(DeviceManager::Device().Cpu(), "Sample CPU 3000");
    EXPECT_EQ(DeviceManager::Device().Gpu(), "Sample GPU");
    EXPECT_EQ(DeviceManager::Device().GpuMemory(), 3072);
}

TEST(Device, TheClassFollowsThePlatformAndTheStore) {
    struct Case {
        engine::PlatformKind platform;
        int store;
        Platforms expected;
        bool ready;
    };
    // On Android the store number picks the class: 0, 1 and 2 have their own, while 7 gives
    // Unknown, which is not ready. On Windows, store 0 does not lead to GooglePlay.
    for (Case c : {Case{engine::PlatformKind::Android, 0, Platforms::GooglePlay, true},
                   Case{engine::PlatformKind::Android, 1, Platforms::Amazon, true},
                   Case{engine::PlatformKind::Android, 2, Platforms::Huawei, true},
                   Case{engine::PlatformKind::Android, 7, Platforms::Unknown, false},
                   Case{engine::PlatformKind::Windows, 0, Platforms::Unknown, false}}) {
        KitGame game(c.platform);
        // Goes in before Start, since the store number comes from these settings and decides which
        // device is made.
        game.resources.files["data/Quillmere.json"] = kit_testing::KitSettingsJson(c.store);
        game.Start();
        IDevice& device = DeviceManager::Device();
        EXPECT_EQ(device.Platform(), c.expected) << "store " << c.store;
        EXPECT_EQ(device.IsReady(), c.ready) << "store " << c.store;
        // A second call returns the same object, so callers may hold on to the reference during a
        // launch.
        EXPECT_EQ(&DeviceManager::Device(), &device);
    }
}

TEST(Device, OnlyAnEditorRunNamesItsInstallMode) {
    for (auto [platform, mode] :
         {std::pair{engine::PlatformKind::Editor, "Editor"}, std::pair{engine::PlatformKind::Windows, "Unknown"},
          std::pair{engine::PlatformKind::Other, "Unknown"}}) {
        KitGame game(platform);
        game.Start();
        EXPECT_EQ(DeviceManager::Device().InstallMode(), mode);
        EXPECT_EQ(DeviceManager::Device().InstallerName(), "");
        EXPECT_EQ(DeviceManager::Device().SandboxType(), 0);
    }
}

TEST(Device, StoreReviewsOpenTheStoresOwnAddresses) {
    KitGame amazon;
    amazon.resources.files["data/Quillmere.json"] = kit_testing::KitSettingsJson(1);
    amazon.Start();
    // Each review is opened before the next game starts, because Device() takes no game and
    // answers for the one started last. The two shells keep separate records, so both can be
    // compared at the end.
    DeviceManager::Device().OpenAppReview();
    KitGame huawei;
    huawei.resources.files["data/Quillmere.json"] = kit_testing::KitSettingsJson(2);
    huawei.Start();
    DeviceManager::Device().OpenAppReview();
    EXPECT_EQ(amazon.shell.opened, std::vector<std::string>{"amzn://apps/android?p=org.tumblegrove.test"});
    EXPECT_EQ(huawei.shell.opened, std::vector<std::string>{"appmarket://details?id=org.tumblegrove.test"});
}

TEST(Device, TheInstallReferrerIsAskedForOnceAndAnEmptyAnswerStays) {
    KitGame game;
    game.Start();
    EXPECT_EQ(DeviceManager::Device().InstallReferrer(), "");
    // The key's presence is what tells an empty answer from a question never asked; the value
    // alone would be empty in both cases.
    EXPECT_TRUE(game.engine->Prefs().HasKey("install_referrer"));
    game.Start();
    EXPECT_EQ(DeviceManager::Device().InstallReferrer(), "");
}

TEST(Device, TheIphoneIsReadyWhenTheAdvertisingIdArrivesOnTheMainThread) {
    KitGame game(engine::PlatformKind::IPhone);
    game.standIns->advertisingId.script.delaySeconds = 0.05;
    game.Start();
    IDevice& device = DeviceManager::Device();
    EXPECT_FALSE(device.IsReady());
    // Real time passes here without an engine step. The answer is due after 50 ms, so at 150 ms it
    // has arrived but cannot be seen until RunUntil steps the main thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_FALSE(device.IsReady()) << "the answer waits for the main thread";
    ASSERT_TRUE(game.RunUntil([&] { return device.IsReady(); }));
    EXPECT_TRUE(device.LimitedTrackingEnabled());
    EXPECT_EQ(device.Brand(), "Apple");
}

TEST(Device, TheNotificationChannelIsRegisteredOnce) {
    KitGame game;
    game.Start();
    IDevice& device = DeviceManager::Device();
    // Making the device cancels notifications once, before anything is scheduled here, so the two
    // added below stay pending.
    int cancelledAtStart = game.standIns->notifications.cancelCount;
    EXPECT_EQ(cancelledAtStart, 1);
    // The last three arguments are hours, minutes and seconds from now. The second call's 1, 2, 3
    // gives 3600 + 120 + 3 = 3723 seconds, the 3'723'000 milliseconds expected below.
    device.ScheduleNotification("Title", "Body", 0, 0, 10);
    device.ScheduleNotification("Title", "Body", 1, 2, 3);
    // Two notifications were scheduled, yet one channel exists: the second call reuses it.
    ASSERT_EQ(game.standIns->notifications.channels.size(), 1u);
    EXPECT_EQ(game.standIns->notifications.channels[0].id, "channel_id");
    EXPECT_EQ(game.standIns->notifications.channels[0].importance, 3);
    ASSERT_EQ(game.standIns->notifications.pending.size(), 2u);
    std::int64_t now = game.clock.UnixMilliseconds();
    EXPECT_EQ(game.standIns->notifications.pending[0].fireTimeLocalMilliseconds, now + 10'000);
    EXPECT_EQ(game.standIns->notifications.pending[1].fireTimeLocalMilliseconds, now + 3'723'000);
}

}  // namespace
