#include "host/StandIns/SdkStandIns.h"

#include <spdlog/spdlog.h>

#include "host/StandIns/DevicePlugin.h"

namespace host {

void AdvertisingIdStandIn::Request(std::function<void(std::string, bool, std::string)> answer) {
    AnswerScript copy = script;
    threads.After(script, [copy, answer = std::move(answer)] {
        if (copy.outcome == AnswerScript::Outcome::Fail) {
            answer("", false, "the advertising id is not available");
        } else {
            answer(std::string(MachineDevicePlugin::kNoAdvertisingId), false, "");
        }
    });
}

void NotificationsStandIn::RegisterChannel(const Kelvora::Quillmere::NotificationChannel& channel) {
    channels.push_back(channel);
}

void NotificationsStandIn::Send(const Kelvora::Quillmere::LocalNotification& notification, std::string_view channelId) {
    spdlog::info("Local notification on \"{}\": {}", channelId, notification.title);
    pending.push_back(notification);
}

void NotificationsStandIn::CancelAll() {
    pending.clear();
    ++cancelCount;
}

void OnlineServicesStandIn::Start(std::function<void(std::string, std::optional<std::string>)> done) {
    bool fails = script.outcome == AnswerScript::Outcome::Fail;
    threads.After(script, [fails, done = std::move(done)] {
        if (fails) {
            done("Uninitialized", std::string("the online services could not be reached"));
        } else {
            done("Initialized", std::nullopt);
        }
    });
}

void AnalyticsStandIn::SetRemoteValues(std::map<std::string, std::string> values) {
    std::lock_guard lock(mutex);
    fetched = std::move(values);
}

void AnalyticsStandIn::CheckDependencies(std::function<void(std::string)> done) {
    std::string status = dependencies.outcome == AnswerScript::Outcome::Fail ? "unavailable" : dependencyStatus;
    threads.After(dependencies, [status, done = std::move(done)] { done(status); });
}

void AnalyticsStandIn::SetUserId(std::string id) {
    std::lock_guard lock(mutex);
    userId = std::move(id);
}

void AnalyticsStandIn::LogEvent(std::string name, std::vector<Kelvora::Quillmere::AnalyticsParameter> parameters) {
    spdlog::debug("Analytics event {}", name);
    std::lock_guard lock(mutex);
    events.push_back({std::move(name), std::move(parameters)});
}

void AnalyticsStandIn::FetchAndActivate(std::function<void()> done) {
    bool fails = fetch.outcome == AnswerScript::Outcome::Fail;
    threads.After(fetch, [this, fails, done = std::move(done)] {
        if (!fails) {
            std::lock_guard lock(mutex);
            active = fetched;
        }
        done();
    });
}

std::map<std::string, std::string> AnalyticsStandIn::AllValues() {
    std::lock_guard lock(mutex);
    return active;
}

std::vector<AnalyticsStandIn::LoggedEvent> AnalyticsStandIn::Events() const {
    std::lock_guard lock(mutex);
    return events;
}

std::string AnalyticsStandIn::UserId() const {
    std::lock_guard lock(mutex);
    return userId;
}

}  // namespace host
