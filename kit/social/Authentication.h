#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Object.h"
#include "kit/social/SocialProvider.h"

namespace Kelvora::Quillmere::Social {

/// Log-in through the social network. One for the process, made on first use; it starts the SDK then.
/// With a remembered log-in it becomes ready only once the profile and picture have been fetched.
class FacebookProvider final : public ISocialProvider {
public:
    static FacebookProvider& Instance();

    Providers Network() const override { return Providers::Facebook; }
    std::string UserId() const override { return userId; }
    std::string Name() const override { return name; }
    std::string Token() const override;
    std::string PictureUrl() const override { return pictureUrl; }
    std::optional<engine::TextureId> PictureTexture() const override { return pictureTexture; }
    std::optional<Sprite> Picture() const override { return picture; }
    bool IsReady() const override { return isReady; }
    bool IsLoggedIn() const override { return isLoggedIn; }
    void Authenticate(OnComplete callback) override;
    void UnlinkAccount(OnComplete callback) override;
    void SubmitScore(std::int64_t score, std::string leaderboardId, OnComplete callback) override;

    /// The raw text of the deferred app link, once one came.
    const std::string& AppLink() const { return appLink; }

    FacebookProvider();
    ~FacebookProvider() override;
    FacebookProvider(const FacebookProvider&) = delete;
    FacebookProvider& operator=(const FacebookProvider&) = delete;

private:
    void Start();
    void OnInitComplete();
    void FetchProfile(const OnComplete& callback);
    void LoadPicture(const OnComplete& callback);

    bool isReady = false;
    bool isLoggedIn = false;
    std::string userId;
    std::string name;
    std::string pictureUrl;
    std::optional<engine::TextureId> pictureTexture;
    std::optional<Sprite> picture;
    std::string appLink;
};

/// The platform's game services: the local player is signed in silently when the provider is first used.
class GameServicesProvider final : public ISocialProvider {
public:
    static GameServicesProvider& Instance();

    Providers Network() const override { return Providers::GameServices; }
    std::string UserId() const override;
    std::string Name() const override;
    std::string Token() const override { return {}; }
    std::string PictureUrl() const override { return pictureUrl; }
    std::optional<engine::TextureId> PictureTexture() const override { return pictureTexture; }
    std::optional<Sprite> Picture() const override { return picture; }
    bool IsReady() const override { return isReady; }
    bool IsLoggedIn() const override { return isLoggedIn; }
    void Authenticate(OnComplete callback) override;
    void UnlinkAccount(OnComplete callback) override;
    /// Straight to the platform's leaderboard, logged in or not.
    void SubmitScore(std::int64_t score, std::string leaderboardId, OnComplete callback) override;

    GameServicesProvider();
    ~GameServicesProvider() override;
    GameServicesProvider(const GameServicesProvider&) = delete;
    GameServicesProvider& operator=(const GameServicesProvider&) = delete;

private:
    void Init();
    void LoadPicture(const OnComplete& callback);

    bool isReady = false;
    bool isLoggedIn = false;
    std::string pictureUrl;
    std::optional<engine::TextureId> pictureTexture;
    std::optional<Sprite> picture;
};

/// Hands out the log-in providers.
class Authentication {
public:
    static ISocialProvider& Facebook();
    static ISocialProvider& GameServices();
    /// Starts the game services' silent sign-in on first use, and answers the social network's provider.
    static ISocialProvider& Active();
};

}  // namespace Kelvora::Quillmere::Social
