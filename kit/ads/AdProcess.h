#pragma once

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "kit/QuillmereSettings.h"
#include "kit/ads/AdManager.h"
#include "kit/ads/AdSdks.h"
#include "kit/ads/FormatManagers.h"
#include "kit/ads/Networks.h"

namespace Kelvora::Quillmere::Ads {

/// What the ads keep for the process: it lives in the running engine, so a new engine is a restart.
struct AdProcess {
    AdSdks sdks;
    engine::Ref<AdManager> manager;
    engine::Ref<BannerManager> banner;
    engine::Ref<InterstitialManager> interstitial;
    engine::Ref<RewardedManager> rewarded;
    float lockTimeOut = -1;
    bool googleEnabled = false;
    bool maxEnabled = false;
    bool maxAps = false;
    bool ironSourceEnabled = false;
    bool ironSourceAps = false;
    std::unique_ptr<GoogleNetwork> google;
    std::unique_ptr<AppLovinMaxNetwork> max;
    std::unique_ptr<IronSourceNetwork> ironSource;
    std::unique_ptr<AmazonApsNetwork> aps;
};

inline AdProcess& Process() {
    return engine::Engine::Current().Service<AdProcess>();
}

/// The banner goes at the top when the build's settings say so, at the bottom otherwise.
inline bool BannerAtTop() {
    return Setting::QuillmereSettings::BannerPosition() == Setting::QuillmereSettings::BannerPositions::Top;
}

inline std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// Without white space at either end.
inline std::string Trimmed(const std::string& text) {
    auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    auto first = std::find_if_not(text.begin(), text.end(), space);
    auto last = std::find_if_not(text.rbegin(), text.rend(), space).base();
    return first < last ? std::string(first, last) : std::string();
}

/// True in the engine's editor, where the SDKs do not run.
inline bool InEditor() {
    return engine::Engine::Current().GetPlatform().facts.platform == engine::PlatformKind::Editor;
}

}  // namespace Kelvora::Quillmere::Ads
