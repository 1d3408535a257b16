// Puts arbitrary bytes over a player's progress as a loaded cloud text. Nothing may crash; a refused text
// changes nothing; an accepted one leaves progress whose own cloud text reads back the same on a new device.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/MemoryStorage.h"
#include "levels/LevelFactory.h"
#include "screens/CloudSaveText.h"

namespace {

class Resources : public engine::IResources {
public:
    std::optional<std::string> ReadText(std::string_view path) override {
        if (path == "manifest.json")
            return R"({"pages": [], "pageSizes": [], "pictures": {}, "clips": {}, "fonts": {}})";
        return std::nullopt;
    }
};

class Clock : public engine::IClock {
public:
    double RealSeconds() const override { return 0; }
    std::int64_t UnixMilliseconds() const override { return 1'700'000'000'000; }
    int LocalOffsetMinutes() const override { return 0; }
};

/// An engine over its own memory storage, with the progress store loaded from it.
struct Device {
    explicit Device(std::string_view prefsText = {}) {
        if (!prefsText.empty()) storage.Write("prefs.json", prefsText);
        platform.clock = &clock;
        platform.storage = &storage;
        platform.resources = &resources;
        engine = std::make_unique<engine::Engine>(platform);
        progress = std::make_unique<levels::LevelFactory>(*engine);
        progress->LoadGameData();
    }
    std::string CloudText() const { return Menu::WriteCloudText(*progress, engine->Prefs()); }

    Clock clock;
    Resources resources;
    engine::MemoryStorage storage;
    engine::Platform platform;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<levels::LevelFactory> progress;
};

// A player with rubies, three records and a gap, as the game stores them.
constexpr std::string_view kPlayer =
    R"({"ruby": "7", "levels": "5", "level-1": "1,1520,0,3", "level-2": "2,980,0,1", "level-4": "4,700,-1,2"})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Device device(kPlayer);
    const std::string before = device.CloudText();
    if (!Menu::ApplyCloudText(text, *device.progress, device.engine->Prefs())) {
        if (device.CloudText() != before) __builtin_trap();
        return 0;
    }
    const std::string after = device.CloudText();
    Device other;
    if (!Menu::ApplyCloudText(after, *other.progress, other.engine->Prefs())) __builtin_trap();
    if (other.CloudText() != after) __builtin_trap();
    return 0;
}
