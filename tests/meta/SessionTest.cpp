/*
 * Checks how the session counters live through launches, pauses and quits on a simulated device.
 * Counters are changed in the running session, written to the preferences when focus is lost, and
 * brought to disk by a save or by the quit, from which the next launch reads them. One counter
 * object stays in charge; a second one destroys itself.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "levels/LevelFactory.h"
#include "levels/LevelsTestSupport.h"
#include "levels/Loading.h"
#include "meta/SessionManager.h"

using meta::SessionManager;

namespace {

engine::InputEvents Focus(engine::InputEvent::Type type) {
    engine::InputEvent event;
    event.type = type;
    return {event};
}

/// One launch as the start-up scene makes it: the progress loaded, the free-ruby timer and the counters
/// placed (in either order, as scene data may have them).
SessionManager& Launch(levels_test::Device& device, bool loadingFirst = true) {
    engine::Engine& engine = device.Launch();
    engine.Service<levels::LevelFactory>().LoadGameData();
    engine::Object& services = engine.Objects().Create("services");
    // Both services act on the quit, and the order of adding them decides which hears it first;
    // the counters must reach the disk either way.
    if (loadingFirst) services.Add<levels::Loading>();
    SessionManager& session = services.Add<SessionManager>();
    if (!loadingFirst) services.Add<levels::Loading>();
    return session;
}

}  // namespace

TEST(SessionCounters, EachLaunchIsCountedOnceTheLastOneSaved) {
    levels_test::Device device;
    SessionManager& first = Launch(device);
    EXPECT_EQ(first.Sessions, 1);
    EXPECT_EQ(first.GamePlays, 0);
    EXPECT_EQ(first.LastLevelFails, 0);
    EXPECT_EQ(SessionManager::current(), &first);
    first.GamePlays = 3;
    // Sixty frames are one second of play, which becomes the next launch's TotalSessionLength
    // while its own SessionLength starts at 0.
    device.Steps(60);
    EXPECT_NEAR(first.SessionLength, 1, 1e-4);
    device.Quit();

    SessionManager& second = Launch(device);
    EXPECT_EQ(second.Sessions, 2);
    EXPECT_EQ(second.GamePlays, 3);
    EXPECT_NEAR(second.TotalSessionLength, 1, 1e-4);
    EXPECT_EQ(second.SessionLength, 0);
}

TEST(SessionCounters, TheQuitSaveCarriesTheCountersWhicheverHearsTheQuitFirst) {
    for (bool loadingFirst : {true, false}) {
        levels_test::Device device;
        SessionManager& session = Launch(device, loadingFirst);
        session.LastLevelFails = 6;
        device.Steps(2);
        device.Quit();
        EXPECT_EQ(device.OnDisk().GetInt("LastLevelFails"), 6) << (loadingFirst ? "timer first" : "counters first");
        EXPECT_EQ(device.OnDisk().GetInt("Sessions"), 1);
    }
}

TEST(SessionCounters, APauseWritesThemAndALaterSaveCarriesThemToDisk) {
    levels_test::Device device;
    SessionManager& session = Launch(device);
    session.LastLevelFails = 2;
    device.Steps(1, Focus(engine::InputEvent::Type::FocusLost));
    engine::Preferences& prefs = device.engine->Prefs();
    EXPECT_EQ(prefs.GetInt("LastLevelFails"), 2);
    EXPECT_FALSE(device.OnDisk().HasKey("LastLevelFails")) << "written, not saved";
    // The 5 stays in the object, since gaining focus writes nothing; the save below therefore
    // carries the 2 written at the pause.
    session.LastLevelFails = 5;
    device.Steps(1, Focus(engine::InputEvent::Type::FocusGained));
    EXPECT_EQ(prefs.GetInt("LastLevelFails"), 2) << "resuming writes nothing";
    levels::LevelFactory::Get().SaveData();  // a ruby spent, say
    EXPECT_EQ(device.OnDisk().GetInt("LastLevelFails"), 2);
}

TEST(SessionCounters, ALaterCopyDestroysItself) {
    levels_test::Device device;
    SessionManager& first = Launch(device);
    engine::Object& copy = device.engine->Objects().Create("copy");
    copy.Add<SessionManager>();
    EXPECT_TRUE(copy.IsDestroyed());
    EXPECT_EQ(SessionManager::current(), &first);
    EXPECT_EQ(first.Sessions, 1) << "the copy counted no launch";
    // Two frames later, the copy's removal must not have cleared the current session either.
    device.Steps(2);
    EXPECT_EQ(SessionManager::current(), &first);
}
