#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Assets.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/MemoryStorage.h"
#include "engine/Platform.h"
#include "host/FolderResources.h"
#include "host/MixerAudio.h"
#include "host/TtfFonts.h"

namespace host {

/// Real time and the calendar, moved on by hand: a headless run takes no time of its own.
class VirtualClock : public engine::IClock {
public:
    /// 14 November 2023, 22:13:20 UTC: a fixed day, so that runs replay.
    static constexpr std::int64_t kStartUnixMilliseconds = 1'700'000'000'000;

    double RealSeconds() const override { return seconds; }
    std::int64_t UnixMilliseconds() const override {
        return kStartUnixMilliseconds + static_cast<std::int64_t>(seconds * 1000.0);
    }
    int LocalOffsetMinutes() const override { return 0; }
    void Advance(double deltaSeconds) { seconds += deltaSeconds; }

private:
    double seconds = 0;
};

/// No network: every request ends at once with no answer.
class OfflineWebClient : public engine::IWebClient {
public:
    engine::WebRequestId Start(engine::WebRequest request) override;
    std::optional<engine::WebResponse> Poll(engine::WebRequestId id) override;
    void Cancel(engine::WebRequestId id) override;
    bool IsReachable(std::string_view) const override { return false; }

private:
    std::vector<engine::WebRequestId> pending;
    engine::WebRequestId nextId = 1;
};

/// Remembers what the game asked of its surroundings.
class RecordingShell : public engine::IShell {
public:
    void OpenUrl(std::string_view url) override { openedUrls.emplace_back(url); }
    void Quit() override { quitRequested = true; }
    std::vector<std::string> openedUrls;
    bool quitRequested = false;
};

struct HeadlessOptions {
    std::uint64_t seed = 1;
    engine::PlatformKind platform = engine::PlatformKind::Android;
    std::filesystem::path assetsFolder = ProgramAssetsFolder();
    engine::IStorage* storage = nullptr;          // null: an in-memory data folder of its own
    engine::ITextureFactory* textures = nullptr;  // null: pictures are checked and numbered but not kept
    engine::IWebClient* web = nullptr;            // null: offline
    /// The drawable pixels of the window the game is told it is shown in.
    int windowWidth = engine::kLogicalWidth;
    int windowHeight = engine::kLogicalHeight;
    /// Real time added before each step; a test can stall the game with its own Clock().Advance.
    double secondsPerStep = engine::Engine::kStepSeconds;
};

/// The game with no window: scripted input, a virtual clock, silent sound, text measured with the real
/// fonts. Tests, autoplay and snapshot drive the very engine a player gets through it.
class HeadlessHost {
public:
    explicit HeadlessHost(HeadlessOptions options = {});
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    /// Reads the manifest and the fonts; false says what is missing. Start does it when it was not done.
    bool LoadAssets(std::string& error);
    /// Pictures the game makes at run time go to `factory` (a renderer) from Start on.
    void UseTextures(engine::ITextureFactory* factory) { options.textures = factory; }
    /// Makes the engine over the loaded assets; false says what is missing.
    bool Start(std::string& error);

    /// One logic step with `events`; the clock moves on by `secondsPerStep` first.
    void Step(const engine::InputEvents& events = {});
    /// One step for each list of events in turn.
    void Run(const std::vector<engine::InputEvents>& script);
    void Run(int steps);
    /// The picture of the state after the last step.
    const engine::DrawList& Draw();

    engine::Engine& Engine() { return *engine; }
    const engine::Platform& Platform() const { return platform; }
    const engine::Assets& Assets() const { return assets; }
    TtfFonts& Fonts() { return fonts; }
    VirtualClock& Clock() { return clock; }
    RecordingShell& Shell() { return shell; }
    std::int64_t Steps() const { return steps; }

private:
    class CheckingTextureFactory;

    HeadlessOptions options;
    engine::Assets assets;
    FolderResources resources;
    TtfFonts fonts;
    VirtualClock clock;
    engine::MemoryStorage memoryStorage;
    OfflineWebClient offline;
    SilentAudio audio;
    RecordingShell shell;
    std::unique_ptr<CheckingTextureFactory> checkingTextures;
    engine::Platform platform;
    std::unique_ptr<engine::Engine> engine;
    engine::DrawList drawList;
    std::int64_t steps = 0;
    bool assetsLoaded = false;
};

}  // namespace host
