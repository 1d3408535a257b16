#pragma once

#include "engine/Platform.h"
#include "host/StandIns/ConsentStandIn.h"
#include "host/StandIns/DevicePlugin.h"
#include "host/StandIns/SdkStandIns.h"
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
};

}  // namespace host
