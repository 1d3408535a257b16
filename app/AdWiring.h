#pragma once

#include "engine/Engine.h"
#include "screens/LoadingScreen.h"

namespace app {

/// Hands the board its ad calls and remote settings over the kit's ad managers and remote configuration.
/// With no ad ready (no network, or no SDKs handed in) every call is a quiet no-op and the board plays on.
void WireAds(engine::Engine& engine);

/// The start-up screen's ad steps: the ad manager is made (and starts walking the waterfall) and the banner
/// loop starts.
void WireStartUpAds(Menu::StartUpServices& services);

/// Makes the ad manager, which starts walking the waterfall once consent and configuration are in.
void StartAds();
/// Whether the ad manager has walked the waterfall.
bool AdsReady();

}  // namespace app
