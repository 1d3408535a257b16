#include "host/StandIns/SocialStandIns.h"

#include <spdlog/spdlog.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Crypto.h"
#include "engine/Engine.h"
#include "engine/Gui.h"
#include "engine/Json.h"

namespace host {

namespace {

using Kelvora::Quillmere::Social::GraphResult;

constexpr int kDialogGuiDepth = -1000;  // above every screen of the game
constexpr int kPictureSize = 256;

/// The machine user's name as a first name: letters and digits, capitalised; "Player" when there is none.
std::string MachineUserName() {
    const char* user = std::getenv("USER");
    std::string name;
    for (const char* c = user ? user : ""; *c != '\0' && name.size() < 20; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    }
    if (name.empty()) return "Player";
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

std::string RandomHex() {
    std::string text;
    for (char c : engine::NewGuid() + engine::NewGuid()) {
        if (c != '-') text += c;
    }
    return text;
}

engine::IStorage* Storage() {
    return engine::Engine::Exists() ? engine::Engine::Current().GetPlatform().storage : nullptr;
}

/// The log-in dialog: the local account offered, continue or cancel.
class LogInDialog : public engine::Component {
public:
    SocialNetworkStandIn* sdk = nullptr;
    std::string firstName;

protected:
    void OnCreate() override { DrawGuiAtDepth(kDialogGuiDepth); }
    void OnGui(engine::Gui& gui) override {
        const float width = engine::Gui::ScreenWidth();
        const float height = engine::Gui::ScreenHeight();
        gui.Box({0, 0, width, height}, {nullptr, {}, engine::ScaleMode::StretchToFill, {0, 0, 0, 0.6f}});
        engine::Rect panel{90, height / 2 - 380, width - 180, 760};
        gui.Box(panel, {nullptr, {}, engine::ScaleMode::StretchToFill, {0.97f, 0.97f, 0.97f, 1}});
        gui.Label({panel.x + 60, panel.y + 50, panel.width - 120, 110}, "Log in",
                  engine::TextStyle::Display(72, {0.2f, 0.2f, 0.25f, 1}));
        gui.Label({panel.x + 60, panel.y + 190, panel.width - 120, 300},
                  "Continue as " + firstName + ", the local account of this computer?", engine::TextStyle::Body(44));
        engine::ButtonStyle style;
        style.look.tint = {0.3f, 0.5f, 0.8f, 1};
        if (gui.Button({panel.x + 60, panel.y + 540, panel.width / 2 - 90, 160}, "Continue", style)) {
            Close(true);
            return;
        }
        style.look.tint = {0.6f, 0.6f, 0.6f, 1};
        if (gui.Button({panel.x + panel.width / 2 + 30, panel.y + 540, panel.width / 2 - 90, 160}, "Cancel", style)) {
            Close(false);
        }
    }

private:
    void Close(bool proceed) {
        GetObject().Destroy();
        if (sdk) sdk->Choose(proceed);
    }
};

// PNG with stored (uncompressed) deflate blocks: small code, and the picture is small.

std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutWord(std::string& out, std::uint32_t value) {
    for (int shift : {24, 16, 8, 0}) out += static_cast<char>((value >> shift) & 0xFF);
}

void PutChunk(std::string& out, std::string_view type, std::string_view data) {
    PutWord(out, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type) + std::string(data);
    out += body;
    PutWord(out, Crc32(body));
}

}  // namespace

std::string DiscPicture(int size) {
    std::string raw;
    const float centre = (size - 1) / 2.0f;
    const float radius = size * 0.47f;
    for (int y = 0; y < size; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < size; ++x) {
            float dx = x - centre;
            float dy = y - centre;
            float distance = std::sqrt(dx * dx + dy * dy);
            float alpha = std::clamp(radius - distance, 0.0f, 1.0f);
            // Lit from the upper left.
            float light = std::clamp(1.0f - (dx + dy) / (4 * radius), 0.6f, 1.2f);
            for (float channel : {120 * light, 160 * light, 200 * light, 255 * alpha}) {
                raw += static_cast<char>(static_cast<unsigned char>(std::clamp(channel, 0.0f, 255.0f)));
            }
        }
    }
    std::string zlib("\x78\x01", 2);
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    for (std::size_t at = 0; at < raw.size() || raw.empty(); at += 65535) {
        std::size_t length = std::min<std::size_t>(65535, raw.size() - at);
        zlib += static_cast<char>(at + length == raw.size() ? 1 : 0);
        zlib += static_cast<char>(length & 0xFF);
        zlib += static_cast<char>(length >> 8);
        zlib += static_cast<char>(~length & 0xFF);
        zlib += static_cast<char>((~length >> 8) & 0xFF);
        zlib.append(raw, at, length);
        if (raw.empty()) break;
    }
    PutWord(zlib, (b << 16) | a);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutWord(header, static_cast<std::uint32_t>(size));
    PutWord(header, static_cast<std::uint32_t>(size));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", "");
    return png;
}

void SocialNetworkStandIn::Init(std::function<void()> initComplete, std::function<void(bool)>) {
    if (init.outcome == AnswerScript::Outcome::Fail) throw std::runtime_error("the SDK could not start");
    {
        // A new start: a dialog of the last run went with its engine, and the data folder may be another.
        std::lock_guard lock(mutex);
        pendingLogIn = nullptr;
        loggedIn.reset();
    }
    threads.After(init, [this, initComplete = std::move(initComplete)] {
        {
            std::lock_guard lock(mutex);
            initialized = true;
        }
        initComplete();
    });
}

void SocialNetworkStandIn::FetchDeferredAppLinkData(std::function<void(std::string)> done) {
    threads.After({}, [done = std::move(done)] { done(""); });
}

bool SocialNetworkStandIn::IsInitialized() {
    std::lock_guard lock(mutex);
    return initialized;
}

bool SocialNetworkStandIn::IsLoggedIn() {
    std::lock_guard lock(mutex);
    if (!loggedIn) {
        engine::IStorage* storage = Storage();
        std::optional<std::string> text = storage ? storage->Read(kLogInFile) : std::nullopt;
        engine::JsonParse parsed = engine::ParseJson(text.value_or(""));
        const engine::Json* member = parsed.Ok() ? engine::FindMember(parsed.value, "loggedIn") : nullptr;
        loggedIn = member && member->is_boolean() && member->get<bool>();
    }
    return *loggedIn;
}

void SocialNetworkStandIn::LogInWithReadPermissions(std::vector<std::string>, std::function<void(std::string)> done) {
    {
        std::lock_guard lock(mutex);
        if (pendingLogIn) {
            threads.After({}, [done = std::move(done)] { done("a log-in is already showing"); });
            return;
        }
        pendingLogIn = std::move(done);
    }
    // Called on the main thread, where the dialog joins the engine's objects.
    engine::Object& object = engine::Engine::Current().Objects().Create("Log-in dialog");
    object.KeepAcrossLoads();
    auto& dialog = object.Add<LogInDialog>();
    dialog.sdk = this;
    dialog.firstName = Account().firstName;
}

void SocialNetworkStandIn::Choose(bool proceed) {
    std::function<void(std::string)> done;
    {
        std::lock_guard lock(mutex);
        done = std::move(pendingLogIn);
        pendingLogIn = nullptr;
        if (proceed) loggedIn = true;
    }
    if (proceed) {
        if (engine::IStorage* storage = Storage()) storage->Write(kLogInFile, R"({"loggedIn": true})");
    }
    if (done) {
        threads.After({}, [proceed, done = std::move(done)] { done(proceed ? "" : "the log-in was cancelled"); });
    }
}

bool SocialNetworkStandIn::DialogShowing() const {
    std::lock_guard lock(mutex);
    return static_cast<bool>(pendingLogIn);
}

void SocialNetworkStandIn::LogOut() {
    {
        std::lock_guard lock(mutex);
        loggedIn = false;
    }
    if (engine::IStorage* storage = Storage()) storage->Remove(kLogInFile);
}

std::optional<std::string> SocialNetworkStandIn::CurrentAccessToken() {
    if (!IsLoggedIn()) return std::nullopt;
    return Account().token;
}

LocalAccount SocialNetworkStandIn::Account() {
    std::string text;
    if (accountFolder.empty()) {
        if (engine::IStorage* storage = Storage()) text = storage->Read(kAccountFile).value_or("");
    } else {
        std::ifstream file(accountFolder / kAccountFile, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        text = bytes.str();
    }
    engine::JsonParse parsed = engine::ParseJson(text);
    LocalAccount account;
    if (parsed.Ok()) {
        account = {engine::GetString(parsed.value, "id"), engine::GetString(parsed.value, "firstName"),
                   engine::GetString(parsed.value, "token")};
    }
    if (!account.id.empty() && !account.token.empty()) return account;

    account = {"local-" + RandomHex().substr(0, 16), MachineUserName(), RandomHex()};
    engine::Json stored = {{"id", account.id}, {"firstName", account.firstName}, {"token", account.token}};
    std::string bytes = engine::DumpJson(stored);
    if (accountFolder.empty()) {
        if (engine::IStorage* storage = Storage()) storage->Write(kAccountFile, bytes);
    } else {
        std::error_code error;
        std::filesystem::create_directories(accountFolder, error);
        std::ofstream(accountFolder / kAccountFile, std::ios::binary) << bytes;
    }
    return account;
}

void SocialNetworkStandIn::GraphGet(std::string path, std::function<void(GraphResult)> done) {
    GraphResult result;
    bool fails = graph.outcome == AnswerScript::Outcome::Fail;
    if (!IsLoggedIn() || fails) {
        result.error = fails ? "the query failed" : "nobody is logged in";
    } else if (path.starts_with("/me/picture")) {
        result.pictureBytes = DiscPicture(kPictureSize);
    } else if (path.starts_with("/me")) {
        LocalAccount account = Account();
        result.members = {{"id", account.id}, {"first_name", account.firstName}};
    } else {
        result.error = "this query is not known here";
    }
    AnswerScript answer{graph.outcome == AnswerScript::Outcome::Never ? graph.outcome : AnswerScript::Outcome::Answer,
                        graph.delaySeconds};
    threads.After(answer, [result = std::move(result), done = std::move(done)] { done(result); });
}

void GameServicesStandIn::Authenticate(std::function<void(bool)> done) {
    bool fails = signIn.outcome == AnswerScript::Outcome::Fail;
    threads.After(signIn, [this, fails, done = std::move(done)] {
        {
            std::lock_guard lock(mutex);
            signedIn = !fails;
        }
        done(!fails);
    });
}

bool GameServicesStandIn::IsAuthenticated() {
    std::lock_guard lock(mutex);
    return signedIn;
}

std::string GameServicesStandIn::LocalUserId() {
    return IsAuthenticated() ? "local-player-" + MachineUserName() : std::string();
}

std::string GameServicesStandIn::LocalUserName() {
    return IsAuthenticated() ? MachineUserName() : std::string();
}

void GameServicesStandIn::ReportScore(std::int64_t score, std::string_view leaderboardId,
                                      std::function<void(bool)> done) {
    bool accepted = IsAuthenticated();
    if (accepted) {
        std::lock_guard lock(mutex);
        auto [entry, made] = bestScores.try_emplace(std::string(leaderboardId), score);
        if (!made) entry->second = std::max(entry->second, score);
    }
    spdlog::info("Game services: score {} on \"{}\" {}", score, leaderboardId, accepted ? "kept" : "refused");
    threads.After({}, [accepted, done = std::move(done)] { done(accepted); });
}

void GameServicesStandIn::ReportProgress(std::string_view achievementId, double percent,
                                         std::function<void(bool)> done) {
    bool accepted = IsAuthenticated();
    if (accepted) {
        std::lock_guard lock(mutex);
        double& kept = progress[std::string(achievementId)];
        kept = std::max(kept, std::clamp(percent, 0.0, 100.0));
    }
    threads.After({}, [accepted, done = std::move(done)] {
        if (done) done(accepted);
    });
}

void GameServicesStandIn::ShowAchievements() {
    spdlog::info("Game services: this machine has no achievements view of its own.");
}

void GameServicesStandIn::ShowLeaderboards() {
    spdlog::info("Game services: this machine has no leaderboard view of its own.");
}

std::map<std::string, std::int64_t> GameServicesStandIn::BestScores() const {
    std::lock_guard lock(mutex);
    return bestScores;
}

std::map<std::string, double> GameServicesStandIn::Progress() const {
    std::lock_guard lock(mutex);
    return progress;
}

}  // namespace host
