#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "host/StandIns/Script.h"
#include "kit/Sdk.h"

namespace host {

/// The iPhone's advertising-id request: this machine has no advertising id, so the answer says tracking is
/// off, on a thread of its own.
class AdvertisingIdStandIn : public Kelvora::Quillmere::IAdvertisingIdSource {
public:
    AnswerScript script;
    void Request(std::function<void(std::string, bool, std::string)> answer) override;

private:
    AnswerThreads threads;
};

/// Local notifications, kept in memory and logged; a desktop build shows none.
class NotificationsStandIn : public Kelvora::Quillmere::ILocalNotifications {
public:
    void RegisterChannel(const Kelvora::Quillmere::NotificationChannel& channel) override;
    void Send(const Kelvora::Quillmere::LocalNotification& notification, std::string_view channelId) override;
    void CancelAll() override;

    std::vector<Kelvora::Quillmere::NotificationChannel> channels;
    std::vector<Kelvora::Quillmere::LocalNotification> pending;
    int cancelCount = 0;
};

/// The engine's online services: start up and answer "Initialized" from a thread of their own.
class OnlineServicesStandIn : public Kelvora::Quillmere::IOnlineServices {
public:
    AnswerScript script;
    void Start(std::function<void(std::string, std::optional<std::string>)> done) override;

private:
    AnswerThreads threads;
};

/// The analytics SDK: its dependency check and its remote values answer on a worker thread; events are
/// kept and logged, and nothing leaves the machine.
class AnalyticsStandIn : public Kelvora::Quillmere::IAnalyticsSdk {
public:
    AnswerScript dependencies;
    std::string dependencyStatus = std::string(kAvailable);
    AnswerScript fetch;

    /// The values the next fetch activates.
    void SetRemoteValues(std::map<std::string, std::string> values);

    void CheckDependencies(std::function<void(std::string)> done) override;
    void SetUserId(std::string id) override;
    void LogEvent(std::string name, std::vector<Kelvora::Quillmere::AnalyticsParameter> parameters) override;
    void FetchAndActivate(std::function<void()> done) override;
    std::map<std::string, std::string> AllValues() override;

    struct LoggedEvent {
        std::string name;
        std::vector<Kelvora::Quillmere::AnalyticsParameter> parameters;
    };
    std::vector<LoggedEvent> Events() const;
    std::string UserId() const;

private:
    mutable std::mutex mutex;
    std::map<std::string, std::string> fetched;
    std::map<std::string, std::string> active;
    std::vector<LoggedEvent> events;
    std::string userId;
    AnswerThreads threads;
};

}  // namespace host
