/*
 * Sends game events and ad revenue along two paths, the kit's web API and, when the configuration
 * allows it, the analytics SDK. The public methods only start a task. That task calls the SDK
 * straight away, while Send holds the web report back until RemoteConfig has loaded, because the
 * user id is part of the address.
 */
#include "kit/analytics/EventManager.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <cmath>

#include "engine/Engine.h"
#include "kit/QuillmereSettings.h"
#include "kit/analytics/FirebaseManager.h"
#include "kit/analytics/KitWeb.h"
#include "kit/analytics/RemoteConfig.h"
#include "kit/device/Device.h"

namespace Kelvora::Quillmere::Analytics {

namespace {

constexpr double kPollSeconds = 0.05;

struct EventManagerSlot {
    engine::Ref<EventManager> instance;
};

// Writes the shortest digits that read back as the same float, whatever the locale. 2500 becomes
// "2500", but 1000000 becomes "1e+06", as that form is shorter.
std::string FloatText(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc{} ? std::string(buffer, end) : std::string("0");
}

/// Sends one report once the configuration has loaded; the reply is not read.
engine::Task Send(std::string path, engine::FormFields fields) {
    // This wait has no time limit: a report made before the configuration is in stays pending
    // until it is.
    co_await engine::Until([] { return RemoteConfig::Instance().IsLoaded(); }, kPollSeconds);
    engine::WebCall call = PostToKit(RemoteConfig::Instance().UserId(), path, std::move(fields));
    // The lambda refers to a local of this task, so the task has to stay alive until the call is
    // done.
    co_await engine::Until([&call] { return call.IsDone(); }, kPollSeconds);
}

}  // namespace

std::string_view EventManager::EventName(Events event) {
    return event == Events::LevelUp ? "LevelUp" : "ConversionValue";
}

EventManager& EventManager::Instance() {
    EventManagerSlot& slot = engine::Engine::Current().Service<EventManagerSlot>();
    if (EventManager* existing = slot.instance.Get()) return *existing;
    engine::Object& object = engine::Engine::Current().Objects().Create("Event Manager");
    object.KeepAcrossLoads();
    EventManager& manager = object.Add<EventManager>();
    // The slot keeps only a reference to the component. Once that yields null, the next call makes
    // a new object.
    slot.instance = engine::Ref<EventManager>(manager);
    return manager;
}

void EventManager::LogEvent(Events eventName, std::string parameter, std::int64_t value) {
    SendEvent(eventName, std::move(parameter), value);
}

void EventManager::LogAdRevenue(std::string mediation, std::string network, std::string adUnit, std::string adFormat,
                                std::string currency, double revenue, std::string precision) {
    SendAdRevenue(std::move(mediation), std::move(network), std::move(adUnit), std::move(adFormat), std::move(currency),
                  revenue, std::move(precision));
}

engine::Task EventManager::SendEvent(Events eventName, std::string parameter, std::int64_t value) {
    // Read at once, without waiting for the configuration. Before it has loaded the setting reads
    // as false, so the SDK gets nothing while the web report still waits its turn.
    if (RemoteConfig::Instance().GetBool("enable_firebase_sdk")) {
        FirebaseManager::Instance().LogEvent(eventName, parameter, value);
    }
    if (eventName == Events::ConversionValue) {
        Device::DeviceManager::Device().UpdatePostbackConversionValue(static_cast<std::int32_t>(value));
    }
    // The web report carries the event's name and value; the parameter goes to the SDK alone.
    co_await Send("/log-event", {{"event", std::string(EventName(eventName))}, {"value", std::to_string(value)}});
}

engine::Task EventManager::SendAdRevenue(std::string mediation, std::string network, std::string adUnit,
                                         std::string adFormat, std::string currency, double revenue,
                                         std::string precision) {
    // Revenue from the editor or from test mode is reported nowhere, neither to the SDK nor to the
    // web API.
    if (engine::Engine::Current().GetPlatform().facts.platform == engine::PlatformKind::Editor ||
        Setting::QuillmereSettings::TestMode()) {
        co_return;
    }
    auto value = static_cast<float>(revenue);
    // Not greater than 0 also catches a revenue that is no number at all.
    if (!(value > 0)) co_return;
    // The web API gets millionths of the currency unit: a revenue of 0.0025 is sent as "2500". The
    // SDK gets the unscaled value.
    float micro = value * 1000000.0f;
    if (currency.empty()) currency = "USD";
    RemoteConfig& config = RemoteConfig::Instance();
    // The empty default matters: with no event name configured, the SDK call is left out, though
    // the web report still goes.
    if (config.GetBool("enable_firebase_sdk") && !config.GetString("firebase_paid_event", "").empty()) {
        FirebaseManager::Instance().OnAdPaidEvent(mediation, network, adUnit, adFormat, currency, value);
    }
    std::string microText = FloatText(micro);
    co_await Send("/ad-revenue", {{"micro_revenue", microText},
                                  {"currency", currency},
                                  {"placement", adUnit},
                                  {"network", network},
                                  {"mediation", mediation},
                                  {"format", adFormat},
                                  {"precision", precision}});
    spdlog::info("LogAdRevenue: {} {} {} {} {} {} {} = {}", mediation, network, adUnit, adFormat, revenue,
                 FloatText(value), currency, microText);
}

}  // namespace Kelvora::Quillmere::Analytics
