#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Engine;

/// The platform's game services: the signed-in local player, its leaderboards and achievements. Answers may
/// come on any thread; callers hand them to the main thread before they change anything.
class IGameServices {
public:
    virtual ~IGameServices() = default;
    /// Signs the local player in; `done` gets whether they are signed in.
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    virtual bool IsAuthenticated() = 0;
    /// The local player's id and name; empty while nobody is signed in.
    virtual std::string LocalUserId() = 0;
    virtual std::string LocalUserName() = 0;
    virtual void ReportScore(std::int64_t score, std::string_view leaderboardId,
                             std::function<void(bool success)> done) = 0;
    /// Progress of an achievement, in percent (100 unlocks it).
    virtual void ReportProgress(std::string_view achievementId, double percent,
                                std::function<void(bool success)> done) = 0;
    /// The platform's own views over the game.
    virtual void ShowAchievements() = 0;
    virtual void ShowLeaderboards() = 0;
};

/// Hands the game services to this engine (borrowed; they outlive it). Without them every request fails.
void UseGameServices(Engine& engine, IGameServices* services);
/// The running engine's game services; null when none were handed in.
IGameServices* CurrentGameServices();

}  // namespace engine
