#pragma once

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "host/StandIns/ConsentStandIn.h"
#include "host/StandIns/DevicePlugin.h"
#include "host/StandIns/SdkStandIns.h"
#include "host/StandIns/SocialStandIns.h"
#include "kit/Sdk.h"

namespace host {

/// Every outside SDK the kit calls, stood in for on this machine. Outlives the engine it is handed to.
struct StandIns {
    explicit StandIns(const engine::DeviceFacts& facts) : devicePlugin(facts) {}

    /// The kit's view of them.
    Kelvora::Quillmere::Sdks Sdks() {
        return {&devicePlugin, &advertisingId, &notifications, &onlineServices, &consent, &analytics};
    }

    MachineDevicePluginClass devicePlugin;
    AdvertisingIdStandIn advertisingId;
    NotificationsStandIn notifications;
    OnlineServicesStandIn onlineServices;
    ConsentStandIn consent;
    AnalyticsStandIn analytics;
    SocialNetworkStandIn socialNetwork;
    GameServicesStandIn gameServices;

    /// Hands the kit's SDKs, the social network's and the game services to the engine.
    void HandTo(engine::Engine& engine) {
        Kelvora::Quillmere::UseSdks(engine, Sdks());
        Kelvora::Quillmere::Social::UseSocialNetworkSdk(engine, &socialNetwork);
        engine::UseGameServices(engine, &gameServices);
    }
};

}  // namespace host
