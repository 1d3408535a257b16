/*
 * Checks that key-value settings survive restarts, failed storage calls, kills and damaged files.
 * A Preferences object loads from a MemoryStorage when built and writes back on Save, so building
 * a second one over the same storage plays the part of a restarted game. The helpers prepare a
 * known "old" state, save a "new" one and classify what a restart finds. The failure tests then
 * break one storage call, or stop after a number of calls, and accept the old or the new state but
 * never a blend of both.
 */
#include <gtest/gtest.h>

#include "engine/Json.h"
#include "engine/MemoryStorage.h"
#include "engine/Preferences.h"

namespace engine {
namespace {

using Call = MemoryStorage::Call;

// The failure sweep below walks this list, so a storage call of a kind left out of it is not
// tested for failure.
constexpr Call kAllCalls[] = {Call::Read,       Call::Write,  Call::Sync,  Call::Rename,
                              Call::SyncFolder, Call::Remove, Call::Exists};

/// Storage that has been through two saves, so it holds prefs.json and a last good copy, both of state "old".
MemoryStorage SavedTwice() {
    // The first save holds only "older", the second "old" and level 7. A test that damages
    // prefs.json therefore reads "older" from the fallback copy, which tells the two files apart.
    // Each caller gets its own storage, so rounds of a loop do not affect one another.
    MemoryStorage storage;
    Preferences prefs(storage);
    prefs.SetString("state", "older");
    EXPECT_TRUE(prefs.Save());
    prefs.SetString("state", "old");
    prefs.SetInt("level", 7);
    EXPECT_TRUE(prefs.Save());
    return storage;
}

/// Changes the old state into the new one and saves it; returns what Save said.
bool SaveNewState(MemoryStorage& storage) {
    // Replaces one key, removes one and adds one. A save that got only partly through would then
    // show in at least one of the three.
    Preferences prefs(storage);
    prefs.SetString("state", "new");
    prefs.DeleteKey("level");
    prefs.SetFloat("volume", 0.5f);
    return prefs.Save();
}

/// The state a restarted game finds: "old", "new" or something that is neither.
std::string LoadedState(MemoryStorage& storage) {
    Preferences prefs(storage);
    std::string state = prefs.GetString("state");
    // The value of "state" alone is not enough: "new" with level 7 still present falls through
    // both checks and is reported as "mixed or lost: new".
    if (state == "old" && prefs.GetInt("level") == 7 && !prefs.HasKey("volume")) return "old";
    if (state == "new" && !prefs.HasKey("level") && prefs.GetFloat("volume") == 0.5f) return "new";
    return "mixed or lost: " + state;
}

// Gives the kill test its upper bound. That test relies on SaveNewState getting through within
// this many calls, although it changes three keys and this changes one.
int CallsOfCleanSave() {
    MemoryStorage storage = SavedTwice();
    Preferences prefs(storage);
    prefs.SetString("state", "new");
    storage.Restart();
    EXPECT_TRUE(prefs.Save());
    return storage.CallCount();
}

// The inner scope ends the first Preferences, so the values checked afterwards can only have come
// through storage.
TEST(Preferences, ValuesKeepTheirKindAcrossARestart) {
    MemoryStorage storage;
    {
        Preferences prefs(storage);
        prefs.SetInt("ruby", -12);
        prefs.SetFloat("countdown", 0.1f);
        prefs.SetFloat("whole", 2.0f);
        prefs.SetString("name", "Zoë \"the\" ninth");
        prefs.SetString("empty", "");
        ASSERT_TRUE(prefs.Save());
    }
    Preferences prefs(storage);
    EXPECT_EQ(prefs.GetInt("ruby"), -12);
    EXPECT_EQ(prefs.GetFloat("countdown"), 0.1f);
    EXPECT_EQ(prefs.GetFloat("whole"), 2.0f);
    EXPECT_EQ(prefs.GetString("name"), "Zoë \"the\" ninth");
    // Asks for the key, not the value, because an empty string must still count as something
    // stored.
    EXPECT_TRUE(prefs.HasKey("empty"));

    // One flat object whose numbers say what they are.
    JsonParse file = ParseJson(storage.files.at("prefs.json"));
    ASSERT_TRUE(file.Ok());
    EXPECT_TRUE(file.value["ruby"].is_number_integer());
    // A whole float has to be written as a float. Written as plain 2 it would load as an integer,
    // and GetFloat gives the default for an integer.
    EXPECT_TRUE(file.value["whole"].is_number_float());
    // Widened to double, 0.1f would print as 0.10000000149011612. The file must hold the short
    // form, and that must still read back as exactly 0.1f.
    EXPECT_EQ(DumpJson(file.value["countdown"]), "0.1");
}

// Nothing is converted between kinds: integer 3 is not read as a float, text "3" is not parsed,
// and 3.0 is not cut to an integer, although the value would fit in each case.
TEST(Preferences, WrongKindOrMissingKeyGivesTheDefault) {
    MemoryStorage storage;
    Preferences prefs(storage);
    prefs.SetInt("number", 3);
    prefs.SetString("text", "3");
    prefs.SetFloat("real", 3.0f);
    EXPECT_EQ(prefs.GetString("number", "none"), "none");
    EXPECT_EQ(prefs.GetFloat("number", -1), -1);
    EXPECT_EQ(prefs.GetInt("text", -1), -1);
    EXPECT_EQ(prefs.GetInt("real", -1), -1);
    EXPECT_EQ(prefs.GetInt("missing", 42), 42);

    prefs.SetString("number", "now text");  // a key may change its kind
    EXPECT_EQ(prefs.GetString("number"), "now text");
    EXPECT_EQ(prefs.GetInt("number", -1), -1);
}

TEST(Preferences, WritesReachStorageOnlyOnSave) {
    MemoryStorage storage;
    Preferences prefs(storage);
    prefs.SetInt("levels", 5);
    EXPECT_TRUE(storage.files.empty());
    // A temporary Preferences loads afresh, so it sees what is in storage and not what prefs holds
    // in memory.
    EXPECT_FALSE(Preferences(storage).HasKey("levels"));
    ASSERT_TRUE(prefs.Save());
    // DeleteAll follows the same rule as the setters: the stored 5 stays readable until the next
    // Save.
    prefs.DeleteAll();
    EXPECT_EQ(Preferences(storage).GetInt("levels"), 5);
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(Preferences(storage).HasKey("levels"));
}

TEST(Preferences, FloatsWithoutAJsonFormAreRefused) {
    MemoryStorage storage;
    Preferences prefs(storage);
    prefs.SetFloat("volume", 0.25f);
    prefs.SetFloat("volume", std::numeric_limits<float>::infinity());
    prefs.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(storage).GetFloat("volume"), 0.25f);
}

// Whichever single call of a save fails, the save says so truthfully, a restart finds the old or the new
// state, and the next save from the same values succeeds.
TEST(Preferences, ASaveFailedAtAnyStepLeavesOldOrNewState) {
    for (Call kind : kAllCalls) {
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE(testing::Message() << "call kind " << static_cast<int>(kind) << ", occurrence " << n);
            MemoryStorage storage = SavedTwice();
            Preferences prefs(storage);
            prefs.SetString("state", "new");
            prefs.DeleteKey("level");
            prefs.SetFloat("volume", 0.5f);
            // Armed after prefs has loaded, so that loading cannot use up the failure meant for
            // Save.
            storage.FailNth(kind, n);
            bool saved = prefs.Save();
            storage.Restart();
            std::string state = LoadedState(storage);
            if (saved) {
                EXPECT_EQ(state, "new");
            } else {
                // A false result does not promise that nothing changed: the new state may already
                // be in place when a later call fails.
                EXPECT_TRUE(state == "old" || state == "new") << state;
            }

            // The same object still holds the new values in memory, so trying again needs no
            // setter calls.
            EXPECT_TRUE(prefs.Save());
            EXPECT_EQ(LoadedState(storage), "new");
        }
    }
}

// The process dies after each step in turn, with or without losing power: the old or the new state loads,
// and a save after the restart works.
TEST(Preferences, AKillAfterAnyStepLeavesOldOrNewState) {
    const int steps = CallsOfCleanSave();
    // Keeps the sweep from passing for want of steps to interrupt.
    ASSERT_GE(steps, 4);
    for (bool powerLost : {false, true}) {
        // Both ends count: 0 lets no step through, and steps lets the whole save through, after
        // which only the new state is right.
        for (int done = 0; done <= steps; ++done) {
            SCOPED_TRACE(testing::Message() << done << " steps done, power lost " << powerLost);
            MemoryStorage storage = SavedTwice();
            storage.Restart();
            storage.StopAfter(done);
            bool saved = SaveNewState(storage);
            storage.Restart(powerLost);
            std::string state = LoadedState(storage);
            // This holds with power lost as well: once Save has returned true, the new state must
            // survive the loss.
            if (saved || done == steps) {
                EXPECT_EQ(state, "new");
            } else {
                EXPECT_TRUE(state == "old" || state == "new") << state;
            }
            EXPECT_TRUE(SaveNewState(storage));
            EXPECT_EQ(LoadedState(storage), "new");
        }
    }
}

TEST(Preferences, DamagedFileIsSetAsideAndTheLastGoodCopyUsed) {
    // In turn: an empty file, one cut short, roots that are not objects, and values of kinds that
    // cannot be stored. Then come numbers out of range, as 1e300 is above the largest float (about
    // 3.4e38) and 3000000000 above the largest 32-bit int (2147483647). The last nests 10000
    // arrays, which could exhaust the stack of a recursive parser. One bad value condemns the
    // whole file.
    const std::string damaged[] = {
        "",
        "{\"state\": \"new\"",
        "[1, 2]",
        "\"text\"",
        "{\"state\": true}",
        "{\"state\": null}",
        "{\"state\": [1]}",
        "{\"state\": {\"a\": 1}}",
        "{\"state\": 1e300}",
        "{\"state\": 3000000000}",
        std::string(10000, '['),
    };
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes.substr(0, 40));
        MemoryStorage storage = SavedTwice();
        storage.files["prefs.json"] = bytes;
        {
            Preferences prefs(storage);
            EXPECT_EQ(prefs.GetString("state"), "older");
            EXPECT_EQ(storage.files.at("prefs.damaged-1.json"), bytes);
            // The damaged file was moved, not copied, so no prefs.json exists until the next Save.
            EXPECT_FALSE(storage.files.contains("prefs.json"));
            ASSERT_TRUE(prefs.Save());
        }
        EXPECT_EQ(Preferences(storage).GetString("state"), "older");
        EXPECT_EQ(storage.files.at("prefs.damaged-1.json"), bytes);
    }
}

TEST(Preferences, SetAsideFilesAreNeverOverwritten) {
    MemoryStorage storage = SavedTwice();
    storage.files["prefs.json"] = "first damage";
    {
        // Building the object is enough to set the damaged file aside; no getter or Save is
        // needed.
        Preferences prefs(storage);
    }
    storage.files["prefs.json"] = "second damage";
    storage.files["prefs.last-good.json"] = "{\"state\": false}";
    Preferences prefs(storage);
    EXPECT_EQ(storage.files.at("prefs.damaged-1.json"), "first damage");
    // Number 1 is taken, so this load uses 2 for prefs.json and then 3 for the last good copy,
    // which is damaged too.
    EXPECT_EQ(storage.files.at("prefs.damaged-2.json"), "second damage");
    EXPECT_EQ(storage.files.at("prefs.damaged-3.json"), "{\"state\": false}");
    EXPECT_FALSE(prefs.HasKey("state"));  // nothing good was left: a fresh start
}

TEST(Preferences, DamagedFileThatCouldNotBeSetAsideIsNotSavedOver) {
    MemoryStorage storage = SavedTwice();
    storage.files["prefs.json"] = "{broken";
    // Fails the move of the damaged file during loading. The fallback values are still used, and
    // the broken bytes stay under prefs.json.
    storage.FailNth(Call::Rename, 1);
    Preferences prefs(storage);
    EXPECT_EQ(prefs.GetString("state"), "older");
    EXPECT_EQ(storage.files.at("prefs.json"), "{broken");

    prefs.SetString("state", "new");
    ASSERT_TRUE(prefs.Save());
    // The move is made up for by the time Save returns, so the broken bytes are kept and not
    // overwritten.
    EXPECT_EQ(storage.files.at("prefs.damaged-1.json"), "{broken");
    EXPECT_EQ(Preferences(storage).GetString("state"), "new");
}

TEST(Preferences, SavesGoOnWhenSomeoneRemovedTheFile) {
    MemoryStorage storage = SavedTwice();
    Preferences prefs(storage);
    // The file goes after loading, so Save meets a missing prefs.json where this object had found
    // one.
    storage.files.erase("prefs.json");
    prefs.SetString("state", "new");
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(storage).GetString("state"), "new");
}

}  // namespace
}  // namespace engine
