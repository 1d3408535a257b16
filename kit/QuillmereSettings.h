#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvora::Quillmere::Device {

/// The Android store a build is made for.
enum class AndroidStores : std::int32_t { GooglePlay = 0, Amazon = 1, Huawei = 2 };

}  // namespace Kelvora::Quillmere::Device

namespace Kelvora::Quillmere::Setting {

/// The build-time configuration of the services kit, read from the resource "Quillmere"
/// (assets/data/Quillmere.json) on first use and kept for the life of the process. Every build setting of
/// the kit lives in that one file: the asset's fields, and under "build" the endpoint, the application
/// identifier and the cipher texts of the stored configuration.
class QuillmereSettings {
public:
    enum class BannerPositions : std::int32_t { Top = 0, Bottom = 1 };

    static constexpr std::string_view QuillmereSettingsFile = "Quillmere";
    /// Where the resource lies among the baked data files.
    static constexpr std::string_view kResourcePath = "data/Quillmere.json";

    /// The process-wide settings, loaded on first use.
    static QuillmereSettings& Instance();

    /// The endpoint: the one given at launch (a command-line address or the local kit server) when there
    /// is one, else the build's. It ends in "/api/", so that the application id follows directly.
    static std::string ApiEndPoint();
    static void SetApiEndPoint(std::string value);
    /// The endpoint chosen at launch; it takes the place of the build's for this process.
    static void UseLaunchEndPoint(std::string endPoint);
    /// The endpoint written into the build's resource ("" when none).
    static std::string BuildEndPoint();

    static int BuildVersion();
    static void SetBuildVersion(int value);
    static int GooglePlayAppId();
    static void SetGooglePlayAppId(int value);
    static std::string GooglePlayApiKey();
    static void SetGooglePlayApiKey(std::string value);
    static int AppStoreAppId();
    static void SetAppStoreAppId(int value);
    static std::string AppStoreApiKey();
    static void SetAppStoreApiKey(std::string value);
    static int AmazonAppId();
    static void SetAmazonAppId(int value);
    static std::string AmazonApiKey();
    static void SetAmazonApiKey(std::string value);
    static int HuaweiAppId();
    static void SetHuaweiAppId(int value);
    static std::string HuaweiApiKey();
    static void SetHuaweiApiKey(std::string value);
    static Device::AndroidStores AndroidStore();
    static void SetAndroidStore(Device::AndroidStores value);
    static bool TestMode();
    static void SetTestMode(bool value);
    static const std::optional<std::vector<std::string>>& TestDevices();
    static void SetTestDevices(std::optional<std::vector<std::string>> value);
    static std::string IosTrackingDescription();
    static void SetIosTrackingDescription(std::string value);
    static const std::optional<std::vector<std::string>>& SdkAdNetworks();
    static void SetSdkAdNetworks(std::optional<std::vector<std::string>> value);
    static const std::optional<std::vector<std::string>>& IosFrameworks();
    static void SetIosFrameworks(std::optional<std::vector<std::string>> value);
    static BannerPositions BannerPosition();
    static void SetBannerPosition(BannerPositions value);

    /// The application id and API key of the build's store.
    int AppId() const;
    std::string ApiKey() const;

    /// Build settings kept beside the asset's fields.
    static std::string ApplicationIdentifier();
    static std::string CipherKeyText();
    static std::string CipherIvText();

    /// How long a request of the kit may take before it fails; 0 or less waits without limit.
    static constexpr double kDefaultRequestTimeoutSeconds = 30;
    static double RequestTimeoutSeconds();
    static void SetRequestTimeoutSeconds(double value);

    /// The privacy policy's address: the build's when it names one, else the page of the local kit server when
    /// the game runs one, else the game's published page.
    static std::string PrivacyPageUrl();
    static void SetPrivacyPageUrl(std::string value);
    /// The local kit server's privacy page, given when the game starts the server.
    static void UseLaunchPrivacyPage(std::string url);

    /// Reads the resource's text into an instance; an unreadable text gives nothing and a reason.
    static std::optional<QuillmereSettings> Parse(std::string_view json, std::string& error);

private:
    std::string apiEndPoint;
    int buildVersion = 0;
    int googleAppId = 0;
    std::string googleApiKey;
    int appleAppId = 0;
    std::string appleApiKey;
    int amazonAppId = 0;
    std::string amazonApiKey;
    int huaweiAppId = 0;
    std::string huaweiApiKey;
    Device::AndroidStores androidStore = Device::AndroidStores::GooglePlay;
    bool testMode = false;
    std::optional<std::vector<std::string>> testDevices;
    std::string iosTrackingDescription;
    std::optional<std::vector<std::string>> sdkAdNetworks;
    std::optional<std::vector<std::string>> iosFrameworks;
    BannerPositions bannerPosition = BannerPositions::Bottom;

    // The build's own settings.
    std::string buildEndPoint;
    std::string applicationIdentifier;
    std::string cipherKey;
    std::string cipherIv;
    double requestTimeoutSeconds = kDefaultRequestTimeoutSeconds;
    std::string privacyPageUrl;
};

}  // namespace Kelvora::Quillmere::Setting
