#include "kit/social/Authentication.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

#include "engine/Engine.h"
#include "engine/GameServices.h"
#include "kit/analytics/KitWeb.h"
#include "kit/analytics/RemoteConfig.h"
#include "kit/social/CloudSave.h"
#include "kit/social/Leaderboards.h"
#include "kit/social/SocialNetworkSdk.h"

namespace Kelvora::Quillmere::Social {

namespace {

constexpr const char* kProfileQuery = "/me?fields=id,first_name,picture.width(128).height(128).fields(url)";
constexpr const char* kPictureQuery = "/me/picture?type=square&height=256&width=256";
constexpr double kPollSeconds = 0.05;

struct ProviderSlot {
    std::unique_ptr<FacebookProvider> facebook;
    std::unique_ptr<GameServicesProvider> gameServices;
};

ProviderSlot& Slot() {
    return engine::Engine::Current().Service<ProviderSlot>();
}

/// An SDK's answer, run on the main thread. The providers go with the engine, and with it its queue, so
/// an answer that comes later is dropped.
template <class... Args, class Function>
std::function<void(Args...)> OnMain(Function function) {
    std::shared_ptr<engine::MainThreadQueue> queue = engine::Engine::Current().MainThread();
    return [queue, function = std::move(function)](Args... args) {
        queue->Post([function, ... args = std::move(args)]() mutable { function(std::move(args)...); });
    };
}

void Call(const OnComplete& callback, bool success) {
    if (callback) callback(success);
}

engine::ITextureFactory* Textures() {
    return engine::Engine::Current().GetPlatform().textures;
}

/// A texture made from a picture's bytes, replacing (and releasing) the one held.
bool TakePicture(const std::string& bytes, std::optional<engine::TextureId>& texture, std::optional<Sprite>& picture) {
    engine::ITextureFactory* factory = Textures();
    int width = 0;
    int height = 0;
    std::optional<engine::TextureId> made =
        factory && !bytes.empty() ? factory->CreateFromEncoded(bytes, width, height) : std::nullopt;
    if (!made) return false;
    if (texture) factory->Release(*texture);
    texture = made;
    Sprite sprite;
    sprite.texture = *made;
    sprite.sizePixels = {static_cast<float>(width), static_cast<float>(height)};
    picture = sprite;
    return true;
}

void ReleasePicture(std::optional<engine::TextureId>& texture) {
    if (!texture || !engine::Engine::Exists()) return;
    if (engine::ITextureFactory* factory = Textures()) factory->Release(*texture);
    texture.reset();
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

engine::Task DownloadPicture(std::string url, std::function<void(std::string bytes)> done) {
    engine::WebCall call = Analytics::GetPicture(std::move(url));
    co_await engine::Until([&call] { return call.IsDone(); }, kPollSeconds);
    // The picture is made again from the bytes, so that the provider holds one texture of its own.
    done(call.Succeeded() ? call.Text() : std::string());
}

}  // namespace

// The social network's provider.

FacebookProvider& FacebookProvider::Instance() {
    ProviderSlot& slot = Slot();
    if (!slot.facebook) {
        slot.facebook = std::make_unique<FacebookProvider>();
        slot.facebook->Start();
    }
    return *slot.facebook;
}

FacebookProvider::FacebookProvider() = default;

FacebookProvider::~FacebookProvider() {
    ReleasePicture(pictureTexture);
}

void FacebookProvider::Start() {
    ISocialNetworkSdk* sdk = CurrentSocialNetworkSdk();
    try {
        if (sdk == nullptr) throw std::runtime_error("the social network's SDK is not available");
        sdk->Init(OnMain<>([this] { OnInitComplete(); }), [](bool) {});
    } catch (const std::exception& e) {
        spdlog::error("Initializing Facebook Error:{}", e.what());
    }
}

void FacebookProvider::OnInitComplete() {
    ISocialNetworkSdk* sdk = CurrentSocialNetworkSdk();
    sdk->ActivateApp();
    sdk->FetchDeferredAppLinkData(OnMain<std::string>([this](std::string raw) {
        if (raw.empty()) return;
        appLink = raw;
        Analytics::RemoteConfig::AppLink() = std::move(raw);
    }));
    if (sdk->IsLoggedIn()) {
        FetchProfile([this](bool) { isReady = true; });
    } else {
        isReady = true;
    }
    spdlog::info("Facebook Initialized Successfully.");
}

std::string FacebookProvider::Token() const {
    ISocialNetworkSdk* sdk = CurrentSocialNetworkSdk();
    if (!isReady || sdk == nullptr) return {};
    return sdk->CurrentAccessToken().value_or("");
}

void FacebookProvider::Authenticate(OnComplete callback) {
    ISocialNetworkSdk* sdk = CurrentSocialNetworkSdk();
    if (!isReady || sdk == nullptr) {
        Call(callback, false);
        return;
    }
    if (sdk->IsLoggedIn()) {
        FetchProfile(callback);
        return;
    }
    sdk->LogInWithReadPermissions({"public_profile"}, OnMain<std::string>([this, callback](const std::string& error) {
                                      if (error.empty() && CurrentSocialNetworkSdk()->IsLoggedIn()) {
                                          FetchProfile(callback);
                                      } else {
                                          Call(callback, false);
                                      }
                                  }));
}

void FacebookProvider::FetchProfile(const OnComplete& callback) {
    CurrentSocialNetworkSdk()->GraphGet(
        kProfileQuery, OnMain<GraphResult>([this, callback](GraphResult result) {
            // A failed query leaves the provider as it was, logged out, and still completes.
            if (!result.error.empty() || !result.members.is_object()) {
                Call(callback, false);
                return;
            }
            for (const auto& [key, value] : result.members.items()) {
                std::string lower = Lower(key);
                if (lower == "id" && value.is_string()) {
                    userId = value.get<std::string>();
                } else if (lower == "first_name" && value.is_string()) {
                    name = value.get<std::string>();
                } else if (lower == "picture" && value.is_object()) {
                    const engine::Json* data = engine::FindMember(value, "data");
                    const engine::Json* url = data && data->is_object() ? engine::FindMember(*data, "url") : nullptr;
                    if (url && url->is_string()) pictureUrl = url->get<std::string>();
                }
            }
            LoadPicture([this, callback](bool pictureArrived) {
                isLoggedIn = true;
                Call(callback, pictureArrived);
                CloudSave::LinkAccount(*this, nullptr);
            });
        }));
}

void FacebookProvider::LoadPicture(const OnComplete& callback) {
    CurrentSocialNetworkSdk()->GraphGet(
        kPictureQuery, OnMain<GraphResult>([this, callback](const GraphResult& result) {
            Call(callback, result.error.empty() && TakePicture(result.pictureBytes, pictureTexture, picture));
        }));
}

void FacebookProvider::UnlinkAccount(OnComplete callback) {
    ISocialNetworkSdk* sdk = CurrentSocialNetworkSdk();
    if (sdk == nullptr || !sdk->IsInitialized()) {
        Call(callback, false);
        return;
    }
    // The server is told first, while the account is still known here.
    CloudSave::UnlinkAccount(*this, [this, callback](bool success) {
        userId.clear();
        name.clear();
        pictureUrl.clear();
        picture.reset();
        isLoggedIn = false;
        if (ISocialNetworkSdk* current = CurrentSocialNetworkSdk()) current->LogOut();
        Call(callback, success);
    });
}

void FacebookProvider::SubmitScore(std::int64_t score, std::string leaderboardId, OnComplete callback) {
    if (!isLoggedIn) {
        Call(callback, false);
        return;
    }
    Leaderboards::SubmitScore(*this, score, std::move(leaderboardId), std::move(callback));
}

// The game services' provider.

GameServicesProvider& GameServicesProvider::Instance() {
    ProviderSlot& slot = Slot();
    if (!slot.gameServices) {
        slot.gameServices = std::make_unique<GameServicesProvider>();
        slot.gameServices->Init();
    }
    return *slot.gameServices;
}

GameServicesProvider::GameServicesProvider() = default;

GameServicesProvider::~GameServicesProvider() {
    ReleasePicture(pictureTexture);
}

void GameServicesProvider::Init() {
    Authenticate([this](bool) { isReady = true; });
}

std::string GameServicesProvider::UserId() const {
    engine::IGameServices* services = engine::CurrentGameServices();
    return isLoggedIn && services ? services->LocalUserId() : std::string();
}

std::string GameServicesProvider::Name() const {
    engine::IGameServices* services = engine::CurrentGameServices();
    return isLoggedIn && services ? services->LocalUserName() : std::string();
}

void GameServicesProvider::Authenticate(OnComplete callback) {
    if (isLoggedIn) {
        LoadPicture(callback);
        return;
    }
    engine::IGameServices* services = engine::CurrentGameServices();
    if (services == nullptr) {
        Call(callback, false);
        return;
    }
    services->Authenticate(OnMain<bool>([this, callback](bool success) {
        if (!success) {
            isLoggedIn = false;
            Call(callback, false);
            return;
        }
        LoadPicture(callback);
        CloudSave::LinkAccount(*this, nullptr);
    }));
}

void GameServicesProvider::LoadPicture(const OnComplete& callback) {
    if (pictureUrl.empty()) {
        isLoggedIn = true;
        Call(callback, true);
        return;
    }
    DownloadPicture(pictureUrl, [this, callback](const std::string& bytes) {
        TakePicture(bytes, pictureTexture, picture);
        isLoggedIn = true;
        Call(callback, true);
    });
}

void GameServicesProvider::UnlinkAccount(OnComplete callback) {
    CloudSave::UnlinkAccount(*this, [this, callback](bool success) {
        picture.reset();
        pictureUrl.clear();
        isLoggedIn = false;
        Call(callback, success);
    });
}

void GameServicesProvider::SubmitScore(std::int64_t score, std::string leaderboardId, OnComplete callback) {
    engine::IGameServices* services = engine::CurrentGameServices();
    if (services == nullptr) {
        Call(callback, false);
        return;
    }
    services->ReportScore(score, leaderboardId, OnMain<bool>([callback](bool success) { Call(callback, success); }));
}

// The providers handed out.

ISocialProvider& Authentication::Facebook() {
    return FacebookProvider::Instance();
}

ISocialProvider& Authentication::GameServices() {
    return GameServicesProvider::Instance();
}

ISocialProvider& Authentication::Active() {
    GameServicesProvider::Instance();
    return FacebookProvider::Instance();
}

}  // namespace Kelvora::Quillmere::Social
