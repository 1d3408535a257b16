#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "app/Scenes.h"
#include "board/GameManager.h"
#include "engine/MemoryStorage.h"
#include "engine/Preferences.h"
#include "host/Headless.h"
#include "levels/LevelFactory.h"
#include "screens/GuiHints.h"
#include "screens/GuiObjectives.h"

namespace screens_test {

using engine::InputEvent;
using engine::Vec2;

inline InputEvent Pointer(InputEvent::Type type, Vec2 position) {
    InputEvent e;
    e.type = type;
    e.position = position;
    return e;
}

inline InputEvent KeyEvent(InputEvent::Type type, engine::Key key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
}

/// The game on the baked assets without a window, over a data folder that outlives a restart.
class ScreenTest : public testing::Test {
protected:
    /// A new process over the same data folder.
    void Launch(engine::PlatformKind platform = engine::PlatformKind::Android) {
        host.reset();
        storage.Restart();
        host::HeadlessOptions options;
        options.storage = &storage;
        options.platform = platform;
        options.windowWidth = windowWidth;
        options.windowHeight = windowHeight;
        if (!assetsFolder.empty()) options.assetsFolder = assetsFolder;
        host.emplace(options);
        std::string error;
        ASSERT_TRUE(host->Start(error)) << error;
    }
    void StartGame() {
        std::string error;
        ASSERT_TRUE(app::StartGame(Engine(), {}, error)) << error;
        host->Step();
    }
    /// Opens one scene with no start-up, over progress loaded from the data folder.
    void Open(std::string_view scene) {
        levels::LevelFactory::Get().LoadGameData();
        std::string error;
        ASSERT_TRUE(app::OpenScene(Engine(), scene, error)) << error;
        host->Step();
    }

    engine::Engine& Engine() { return host->Engine(); }
    std::string Scene() { return Engine().Objects().ActiveSceneName(); }
    levels::LevelFactory& Progress() { return levels::LevelFactory::Get(); }

    void Click(Vec2 at) {
        host->Step({Pointer(InputEvent::Type::PointerDown, at)});
        host->Step({Pointer(InputEvent::Type::PointerUp, at)});
    }
    /// The key goes down in one frame and up in the next.
    void Press(engine::Key key) {
        host->Step({KeyEvent(InputEvent::Type::KeyDown, key)});
        host->Step({KeyEvent(InputEvent::Type::KeyUp, key)});
    }
    void Wait(double seconds) { host->Run(static_cast<int>(seconds * 60) + 1); }
    /// Steps until `done` holds, at most `seconds` of game time; whether it held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            host->Step();
        }
        return done();
    }
    /// Steps until a stand-in's answer, given on a thread of its own, has come through: wall time bounds the
    /// wait, since a loaded machine may run that thread only after many quick frames.
    bool RunUntilAnswered(const std::function<bool()>& done, double wallSeconds = 10) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            host->Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    bool ReachScene(std::string_view name, double seconds = 30) {
        return RunUntil([&] { return Scene() == name; }, seconds);
    }
    /// In a play scene just opened: presses play on the objectives once they have settled, closes the level's
    /// hint when it has one, and waits for the board to take moves; null when it does not get there.
    board::GameManager* PlayPastObjectives() {
        auto objectives = [&] { return Engine().Objects().FindWithTag(Menu::GuiObjectives::kTag); };
        if (!RunUntil([&] { return objectives() != nullptr; }, 2)) return nullptr;
        Wait(1.1);
        if (auto* dialog = objectives() ? objectives()->Get<Menu::GuiObjectives>() : nullptr) dialog->PlayClicked();
        board::GameManager* manager = board::GameManager::getInstance();
        const bool ready = RunUntil(
            [&] {
                engine::Object* open = objectives();
                if (auto* hint = open ? open->Get<Menu::GuiHints>() : nullptr) hint->Close();
                return manager != nullptr && manager->GameStatus == board::GameManager::Status::Ready;
            },
            5);
        return ready ? manager : nullptr;
    }

    engine::MemoryStorage storage;
    /// The baked assets beside the program unless a test names another folder.
    std::filesystem::path assetsFolder;
    /// The window's drawable pixels, as the game is told them.
    int windowWidth = engine::kLogicalWidth;
    int windowHeight = engine::kLogicalHeight;
    std::optional<host::HeadlessHost> host;
};

}  // namespace screens_test
