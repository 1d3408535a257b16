/*
 * Loads the kit's settings from one JSON resource and answers the static getters from it. The
 * first call to Instance reads and parses the text, and later calls return the same object.
 * Setters change that object in memory only; nothing is written back to the resource. The two
 * values given at launch are held beside the instance in SettingsState, so they can be set before
 * the settings are loaded and are not touched by loading. Everything goes through the current
 * engine, so one must exist before any of the static accessors is called.
 */
#include "kit/QuillmereSettings.h"

#include <spdlog/spdlog.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/Json.h"

namespace Kelvora::Quillmere::Setting {

namespace {

/// The process-wide instance and the endpoint given at launch.
struct SettingsState {
    // Null until Instance first runs, which is how it knows that loading is still to be done.
    std::unique_ptr<QuillmereSettings> instance;
    // Empty means that no endpoint was given at launch; launchPrivacyPage follows the same rule.
    std::string launchEndPoint;
    std::string launchPrivacyPage;
};

// The last choice of PrivacyPageUrl, which therefore never returns an empty text.
constexpr std::string_view kPublishedPrivacyPage = "https://tumblegrove.example/privacy";

SettingsState& State() {
    return engine::Engine::Current().Service<SettingsState>();
}

// Keeps "no list" apart from "an empty list": a missing or non-array member gives nullopt, while
// [] gives an empty vector. Items that are not strings are dropped, so ["a", 5, "b"] becomes a and
// b.
std::optional<std::vector<std::string>> ReadTexts(const engine::Json& object, std::string_view name) {
    const engine::Json* member = engine::FindMember(object, name);
    if (!member || !member->is_array()) return std::nullopt;
    std::vector<std::string> texts;
    for (const engine::Json& item : *member) {
        if (item.is_string()) texts.push_back(item.get<std::string>());
    }
    return texts;
}

// Reads 64 bits wide and checks the range before narrowing, so 3000000000 becomes 0 instead of
// wrapping to a negative number.
int ReadInt(const engine::Json& object, std::string_view name) {
    std::int64_t value = engine::GetInt(object, name, 0);
    return value >= INT32_MIN && value <= INT32_MAX ? static_cast<int>(value) : 0;
}

}  // namespace

// Fails only when the text is not JSON or its top level is not an object; `error` is written in
// those two cases alone. Problems in single fields do not fail the parse: ReadInt and ReadTexts
// turn them into 0 or nullopt.
std::optional<QuillmereSettings> QuillmereSettings::Parse(std::string_view json, std::string& error) {
    engine::JsonParse parsed = engine::ParseJson(json);
    if (!parsed.Ok()) {
        error = parsed.error;
        return std::nullopt;
    }
    // Text such as [] or 5 is valid JSON but has no members to look up.
    if (!parsed.value.is_object()) {
        error = "the kit settings are not a JSON object";
        return std::nullopt;
    }
    const engine::Json& v = parsed.value;
    QuillmereSettings s;
    s.apiEndPoint = engine::GetString(v, "apiEndPoint");
    s.buildVersion = ReadInt(v, "buildVersion");
    s.googleAppId = ReadInt(v, "googleAppId");
    s.googleApiKey = engine::GetString(v, "googleApiKey");
    s.appleAppId = ReadInt(v, "appleAppId");
    s.appleApiKey = engine::GetString(v, "appleApiKey");
    s.amazonAppId = ReadInt(v, "amazonAppId");
    s.amazonApiKey = engine::GetString(v, "amazonApiKey");
    s.huaweiAppId = ReadInt(v, "huaweiAppId");
    s.huaweiApiKey = engine::GetString(v, "huaweiApiKey");
    // Enumerations are kept as stored, also values without a name: the store choice treats them itself.
    s.androidStore = static_cast<Device::AndroidStores>(ReadInt(v, "androidStore"));
    s.testMode = engine::GetBool(v, "testMode");
    s.testDevices = ReadTexts(v, "testDevices");
    s.iosTrackingDescription = engine::GetString(v, "iosTrackingDescription");
    s.sdkAdNetworks = ReadTexts(v, "sdkAdNetworks");
    s.iosFrameworks = ReadTexts(v, "iosFrameworks");
    // Unlike the store, this value is forced into the enumeration: 0 is Top and anything else, say
    // 7, is Bottom. A missing member takes the default passed in and is Bottom too.
    s.bannerPosition = static_cast<BannerPositions>(
        engine::GetInt(v, "bannerPosition", static_cast<int>(BannerPositions::Bottom)) == 0 ? 0 : 1);
    // Without a "build" member these fields keep their initial values: empty texts and the default
    // timeout.
    if (const engine::Json* build = engine::FindMember(v, "build")) {
        s.buildEndPoint = engine::GetString(*build, "endPoint");
        s.applicationIdentifier = engine::GetString(*build, "applicationIdentifier");
        s.cipherKey = engine::GetString(*build, "cipherKey");
        s.cipherIv = engine::GetString(*build, "cipherIv");
        s.requestTimeoutSeconds = engine::GetNumber(*build, "requestTimeoutSeconds", kDefaultRequestTimeoutSeconds);
        s.privacyPageUrl = engine::GetString(*build, "privacyPageUrl");
    }
    return s;
}

// Loads at most once. The object is never replaced afterwards, so references to it stay good while
// the state lives, and a failed load is not tried again.
QuillmereSettings& QuillmereSettings::Instance() {
    SettingsState& state = State();
    if (state.instance) return *state.instance;
    std::optional<QuillmereSettings> loaded;
    engine::IResources* resources = engine::Engine::Current().GetPlatform().resources;
    // A platform without resources counts the same as a missing file.
    std::optional<std::string> text = resources ? resources->ReadText(kResourcePath) : std::nullopt;
    if (text) {
        std::string error;
        loaded = Parse(*text, error);
        // Only a text that was found but did not parse is logged; a missing resource passes
        // silently.
        if (!loaded) spdlog::error("The kit settings \"{}\" could not be read: {}.", QuillmereSettingsFile, error);
    }
    // A missing or unreadable resource gives the defaults, once for the whole process.
    state.instance = std::make_unique<QuillmereSettings>(loaded ? std::move(*loaded) : QuillmereSettings{});
    return *state.instance;
}

// When a launch endpoint is set, this returns without loading the settings at all.
std::string QuillmereSettings::ApiEndPoint() {
    const std::string& launch = State().launchEndPoint;
    return launch.empty() ? Instance().buildEndPoint : launch;
}
void QuillmereSettings::SetApiEndPoint(std::string value) {
    Instance().apiEndPoint = std::move(value);
}
// An empty text withdraws the launch endpoint, and ApiEndPoint goes back to the build's.
void QuillmereSettings::UseLaunchEndPoint(std::string endPoint) {
    State().launchEndPoint = std::move(endPoint);
}
std::string QuillmereSettings::BuildEndPoint() {
    return Instance().buildEndPoint;
}

int QuillmereSettings::BuildVersion() {
    return Instance().buildVersion;
}
void QuillmereSettings::SetBuildVersion(int value) {
    Instance().buildVersion = value;
}
int QuillmereSettings::GooglePlayAppId() {
    return Instance().googleAppId;
}
void QuillmereSettings::SetGooglePlayAppId(int value) {
    Instance().googleAppId = value;
}
// The text getters return copies, so a text already obtained does not change when a setter runs
// later.
std::string QuillmereSettings::GooglePlayApiKey() {
    return Instance().googleApiKey;
}
void QuillmereSettings::SetGooglePlayApiKey(std::string value) {
    Instance().googleApiKey = std::move(value);
}
int QuillmereSettings::AppStoreAppId() {
    return Instance().appleAppId;
}
void QuillmereSettings::SetAppStoreAppId(int value) {
    Instance().appleAppId = value;
}
std::string QuillmereSettings::AppStoreApiKey() {
    return Instance().appleApiKey;
}
void QuillmereSettings::SetAppStoreApiKey(std::string value) {
    Instance().appleApiKey = std::move(value);
}
int QuillmereSettings::AmazonAppId() {
    return Instance().amazonAppId;
}
void QuillmereSettings::SetAmazonAppId(int value) {
    Instance().amazonAppId = value;
}
std::string QuillmereSettings::AmazonApiKey() {
    return Instance().amazonApiKey;
}
void QuillmereSettings::SetAmazonApiKey(std::string value) {
    Instance().amazonApiKey = std::move(value);
}
int QuillmereSettings::HuaweiAppId() {
    return Instance().huaweiAppId;
}
void QuillmereSettings::SetHuaweiAppId(int value) {
    Instance().huaweiAppId = value;
}
std::string QuillmereSettings::HuaweiApiKey() {
    return Instance().huaweiApiKey;
}
void QuillmereSettings::SetHuaweiApiKey(std::string value) {
    Instance().huaweiApiKey = std::move(value);
}
Device::AndroidStores QuillmereSettings::AndroidStore() {
    return Instance().androidStore;
}
void QuillmereSettings::SetAndroidStore(Device::AndroidStores value) {
    Instance().androidStore = value;
}
bool QuillmereSettings::TestMode() {
    return Instance().testMode;
}
void QuillmereSettings::SetTestMode(bool value) {
    Instance().testMode = value;
}
// The list getters return references into the instance: a later SetTestDevices changes what the
// caller sees and invalidates its iterators. Copy the list to keep it.
const std::optional<std::vector<std::string>>& QuillmereSettings::TestDevices() {
    return Instance().testDevices;
}
void QuillmereSettings::SetTestDevices(std::optional<std::vector<std::string>> value) {
    Instance().testDevices = std::move(value);
}
std::string QuillmereSettings::IosTrackingDescription() {
    return Instance().iosTrackingDescription;
}
void QuillmereSettings::SetIosTrackingDescription(std::string value) {
    Instance().iosTrackingDescription = std::move(value);
}
const std::optional<std::vector<std::string>>& QuillmereSettings::SdkAdNetworks() {
    return Instance().sdkAdNetworks;
}
void QuillmereSettings::SetSdkAdNetworks(std::optional<std::vector<std::string>> value) {
    Instance().sdkAdNetworks = std::move(value);
}
const std::optional<std::vector<std::string>>& QuillmereSettings::IosFrameworks() {
    return Instance().iosFrameworks;
}
void QuillmereSettings::SetIosFrameworks(std::optional<std::vector<std::string>> value) {
    Instance().iosFrameworks = std::move(value);
}
QuillmereSettings::BannerPositions QuillmereSettings::BannerPosition() {
    return Instance().bannerPosition;
}
void QuillmereSettings::SetBannerPosition(BannerPositions value) {
    Instance().bannerPosition = value;
}

// A store value without a name, which Parse lets through, is treated as Google Play. The Apple id
// is not chosen here; AppStoreAppId gives it.
int QuillmereSettings::AppId() const {
    switch (androidStore) {
        case Device::AndroidStores::Huawei:
            return huaweiAppId;
        case Device::AndroidStores::Amazon:
            return amazonAppId;
        default:
            return googleAppId;
    }
}

// Must choose by the same cases as AppId, or an id would be paired with another store's key.
std::string QuillmereSettings::ApiKey() const {
    switch (androidStore) {
        case Device::AndroidStores::Huawei:
            return huaweiApiKey;
        case Device::AndroidStores::Amazon:
            return amazonApiKey;
        default:
            return googleApiKey;
    }
}

std::string QuillmereSettings::ApplicationIdentifier() {
    return Instance().applicationIdentifier;
}
// The text exactly as stored; no decoding happens here, nor in CipherIvText.
std::string QuillmereSettings::CipherKeyText() {
    return Instance().cipherKey;
}
std::string QuillmereSettings::CipherIvText() {
    return Instance().cipherIv;
}

double QuillmereSettings::RequestTimeoutSeconds() {
    return Instance().requestTimeoutSeconds;
}
void QuillmereSettings::SetRequestTimeoutSeconds(double value) {
    Instance().requestTimeoutSeconds = value;
}

// The order is the reverse of ApiEndPoint's: here the build's value wins and the launch value only
// fills a gap. With both set, the build's page is returned.
std::string QuillmereSettings::PrivacyPageUrl() {
    if (!Instance().privacyPageUrl.empty()) return Instance().privacyPageUrl;
    const std::string& local = State().launchPrivacyPage;
    return local.empty() ? std::string(kPublishedPrivacyPage) : local;
}
void QuillmereSettings::SetPrivacyPageUrl(std::string value) {
    Instance().privacyPageUrl = std::move(value);
}
// Has no visible effect while the settings name a page of their own.
void QuillmereSettings::UseLaunchPrivacyPage(std::string url) {
    State().launchPrivacyPage = std::move(url);
}

}  // namespace Kelvora::Quillmere::Setting
