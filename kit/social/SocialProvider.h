#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/DrawList.h"
#include "kit/analytics/CrossPromotion.h"

namespace Kelvora::Quillmere::Social {

/// The networks a player's account can come from. Its name is what the kit server is told.
enum class Providers : std::int32_t { Facebook = 0, Apple = 1, GameServices = 2, Other = 3 };
std::string_view ProviderName(Providers network);

/// Completion of an account operation: whether it succeeded. A null callback is not called.
using OnComplete = std::function<void(bool success)>;

/// A downloaded picture shown whole, pivot at its centre.
using Sprite = Analytics::RuntimeSprite;

/// A way for the player to log in, with what the kit server needs to know of the account. Members are
/// read-only to callers; the operations report on the main thread.
class ISocialProvider {
public:
    virtual ~ISocialProvider() = default;
    virtual Providers Network() const = 0;
    /// Empty while nobody is logged in.
    virtual std::string UserId() const = 0;
    virtual std::string Name() const = 0;
    /// The access token sent to the kit server; empty when there is none.
    virtual std::string Token() const = 0;
    virtual std::string PictureUrl() const = 0;
    virtual std::optional<engine::TextureId> PictureTexture() const = 0;
    virtual std::optional<Sprite> Picture() const = 0;
    /// The provider has finished starting up.
    virtual bool IsReady() const = 0;
    virtual bool IsLoggedIn() const = 0;
    /// Logs in, or refreshes a remembered log-in.
    virtual void Authenticate(OnComplete callback) = 0;
    /// Unlinks the account from this device on the kit server, then logs out.
    virtual void UnlinkAccount(OnComplete callback) = 0;
    virtual void SubmitScore(std::int64_t score, std::string leaderboardId, OnComplete callback) = 0;
};

}  // namespace Kelvora::Quillmere::Social
