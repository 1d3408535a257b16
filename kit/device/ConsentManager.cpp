/*
 * Runs the consent flow as a chain: Init asks the SDK to update, OnUpdated has it load and show
 * the form, and OnDismissed reads the resulting consent string. SDK callbacks are posted to the
 * main-thread queue, so those two handlers change the state there. A reported error, a missing SDK
 * or the editor ends the chain early but still sets isReady, because other code waits on that
 * flag.
 */
#include "kit/device/ConsentManager.h"

#include <spdlog/spdlog.h>

#include <exception>

#include "engine/Engine.h"

namespace Kelvora::Quillmere::Device {

namespace {

void LogError(const SdkError& error) {
    spdlog::info("ConsentManager Error: {} ({})", error.message, error.code);
}

/// The consent string the SDK left behind; nothing when reading it failed.
std::optional<std::string> ReadConsentString(IConsentSdk& sdk) {
    try {
        return sdk.ReadPlatformPreference(ConsentManager::kConsentStringKey);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

// Init runs on each call and returns at once after the first, so any caller may be the one that
// starts the flow.
ConsentManager& ConsentManager::Instance() {
    ConsentManager& manager = engine::Engine::Current().Service<ConsentManager>();
    manager.Init();
    return manager;
}

SdkCallback ConsentManager::OnMainThread(void (ConsentManager::*handler)(std::optional<SdkError>)) {
    // The manager is an engine service: it outlives every callback the engine's queue still runs.
    std::shared_ptr<engine::MainThreadQueue> queue = engine::Engine::Current().MainThread();
    // Holds the queue by shared pointer so that it still exists whenever the SDK answers. The
    // inner lambda is mutable because the captured error is moved on into the handler.
    return [queue, this, handler](std::optional<SdkError> error) {
        queue->Post([this, handler, error = std::move(error)]() mutable { (this->*handler)(std::move(error)); });
    };
}

void ConsentManager::Init() {
    if (isInitCalled) return;
    // Set before any work, so a nested or later call to Instance() cannot start a second flow.
    isInitCalled = true;
    engine::Engine& engine = engine::Engine::Current();
    if (engine.GetPlatform().facts.platform == engine::PlatformKind::Editor) {
        isReady = true;
        return;
    }
    IConsentSdk* sdk = CurrentSdks().consent;

    // The date is kept as 32 bits. Read back without a sign, it lasts until 2106 instead of 2038, and every
    // date written before 2038 reads as it did.
    std::int64_t now = engine.Time().UnixMilliseconds() / 1000;
    auto stored = static_cast<std::uint32_t>(engine.Prefs().GetInt(kResetDateKey, 0));
    // With nothing stored the date reads as 0, so a first run resets too. After that a reset needs
    // more than 180 * 86400 = 15,552,000 seconds since the stored date.
    if (static_cast<std::int64_t>(stored) < now - std::int64_t{kResetPeriodDays} * 86400) {
        engine.Prefs().SetInt(kResetDateKey, static_cast<int>(static_cast<std::uint32_t>(now)));
        engine.Prefs().Save();
        if (sdk) sdk->Reset();
    }

    try {
        // Thrown to share the catch below, which logs the reason and ends the wait, just as when
        // Update itself throws.
        if (sdk == nullptr) throw std::runtime_error("there is no consent SDK");
        sdk->Update(OnMainThread(&ConsentManager::OnUpdated));
    } catch (const std::exception& e) {
        spdlog::info("ConsentManager Init Error: {}", e.what());
        isReady = true;
    }
}

void ConsentManager::OnUpdated(std::optional<SdkError> error) {
    if (error) {
        LogError(*error);
        isReady = true;
        return;
    }
    IConsentSdk* sdk = CurrentSdks().consent;
    spdlog::info("ConsentManager Info received: {}", ConsentStatusName(sdk->Status()));
    sdk->LoadAndShowIfRequired(OnMainThread(&ConsentManager::OnDismissed));
}

void ConsentManager::OnDismissed(std::optional<SdkError> error) {
    if (error) LogError(*error);
    // Set even after an error. The string is read later in the same main-thread call, so
    // main-thread code never runs between the two.
    isReady = true;
    // A failed read keeps the string as it was.
    if (std::optional<std::string> read = ReadConsentString(*CurrentSdks().consent)) tcString = std::move(*read);
}

bool ConsentManager::IsPrivacyOptionsRequired() const {
    IConsentSdk* sdk = CurrentSdks().consent;
    // The order matters: the SDK is asked only after the flow has finished and the pointer is
    // known not to be null.
    return isReady && sdk && sdk->PrivacyOptions() == PrivacyOptionsRequirement::Required;
}

void ConsentManager::ShowPrivacyOptionsForm() {
    IConsentSdk* sdk = CurrentSdks().consent;
    if (sdk == nullptr) return;
    std::shared_ptr<engine::MainThreadQueue> queue = engine::Engine::Current().MainThread();
    sdk->ShowPrivacyOptionsForm([queue](std::optional<SdkError> error) {
        if (!error) return;
        // Only the message is copied, and it is logged from the main thread; a form that closes
        // without an error posts nothing.
        queue->Post([message = error->message] {
            spdlog::error("Error showing privacy options form with error: {}", message);
        });
    });
}

}  // namespace Kelvora::Quillmere::Device
