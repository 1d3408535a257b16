/*
 * Exercises file storage, the choice of data folder, the instance lock and the system clock
 * against the real file system and real time. The file tests share one fixture, whose folder name
 * carries the process id and the test name, so that tests running side by side keep apart. A test
 * builds its object on that folder, acts through it, then looks at the disk directly to confirm
 * what the object reported.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/Preferences.h"
#include "host/DataFolder.h"
#include "host/DiskStorage.h"
#include "host/InstanceLock.h"
#include "host/SystemClock.h"

namespace host {
namespace {

namespace fs = std::filesystem;

/// A fresh folder under the system's temporary folder, removed afterwards.
struct TemporaryFolder : testing::Test {
    // current_test_info() is null outside a running test; gtest constructs the fixture within one,
    // so it can be dereferenced here.
    fs::path root = fs::temp_directory_path() / ("tumblegrove-test-" + std::to_string(::getpid()) + "-" +
                                                 testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        // Clears what an interrupted run with the same process id may have left, which would upset
        // the checks for absent files.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
};

using DiskStorageTest = TemporaryFolder;
using DataFolderTest = TemporaryFolder;
using InstanceLockTest = TemporaryFolder;

TEST_F(DiskStorageTest, DoesEachStepOnRealFiles) {
    DiskStorage storage(root);
    EXPECT_FALSE(storage.Read("a.txt"));
    EXPECT_FALSE(storage.Exists("a.txt"));
    EXPECT_FALSE(storage.Sync("a.txt"));
    // The explicit length 7 keeps the zero byte and what follows; without it the string would end
    // at "one".
    ASSERT_TRUE(storage.Write("a.txt", std::string("one\0two", 7)));
    // Gives the rename below an existing target to replace.
    ASSERT_TRUE(storage.Write("b.txt", "old"));
    EXPECT_TRUE(storage.Sync("a.txt"));
    EXPECT_TRUE(storage.Rename("a.txt", "b.txt"));
    EXPECT_TRUE(storage.SyncFolder());
    EXPECT_FALSE(storage.Exists("a.txt"));
    EXPECT_EQ(storage.Read("b.txt"), std::string("one\0two", 7));
    ASSERT_TRUE(storage.Write("b.txt", "x"));  // truncates
    EXPECT_EQ(storage.Read("b.txt"), "x");
    EXPECT_TRUE(storage.Remove("b.txt"));
    EXPECT_TRUE(storage.Remove("b.txt"));  // already gone is done
    EXPECT_FALSE(storage.Rename("b.txt", "c.txt"));
}

TEST_F(DiskStorageTest, RefusesNamesThatLeaveTheFolder) {
    // With the storage one level down, "../escape" would land in root, where the test can look for
    // it and TearDown removes it.
    fs::create_directories(root / "inner");
    DiskStorage storage(root / "inner");
    ASSERT_TRUE(storage.Write("good", "x"));
    const std::string_view names[] = {"", ".", "..", "../escape", "/tmp/escape", "a/b", std::string_view("a\0b", 3)};
    for (std::string_view name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(storage.Write(name, "x"));
        EXPECT_FALSE(storage.Read(name));
        EXPECT_FALSE(storage.Rename("good", name));
        EXPECT_FALSE(storage.Remove(name));
    }
    EXPECT_FALSE(fs::exists(root / "escape"));
    // Still here after the refused renames, so none of them moved its source.
    EXPECT_TRUE(fs::exists(root / "inner" / "good"));
}

TEST_F(DiskStorageTest, CarriesPreferencesAcrossARestart) {
    DiskStorage storage(root);
    {
        engine::Preferences prefs(storage);
        prefs.SetInt("levels", 12);
        ASSERT_TRUE(prefs.Save());
        prefs.SetInt("levels", 13);
        ASSERT_TRUE(prefs.Save());
    }
    // A second object has only the files to read from, so 13 must come from the later save.
    EXPECT_EQ(engine::Preferences(storage).GetInt("levels"), 13);
    EXPECT_TRUE(fs::exists(root / "prefs.last-good.json"));
    EXPECT_FALSE(fs::exists(root / "prefs.json.tmp"));
}

TEST_F(DataFolderTest, FollowsTheOptionThenXdgThenHome) {
    struct Case {
        std::string option;
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    // The cases hold bare pointers into these strings, so they must outlive the loop.
    std::string xdg = (root / "xdg").string();
    std::string home = (root / "home").string();
    const Case cases[] = {
        {(root / "given").string(), xdg.c_str(), home.c_str(), root / "given"},
        {"", xdg.c_str(), home.c_str(), root / "xdg" / "tumblegrove"},
        {"", "relative/xdg", home.c_str(), root / "home" / ".local" / "share" / "tumblegrove"},
        {"", nullptr, home.c_str(), root / "home" / ".local" / "share" / "tumblegrove"},
    };
    for (const Case& c : cases) {
        // The last two cases resolve to the same folder, so the fourth also covers one that
        // already exists.
        DataFolder folder = ResolveDataFolder(c.option, c.xdg, c.home);
        ASSERT_TRUE(folder.Ok()) << folder.error;
        EXPECT_EQ(folder.path, c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
        EXPECT_TRUE(fs::is_empty(c.expected));  // the write test leaves nothing behind
    }
    EXPECT_FALSE(ResolveDataFolder("", nullptr, nullptr).Ok());
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsAClearError) {
    // A plain file in the middle of the path makes creating the folder fail whatever the user's
    // permissions.
    std::ofstream(root / "file") << "x";
    DataFolder folder = ResolveDataFolder((root / "file" / "data").string(), nullptr, nullptr);
    EXPECT_FALSE(folder.Ok());
    EXPECT_NE(folder.error.find((root / "file" / "data").string()), std::string::npos) << folder.error;
}

TEST_F(InstanceLockTest, ASecondCopyOnTheSameFolderIsTurnedAway) {
    {
        InstanceLock first(root);
        ASSERT_EQ(first.GetOutcome(), InstanceLock::Outcome::Held) << first.Message();
        InstanceLock second(root);
        EXPECT_EQ(second.GetOutcome(), InstanceLock::Outcome::TakenByAnother);
        EXPECT_NE(second.Message().find("already running"), std::string::npos);
    }
    // Both locks above are gone at the brace, so the folder can be held again.
    InstanceLock afterwards(root);
    EXPECT_EQ(afterwards.GetOutcome(), InstanceLock::Outcome::Held);
    EXPECT_EQ(InstanceLock(root / "missing").GetOutcome(), InstanceLock::Outcome::Failed);
}

TEST(SystemClock, CountsFromItsStartAndKnowsTheCalendar) {
    SystemClock clock;
    double first = clock.RealSeconds();
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 1);
    EXPECT_LE(first, clock.RealSeconds());
    EXPECT_GT(clock.UnixMilliseconds(), 1'600'000'000'000);  // after September 2020
    // Local times reach at most 14 hours from UTC, which is 840 minutes.
    EXPECT_LE(std::abs(clock.LocalOffsetMinutes()), 14 * 60);
}

}  // namespace
}  // namespace host
