/*
 * Sets up the kit's SDK objects and picks its endpoint by precedence: the launch argument, then
 * the build's endpoint, then a server run in-process. SDKs are handed over before the endpoint is
 * settled, so they are in place even when Start returns false. Only a refused launch endpoint
 * makes it fail.
 */
#include "app/KitWiring.h"

#include <spdlog/spdlog.h>

#include "host/StandIns/SampleAdStage.h"
#include "kit/QuillmereSettings.h"
#include "kit/Sdk.h"
#include "kit/ads/AdSdks.h"
#include "kit/analytics/KitWeb.h"

namespace app {

namespace {
constexpr std::string_view kServerSettings = "data/kit-server.json";
}  // namespace

bool KitWiring::Start(engine::Engine& engine, const std::string& apiEndpoint, const std::filesystem::path& dataDir,
                      std::string& error) {
    using Kelvora::Quillmere::Setting::QuillmereSettings;
    // Kept in a member because the engine is handed these objects and they must outlive this call.
    standIns = std::make_unique<host::StandIns>(engine.GetPlatform().facts);
    standIns->HandTo(engine);
    adStandIns = std::make_unique<host::AdStandIns>();
    Kelvora::Quillmere::Ads::UseAdSdks(engine, adStandIns->Sdks());
    host::ShowSampleAds(engine, adStandIns->source);

    if (!apiEndpoint.empty()) {
        if (!Kelvora::Quillmere::Analytics::IsAcceptableEndPoint(apiEndpoint)) {
            error = "the endpoint \"" + apiEndpoint + "\" must be https, or http on this machine's loopback";
            return false;
        }
        // The kit appends the application id directly.
        QuillmereSettings::UseLaunchEndPoint(apiEndpoint.ends_with('/') ? apiEndpoint : apiEndpoint + "/");
        // A given "host/api" has become "host/api/" by now, while one already ending in a slash is
        // unchanged; no local server is started.
        return true;
    }
    if (!QuillmereSettings::BuildEndPoint().empty()) return true;

    // Without its server the game still plays: the kit goes on with its stored configuration.
    std::optional<std::string> settings =
        engine.GetPlatform().resources ? engine.GetPlatform().resources->ReadText(kServerSettings) : std::nullopt;
    // Also taken when the platform has no resources at all.
    if (!settings) {
        spdlog::error("The local kit server's settings ({}) are missing; the kit runs without a server.",
                      kServerSettings);
        return true;
    }
    // Kept apart from the caller's error, since this failure is only logged and Start still
    // returns true.
    std::string serverError;
    server = host::KitServer::Start({*settings, dataDir, 0, {}}, serverError);
    if (!server) {
        spdlog::error("The local kit server could not start ({}); the kit runs without a server.", serverError);
        return true;
    }
    // Read from the running server, so this has to follow a successful start.
    QuillmereSettings::UseLaunchEndPoint(server->Endpoint());
    QuillmereSettings::UseLaunchPrivacyPage(server->PrivacyUrl());
    return true;
}

}  // namespace app
