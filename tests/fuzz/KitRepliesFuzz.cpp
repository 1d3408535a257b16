// Answers every call the kit makes with the same arbitrary reply: the configuration with its waterfall and
// promotion members, the pictures it then fetches, and a page of the leaderboard. Nothing may crash or hang,
// whatever the server says.
#include <spdlog/spdlog.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "engine/MemoryStorage.h"
#include "host/StandIns/AdStandIns.h"
#include "host/StandIns/StandIns.h"
#include "kit/QuillmereSettings.h"
#include "kit/ads/AdManager.h"
#include "kit/ads/AdSdks.h"
#include "kit/analytics/CrossPromotion.h"
#include "kit/analytics/RemoteConfig.h"
#include "kit/social/Leaderboards.h"

namespace {

// A file that does not open gives an empty string and no error: streaming its buffer inserts
// nothing, so text.str() stays empty.
std::string ReadSource(const char* relative) {
    std::ifstream file(std::string(TG_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class Resources : public engine::IResources {
public:
    std::optional<std::string> ReadText(std::string_view path) override {
        if (path == "manifest.json")
            return R"({"pages": [], "pageSizes": [], "pictures": {}, "clips": {}, "fonts": {}})";
        if (path == "data/Quillmere.json") return settings;
        return std::nullopt;
    }
    // Read from disk again for each Resources, so once for every fuzz input that is not empty.
    std::string settings = ReadSource("assets/data/Quillmere.json");
};

class Clock : public engine::IClock {
public:
    double RealSeconds() const override { return seconds; }
    std::int64_t UnixMilliseconds() const override {
        return 1'700'000'000'000 + static_cast<std::int64_t>(seconds * 1000);
    }
    int LocalOffsetMinutes() const override { return 0; }
    // Moves only when the test's `steps` adds to it, so an input replays with the same times. At
    // 2.5 seconds UnixMilliseconds gives 1'700'000'002'500.
    double seconds = 0;
};

/// Every request gets `reply`, at once.
class AnsweringWeb : public engine::IWebClient {
public:
    // Counts up before returning, so the first id is 1 and 0 is never handed out.
    engine::WebRequestId Start(engine::WebRequest) override { return ++last; }
    // Ignores the id, so a request polled twice, or polled after Cancel, is answered all the same.
    std::optional<engine::WebResponse> Poll(engine::WebRequestId) override { return reply; }
    void Cancel(engine::WebRequestId) override {}
    bool IsReachable(std::string_view) const override { return true; }
    engine::WebResponse reply;
    engine::WebRequestId last = 0;
};

/// Takes any bytes with a PNG signature and a header as a picture of the size the header gives.
class HeaderTextures : public engine::ITextureFactory {
public:
    std::optional<engine::TextureId> CreateFromEncoded(std::string_view bytes, int& width, int& height) override {
        // 24 bytes reach to the end of the height in a PNG header, so the reads below stay in
        // range. Byte 0 of the signature is not compared.
        if (bytes.size() < 24 || bytes.substr(1, 3) != "PNG") return std::nullopt;
        // Takes the low two of the four big-endian bytes, so a size is 0 to 65535: 0x01 and 0x2C
        // give 300. The casts keep bytes from 0x80 up from turning negative.
        width = static_cast<unsigned char>(bytes[18]) << 8 | static_cast<unsigned char>(bytes[19]);
        height = static_cast<unsigned char>(bytes[22]) << 8 | static_cast<unsigned char>(bytes[23]);
        return ++last;
    }
    void Release(engine::TextureId) override {}
    engine::TextureId last = 100;
};

class Shell : public engine::IShell {
public:
    void OpenUrl(std::string_view) override {}
    void Quit() override {}
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);  // the kit logs every reply it refuses
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Kelvora::Quillmere;
    // The code below reads data[0] and takes size - 1, which would wrap round for an empty input.
    if (size == 0) return 0;
    // The first byte picks how the server answers; the rest is the body.
    static constexpr std::array<int, 8> kStatuses = {200, 200, 200, 200, 204, 302, 413, 500};
    AnsweringWeb web;
    // The top bit fails the transport and the low three bits pick the status: 0x85 gives a failed
    // transport with status 302. The body is filled in either way.
    web.reply.transportOk = (data[0] & 0x80) == 0;
    web.reply.status = kStatuses[data[0] % kStatuses.size()];
    web.reply.body.assign(reinterpret_cast<const char*>(data + 1), size - 1);

    engine::DeviceFacts facts;
    facts.platform = engine::PlatformKind::Android;
    facts.applicationVersion = "1.0.0";
    facts.uniqueDeviceId = "0123456789abcdef0123456789abcdef";
    Clock clock;
    engine::MemoryStorage storage;
    Resources resources;
    HeaderTextures textures;
    Shell shell;
    host::StandIns standIns(facts);
    host::AdStandIns ads;
    ads.source.defaults.onCallingThread = true;

    // The platform holds bare pointers to the locals above, so they have to outlive the engine.
    engine::Platform platform;
    platform.facts = facts;
    platform.clock = &clock;
    platform.storage = &storage;
    platform.resources = &resources;
    platform.web = &web;
    platform.textures = &textures;
    platform.shell = &shell;
    auto engine = std::make_unique<engine::Engine>(platform);
    standIns.HandTo(*engine);
    Ads::UseAdSdks(*engine, ads.Sdks());
    // Nothing connects to this address, because the engine's web client is the AnsweringWeb above.
    Setting::QuillmereSettings::UseLaunchEndPoint("http://127.0.0.1:9/api/");

    auto steps = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // The clock moves on by one step's length after each step, so the engine's steps and
            // the clock's seconds keep pace.
            engine->Step({});
            clock.seconds += engine::Engine::kStepSeconds;
        }
    };
    Analytics::RemoteConfig::Instance();
    // Ends early once the configuration is loaded. A reply that never loads costs 900 steps, and
    // the run then goes on without it.
    for (int i = 0; i < 900 && !Analytics::RemoteConfig::Instance().IsLoaded(); ++i) steps(1);
    Ads::AdManager::Instance();
    Analytics::CrossPromotion::Instance();
    Social::Leaderboards::LoadScores("stars", 10, -1, 100, Social::Leaderboards::TimeSpan::Week, true,
                                     [](Social::Leaderboards::Rows, int, int, int) {});
    steps(300);
    engine.reset();
    return 0;
}
