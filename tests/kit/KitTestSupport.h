#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/MemoryStorage.h"
#include "host/CurlWebClient.h"
#include "host/FolderResources.h"
#include "host/KitServer.h"
#include "host/StandIns/StandIns.h"
#include "kit/QuillmereSettings.h"
#include "kit/Sdk.h"

namespace kit_testing {

/// Catches what is logged while it lives, so a test can ask whether a line was written.
class CaughtLog {
public:
    CaughtLog() : saved(spdlog::default_logger()) {
        // The sink keeps a reference to the text member of this very object, which is also why the
        // class cannot be copied.
        auto logger =
            std::make_shared<spdlog::logger>("caught", std::make_shared<spdlog::sinks::ostream_sink_mt>(text));
        logger->set_level(spdlog::level::trace);
        logger->set_pattern("%v");
        spdlog::set_default_logger(logger);
    }
    CaughtLog(const CaughtLog&) = delete;
    CaughtLog& operator=(const CaughtLog&) = delete;
    // The destructor's body runs before the members go, so the old logger is back in place before
    // the stream under the sink is destroyed.
    ~CaughtLog() { spdlog::set_default_logger(saved); }
    // Looks for a substring of all that was caught: part of a line is enough, and an empty text is
    // always found.
    bool Has(const std::string& line) const { return Text().find(line) != std::string::npos; }
    std::string Text() const {
        spdlog::default_logger()->flush();
        return text.str();
    }

private:
    std::shared_ptr<spdlog::logger> saved;
    std::ostringstream text;
};

/// Real time and a calendar that the test sets.
class TestClock : public engine::IClock {
public:
    double RealSeconds() const override { return seconds; }
    std::int64_t UnixMilliseconds() const override {
        // The calendar runs along with the real clock: with seconds at 1.5 it stands 1500
        // milliseconds after the base. Changing the base moves the date without moving real time.
        return unixMilliseconds + static_cast<std::int64_t>(seconds * 1000);
    }
    int LocalOffsetMinutes() const override { return 0; }
    double seconds = 0;
    std::int64_t unixMilliseconds = 1'700'000'000'000;
};

class MemoryResources : public engine::IResources {
public:
    std::optional<std::string> ReadText(std::string_view path) override {
        // The path must match a key exactly; nothing normalizes slashes or letter case. A file
        // that was never put in reads as absent, not as empty.
        auto found = files.find(std::string(path));
        if (found == files.end()) return std::nullopt;
        return found->second;
    }
    std::map<std::string, std::string> files;
};

/// "Decodes" PNG bytes by their header alone: enough for the kit, which only keeps the texture and its size.
class HeaderTextures : public engine::ITextureFactory {
public:
    std::optional<engine::TextureId> CreateFromEncoded(std::string_view bytes, int& width, int& height) override {
        // The reads below go up to byte 23, hence the 24. Input that is refused leaves width,
        // height and both counters as they were.
        if (bytes.size() < 24 || bytes.substr(1, 3) != "PNG") return std::nullopt;
        // Reads four bytes with the highest first, so 00 00 01 2C gives 300. The casts to unsigned
        // char keep bytes from 0x80 up from turning negative before they are shifted.
        auto word = [&](std::size_t at) {
            return static_cast<int>(
                (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
                (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]));
        };
        width = word(16);
        height = word(20);
        // Counts textures made and not yet released, so a test can see a leak as a number above
        // zero. The first id handed out is 101.
        ++live;
        return ++lastId;
    }
    void Release(engine::TextureId) override { --live; }
    engine::TextureId lastId = 100;
    int live = 0;
};

/// Only the header of a PNG of the given size: what HeaderTextures reads.
inline std::string PngHeader(int width, int height) {
    // The length has to be given, because the literal holds zero bytes: without it the string
    // would end after the eight signature bytes.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (int value : {width, height}) {
        // Writes the highest byte first, the order HeaderTextures reads: a width of 300 becomes 00
        // 00 01 2C at bytes 16 to 19, and the height follows at 20 to 23.
        for (int shift : {24, 16, 8, 0}) bytes += static_cast<char>((value >> shift) & 0xFF);
    }
    return bytes + std::string(13, '\0');
}

/// Passes requests to the real client, but the network can be switched off.
class SwitchableWeb : public engine::IWebClient {
public:
    explicit SwitchableWeb(engine::IWebClient& inner) : inner(inner) {}
    engine::WebRequestId Start(engine::WebRequest request) override {
        // Counts requests that leave, whatever becomes of them. Tests compare it with zero or one
        // to see whether the kit sent anything.
        ++started;
        return inner.Start(std::move(request));
    }
    std::optional<engine::WebResponse> Poll(engine::WebRequestId id) override { return inner.Poll(id); }
    void Cancel(engine::WebRequestId id) override { inner.Cancel(id); }
    // The switch acts here alone; Start passes a request on even while online is false. A test
    // that turns it off therefore relies on the kit asking first.
    bool IsReachable(std::string_view url) const override { return online && inner.IsReachable(url); }
    bool online = true;
    int started = 0;

private:
    // Only a reference, so the wrapped client has to live longer; KitGame declares curl ahead of
    // web for that.
    engine::IWebClient& inner;
};

/// A kit web API over real loopback HTTP whose answers the test writes, and which keeps what it was sent.
class ScriptedServer {
public:
    struct Received {
        std::string path;  // after "/api/<id>"
        std::string id;
        std::vector<std::pair<std::string, std::string>> fields;
    };

    ScriptedServer() {
        // The first group is the id and the second the rest of the path: /api/42/log-event is kept
        // as id 42 and path /log-event. An id that is not all digits matches no handler.
        server.Post(R"(/api/(\d+)(/.*))", [this](const httplib::Request& request, httplib::Response& response) {
            Received got{request.matches[2].str(), request.matches[1].str(), {}};
            std::istringstream body(request.body);
            for (std::string pair; std::getline(body, pair, '&');) {
                std::size_t equals = pair.find('=');
                // Names and values arrive form-encoded; the true argument also turns a plus sign
                // into a space.
                got.fields.emplace_back(httplib::detail::decode_url(pair.substr(0, equals), true),
                                        httplib::detail::decode_url(pair.substr(equals + 1), true));
            }
            // Taken after the body is parsed and held to the end of the handler, since the test's
            // thread may call Answer or Sent at the same moment.
            std::lock_guard lock(mutex);
            // Kept before an answer is looked up, so Sent also shows requests to paths that have
            // no answer and get a 404.
            received.push_back(std::move(got));
            auto answer = answers.find(request.matches[2].str());
            if (answer == answers.end()) {
                response.status = 404;
                return;
            }
            response.status = answer->second.first;
            response.set_content(answer->second.second, "application/json");
        });
        server.Get(R"(/pictures/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            auto picture = pictures.find(request.matches[1].str());
            if (picture == pictures.end()) {
                response.status = 404;
                return;
            }
            response.set_content(picture->second, "image/png");
        });
        server.set_keep_alive_max_count(1);  // no idle connection holds up the stop
        // The system picks a free port, so several servers can run side by side. Binding happens
        // before the thread starts, so the port is known to Endpoint from then on.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ScriptedServer() {
        // Stopping makes listen_after_bind return, which lets the join finish. Without the join,
        // destroying a running std::thread would end the program.
        server.stop();
        thread.join();
    }

    void Answer(const std::string& path, int status, std::string body) {
        std::lock_guard lock(mutex);
        // A second call for the same path replaces the first answer and holds from the next
        // request on.
        answers[path] = {status, std::move(body)};
    }
    void Picture(const std::string& name, std::string bytes) {
        std::lock_guard lock(mutex);
        pictures[name] = std::move(bytes);
    }
    // Gives copies in order of arrival, because a handler may add to the list as soon as the lock
    // is released. The path is the part after the id, such as /log-event.
    std::vector<Received> Sent(const std::string& path) {
        std::lock_guard lock(mutex);
        std::vector<Received> found;
        for (const Received& r : received) {
            if (r.path == path) found.push_back(r);
        }
        return found;
    }
    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(port); }
    std::string Endpoint() const { return Origin() + "/api/"; }

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::map<std::string, std::pair<int, std::string>> answers;
    std::map<std::string, std::string> pictures;
    std::vector<Received> received;
};

/// A port that takes connections and never says a word.
class SilentServer {
public:
    SilentServer() {
        socketFd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port in the address is still zero, which lets the kernel choose one; getsockname
        // below reads back which it took.
        EXPECT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(socketFd, 16), 0);  // the kernel completes connections; nothing ever reads them
        socklen_t length = sizeof address;
        EXPECT_EQ(getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length), 0);
        port = ntohs(address.sin_port);
    }
    ~SilentServer() { close(socketFd); }
    std::string Endpoint() const { return "http://127.0.0.1:" + std::to_string(port) + "/api/"; }

private:
    int socketFd = -1;
    int port = 0;
};

/// The kit settings of the tests: the local server's key, build number 11.
inline std::string KitSettingsJson(int store = 0, bool testMode = false) {
    return R"({"buildVersion": 11, "googleAppId": 3, "googleApiKey": "tumblegrove-local-key",
               "amazonAppId": 4, "amazonApiKey": "amazon-key", "huaweiAppId": 5, "huaweiApiKey": "huawei-key",
               "androidStore": )" +
           std::to_string(store) + R"(, "testMode": )" + (testMode ? "true" : "false") +
           R"(, "build": {"endPoint": "", "applicationIdentifier": "org.tumblegrove.test",
               "cipherKey": "tumblegrove-configuration-cipher!", "cipherIv": "tumblegrove-stored-iv"}})";
}

/// The text of a file baked into the program's assets folder.
inline std::string BakedText(const std::string& relative) {
    std::ifstream file(host::ProgramAssetsFolder() / relative, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened gives an empty string and no error.
    text << file.rdbuf();
    return text.str();
}

/// One game's kit over scripted surroundings. Dropping the engine and making another over the same storage is
/// a restart; the stand-ins and the web client live across it.
class KitGame {
public:
    explicit KitGame(engine::PlatformKind kind = engine::PlatformKind::Android) : curl(CurlOptions()), web(curl) {
        resources.files["manifest.json"] =
            R"({"pages": [], "pageSizes": [], "pictures": {}, "clips": {}, "fonts": {}})";
        resources.files["data/Quillmere.json"] = KitSettingsJson();
        facts.platform = kind;
        facts.applicationVersion = "1.0.0";
        facts.screenWidth = 1080;
        facts.screenHeight = 2340;
        facts.dpi = 420.5f;
        facts.deviceModel = "Test Phone";
        facts.operatingSystem = "Linux 6.1";
        facts.systemMemoryMegabytes = 8000;
        facts.processorCount = 8;
        facts.uniqueDeviceId = "0123456789abcdef0123456789abcdef";
        standIns = std::make_unique<host::StandIns>(facts);
    }
    ~KitGame() { engine.reset(); }

    /// Makes the engine (again) and hands it the stand-ins; `endPoint` becomes the launch endpoint.
    engine::Engine& Start(const std::string& endPoint = {}) {
        // The old engine is destroyed before the new one is made, so two never work on the same
        // storage at once.
        engine.reset();
        engine::Platform platform;
        platform.facts = facts;
        platform.clock = &clock;
        platform.storage = &storage;
        platform.resources = &resources;
        // The offline flag is read at this point only, so changing it takes effect at the next
        // Start. The cast gives both branches one type.
        platform.web = offline ? static_cast<engine::IWebClient*>(&offlineWeb) : &web;
        platform.textures = &textures;
        platform.shell = &shell;
        engine = std::make_unique<engine::Engine>(platform);
        // The SDKs are handed over before the first frame runs. A test can still call UseSdks
        // again after Start to exchange one.
        Kelvora::Quillmere::UseSdks(*engine, standIns->Sdks());
        if (!endPoint.empty()) Kelvora::Quillmere::Setting::QuillmereSettings::UseLaunchEndPoint(endPoint);
        return *engine;
    }

    /// One frame; the real clock moves with it. Notes the longest frame in wall time.
    void Step() {
        auto began = std::chrono::steady_clock::now();
        // There must be an engine, so Start comes before any stepping.
        engine->Step({});
        auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        // Only the engine's own work is timed, not the sleep in RunUntil. The value is kept over
        // restarts, so it covers the whole life of the KitGame.
        longestStepSeconds = std::max(longestStepSeconds, took);
        clock.seconds += engine::Engine::kStepSeconds;
    }
    /// Steps until `condition` holds, giving the network real time between frames. False after
    /// `wallSeconds` of real time or `logicSeconds` of game time.
    bool RunUntil(const std::function<bool()>& condition, double logicSeconds = 30, double wallSeconds = 10) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        double logicEnd = engine->Time().FixedSeconds() + logicSeconds;
        // The condition is asked before the first frame, so one that already holds returns true
        // without stepping, and again after each frame before the limits are looked at.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline || engine->Time().FixedSeconds() > logicEnd) return false;
            Step();
            // Game time runs much faster than real time here. Without this pause the game-time
            // limit could pass before a server thread had answered.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
    // Passes game time without sleeping, for checks that nothing more happens; use RunUntil to
    // wait for an answer.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) Step();
    }

    host::CurlWebClient::Options CurlOptions() {
        host::CurlWebClient::Options options;
        // Captures this object, and the flag is read whenever the client asks, so a test can
        // change machineOnline in the middle of a run.
        options.machineHasNetwork = [this] { return machineOnline; };
        return options;
    }

    engine::DeviceFacts facts;
    TestClock clock;
    engine::MemoryStorage storage;
    MemoryResources resources;
    /// Whether the machine has a network connection, as the real client asks it.
    bool machineOnline = true;
    host::CurlWebClient curl;
    SwitchableWeb web;
    class Offline : public engine::IWebClient {
    public:
        engine::WebRequestId Start(engine::WebRequest) override { return ++last; }
        // Each request is over at the first poll, with a default-made response.
        std::optional<engine::WebResponse> Poll(engine::WebRequestId) override { return engine::WebResponse{}; }
        void Cancel(engine::WebRequestId) override {}
        bool IsReachable(std::string_view) const override { return false; }
        engine::WebRequestId last = 0;
    } offlineWeb;
    bool offline = false;
    HeaderTextures textures;
    class Shell : public engine::IShell {
    public:
        void OpenUrl(std::string_view url) override { opened.emplace_back(url); }
        // Does nothing, so a game that quits does not take the test program with it.
        void Quit() override {}
        std::vector<std::string> opened;
    } shell;
    std::unique_ptr<host::StandIns> standIns;
    // Declared after all that it points to, so that it would also be destroyed first.
    std::unique_ptr<engine::Engine> engine;
    double longestStepSeconds = 0;
};

/// The local kit server of the game, over its own database.
struct LocalServer {
    LocalServer() {
        // The process id keeps test programs running at the same time apart, and the counter does
        // so for servers within one program.
        folder = std::filesystem::temp_directory_path() /
                 ("tumblegrove-kit-" + std::to_string(getpid()) + "-" + std::to_string(++count));
        // Clears what an earlier process with the same id may have left, so the database starts
        // empty.
        std::filesystem::remove_all(folder);
        std::string error;
        server = host::KitServer::Start({kit_testing::BakedText("data/kit-server.json"), folder, 0, {}}, error);
        EXPECT_TRUE(server) << error;
    }
    ~LocalServer() {
        // The server goes first, because its database lies in the folder that is removed next.
        server.reset();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::unique_ptr<host::KitServer> server;
    static inline int count = 0;
};

/// A fresh "/authenticate" reply with these settings and members.
inline std::string Reply(const std::string& settings, const std::string& members = R"("id": 42)") {
    // Reply("{}") gives {"settings": {}, "id": 42}; with empty members it is {"settings": {}}.
    // Both texts are pasted in unchecked, which also lets a test write odd replies.
    return R"({"settings": )" + settings + (members.empty() ? "" : ", " + members) + "}";
}

}  // namespace kit_testing
