#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/MemoryStorage.h"
#include "engine/Preferences.h"
#include "engine/TestPlatform.h"
#include "levels/LevelFile.h"

namespace levels_test {

/// The level file as shipped.
inline std::string ShippedLevelFile() {
    std::ifstream in(std::string(TG_SOURCE_DIR) + "/levels/level-definitions.tsv");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The level file with one level's row left out.
inline std::string WithoutLevel(const std::string& text, int number) {
    std::stringstream in(text);
    std::string out;
    const std::string prefix = std::to_string(number) + "\t";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(prefix, 0) != 0) out += line + "\n";
    }
    return out;
}

/// A sound device that keeps what it was asked, and plays nothing.
class SilentAudio : public engine::IAudioOut {
public:
    struct Voice {
        engine::ClipId clip = 0;
        float volume = 0;
        bool loop = false;
        bool stopped = false;
    };
    engine::VoiceId Play(engine::ClipId clip, float volume, bool loop) override {
        voices.push_back({clip, volume, loop, false});
        return voices.size();
    }
    void SetVolume(engine::VoiceId voice, float volume) override { voices.at(voice - 1).volume = volume; }
    void Stop(engine::VoiceId voice) override { voices.at(voice - 1).stopped = true; }
    void PauseAll(bool) override {}

    std::vector<Voice> voices;  // VoiceId = index + 1
};

/// A player's device: storage and baked data that outlive each launch of the game on it.
struct Device {
    Device() {
        resources.files["manifest.json"] = R"({"pages": [], "pageSizes": [], "pictures": {},
            "clips": {"pop": {"file": "audio/pop.ogg", "seconds": 2.0},
                      "tune": {"file": "audio/tune.ogg", "seconds": 4.0}}, "fonts": {}})";
        resources.files[std::string(levels::LevelFile::kResourcePath)] = ShippedLevelFile();
    }

    /// Starts the game; a running one is quit first.
    engine::Engine& Launch() {
        engine.reset();
        storage.Restart();
        engine::Platform platform;
        platform.clock = &clock;
        platform.storage = &storage;
        platform.resources = &resources;
        platform.audio = &audio;
        engine = std::make_unique<engine::Engine>(platform);
        return *engine;
    }
    void Quit() { engine.reset(); }
    void Steps(int count, const engine::InputEvents& first = {}) {
        for (int i = 0; i < count; ++i) engine->Step(i == 0 ? first : engine::InputEvents{});
    }
    /// What the store on disk holds, as a fresh process reads it.
    engine::Preferences OnDisk() { return engine::Preferences(storage); }

    testing_support::ManualClock clock;
    engine::MemoryStorage storage;
    testing_support::MemoryResources resources;
    SilentAudio audio;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace levels_test
