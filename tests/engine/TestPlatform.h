/*
 * Builds an engine for tests out of parts that need no device: a clock moved by hand, files held
 * in a map and an audio output that only takes notes. TestGame owns the parts, hands their
 * addresses to the engine and moves it one frame per Step, while a test changes or reads the parts
 * directly between frames.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace testing_support {

/// A clock whose real time the test moves by hand.
class ManualClock : public engine::IClock {
public:
    double RealSeconds() const override { return seconds; }
    // Follows the same seconds field, so both clocks move together: setting seconds to 0.5 makes
    // this 500 larger.
    std::int64_t UnixMilliseconds() const override { return 1700000000000 + static_cast<std::int64_t>(seconds * 1000); }
    int LocalOffsetMinutes() const override { return 60; }
    double seconds = 0;
};

class MemoryResources : public engine::IResources {
public:
    std::optional<std::string> ReadText(std::string_view path) override {
        auto it = files.find(std::string(path));
        // A missing file gives nullopt, which keeps it apart from a file that is present but
        // empty.
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    std::map<std::string, std::string> files;
};

/// Records what was played; has no sound at all.
class RecordingAudio : public engine::IAudioOut {
public:
    engine::VoiceId Play(engine::ClipId clip, float volume, bool loop) override {
        played.push_back(clip);
        // Counts up before returning, so the first voice is 1 and 0 is never given to a playing
        // voice.
        return ++lastVoice;
    }
    void SetVolume(engine::VoiceId, float) override {}
    void Stop(engine::VoiceId voice) override { stopped.push_back(voice); }
    void PauseAll(bool paused) override { pausedNow = paused; }
    std::vector<engine::ClipId> played;
    std::vector<engine::VoiceId> stopped;
    engine::VoiceId lastVoice = 0;
    bool pausedNow = false;
};

/// One engine over scripted parts, with a manifest holding a picture sheet and a two-second clip.
struct TestGame {
    explicit TestGame(std::uint64_t seed = 1) {
        // The manifest goes in before the engine is built, so it is there if the engine reads it
        // while starting up.
        resources.files["manifest.json"] = R"({
            "pages": ["pages/0.png"], "pageSizes": [[1000, 1000]],
            "pictures": { "sheet": {"page": 0, "x": 0, "y": 0, "width": 500, "height": 500, "columns": 5, "rows": 5} },
            "clips": { "pop": {"file": "audio/pop.ogg", "seconds": 2.0} },
            "fonts": {} })";
        engine::Platform platform;
        platform.seed = seed;
        platform.clock = &clock;
        platform.resources = &resources;
        platform.audio = &audio;
        engine = std::make_unique<engine::Engine>(platform);
    }
    engine::World& World() { return engine->Objects(); }
    void Step(const engine::InputEvents& events = {}) { engine->Step(events); }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine->Step({});
    }

    // The engine holds plain pointers to these three. It is declared after them and so destroyed
    // before them, which keeps the pointers valid for its whole life.
    ManualClock clock;
    MemoryResources resources;
    RecordingAudio audio;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace testing_support
