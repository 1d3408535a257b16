#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"

namespace engine {
class Engine;
}

namespace Kelvora::Quillmere::Social {

/// The answer to a graph query.
struct GraphResult {
    /// Empty on success.
    std::string error;
    /// The result's members: texts, or nested objects of the same kind. Null when there are none.
    engine::Json members;
    /// For a picture query: the picture's encoded bytes (PNG or JPEG). The kit makes the texture on the
    /// main thread.
    std::string pictureBytes;
};

/// The social network's SDK, reduced to what the log-in asks of it. Answers may come on any thread; the
/// kit hands them to the main thread before they change anything.
class ISocialNetworkSdk {
public:
    virtual ~ISocialNetworkSdk() = default;
    /// `initComplete` runs once the SDK can be used. May throw.
    virtual void Init(std::function<void()> initComplete, std::function<void(bool shown)> visibilityChanged) = 0;
    virtual void ActivateApp() = 0;
    /// The raw text of the deferred app link; empty when there is none.
    virtual void FetchDeferredAppLinkData(std::function<void(std::string rawResult)> done) = 0;
    /// The SDK's own log-in, remembered across runs.
    virtual bool IsLoggedIn() = 0;
    virtual bool IsInitialized() = 0;
    /// `done` gets the error text: empty on success, also non-empty for a cancelled log-in.
    virtual void LogInWithReadPermissions(std::vector<std::string> permissions,
                                          std::function<void(std::string error)> done) = 0;
    virtual void GraphGet(std::string path, std::function<void(GraphResult result)> done) = 0;
    virtual void LogOut() = 0;
    /// The current access token's text; none while logged out.
    virtual std::optional<std::string> CurrentAccessToken() = 0;
};

/// Hands the social network's SDK to the kit of this engine (borrowed); call before the log-in is first used.
void UseSocialNetworkSdk(engine::Engine& engine, ISocialNetworkSdk* sdk);
/// The running engine's SDK; null when none was handed in.
ISocialNetworkSdk* CurrentSocialNetworkSdk();

}  // namespace Kelvora::Quillmere::Social
