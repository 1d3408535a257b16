#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "ScreenFixture.h"
#include "app/KitWiring.h"
#include "board/GameManager.h"
#include "host/CurlWebClient.h"
#include "host/StandIns/AdStandIns.h"
#include "kit/ads/AdManager.h"
#include "kit/ads/FormatManagers.h"
#include "screens/GuiObjectives.h"

namespace screens_test {

/// The game as a player runs it: the stand-ins for the kit's SDKs, the local kit server on loopback (its
/// waterfall uses every network and format) and a real web client. The sample ads answer on the calling
/// thread, so that a test decides when an ad is earned or closed.
class AdScreenTest : public ScreenTest {
protected:
    ~AdScreenTest() override {
        host.reset();  // the engine goes before the wiring whose stand-ins it calls
        kit.reset();
        std::error_code ignored;
        std::filesystem::remove_all(serverFolder, ignored);
    }

    void LaunchWithAds(host::AdScript script = {}) {
        host.reset();
        kit = std::make_unique<app::KitWiring>();
        storage.Restart();
        host::HeadlessOptions options;
        options.storage = &storage;
        options.web = &web;
        host.emplace(options);
        std::string error;
        ASSERT_TRUE(host->Start(error)) << error;
        std::filesystem::create_directories(serverFolder);
        ASSERT_TRUE(kit->Start(Engine(), "", serverFolder, error)) << error;
        script.onCallingThread = true;
        Ads().defaults = script;
    }

    /// The play scene of `level`, with the progress of a player whose furthest level it is; the sample ads
    /// answer as `script` says from the start, networks that load by themselves included.
    void OpenLevelWithAds(int level, host::AdScript script = {}) {
        LaunchWithAds(script);
        // As in the game, the ad manager has long been up by the time a level opens.
        ASSERT_TRUE(AdsReady());
        Progress().LoadGameData();
        Progress().lastUnlockedLevel = level;
        Progress().CurrentLevel = level;
        std::string error;
        ASSERT_TRUE(app::OpenScene(Engine(), "LevelGame", error)) << error;
        host->Step();
    }

    /// Opens level `n` over the progress as it stands, presses play on its objectives and waits for the board;
    /// null when it did not get there.
    board::GameManager* StartPlaying(int n) {
        Progress().CurrentLevel = n;
        std::string error;
        if (!app::OpenScene(Engine(), "LevelGame", error)) return nullptr;
        return PlayPastObjectives();
    }

    /// Waits until the ad manager has walked the waterfall; the server answers in real time.
    bool AdsReady() {
        Kelvora::Quillmere::Ads::AdManager::Instance();
        return RunUntilInRealTime([] { return Kelvora::Quillmere::Ads::AdManager::Instance().IsReady(); }, 60);
    }

    /// As RunUntil, giving the loopback server a moment between frames.
    bool RunUntilInRealTime(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            host->Step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }

    host::SampleAdSource& Ads() { return *kit->AdSource(); }

    host::CurlWebClient web;
    std::unique_ptr<app::KitWiring> kit;
    std::filesystem::path serverFolder =
        std::filesystem::temp_directory_path() /
        ("tumblegrove-ads-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         std::to_string(reinterpret_cast<std::uintptr_t>(this)));
};

}  // namespace screens_test
