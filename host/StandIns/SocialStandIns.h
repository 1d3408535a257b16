#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameServices.h"
#include "host/StandIns/Script.h"
#include "kit/social/SocialNetworkSdk.h"

namespace host {

/// A local account on this machine, standing in for a social network's: an id, a first name and an access
/// token, made once and kept in a file of the account folder, so that every data folder that uses the same
/// folder logs in as the same person.
struct LocalAccount {
    std::string id;
    std::string firstName;
    std::string token;
};

/// The social network's SDK. Logging in shows a plain dialog on the engine's GUI that offers the local
/// account (continue or cancel); the log-in is remembered in the data folder across runs. The profile has
/// no picture address, and the picture query answers a plain drawn disc. Answers come on threads of its own.
class SocialNetworkStandIn : public Kelvora::Quillmere::Social::ISocialNetworkSdk {
public:
    static constexpr std::string_view kLogInFile = "social-login.json";
    static constexpr std::string_view kAccountFile = "local-account.json";

    /// Where the local account is kept; empty: in the data folder, beside the remembered log-in.
    std::filesystem::path accountFolder;
    AnswerScript init;
    AnswerScript graph;

    void Init(std::function<void()> initComplete, std::function<void(bool)> visibilityChanged) override;
    void ActivateApp() override {}
    void FetchDeferredAppLinkData(std::function<void(std::string)> done) override;
    bool IsLoggedIn() override;
    bool IsInitialized() override;
    void LogInWithReadPermissions(std::vector<std::string> permissions, std::function<void(std::string)> done) override;
    void GraphGet(std::string path, std::function<void(Kelvora::Quillmere::Social::GraphResult)> done) override;
    void LogOut() override;
    std::optional<std::string> CurrentAccessToken() override;

    /// What the dialog's buttons do.
    void Choose(bool proceed);
    bool DialogShowing() const;
    /// The local account, made on first use.
    LocalAccount Account();

private:
    mutable std::mutex mutex;
    bool initialized = false;
    std::optional<bool> loggedIn;  // read from the data folder on first use
    std::function<void(std::string)> pendingLogIn;
    AnswerThreads threads;
};

/// The platform's game services for a local player named after this machine's user. Scores and achievement
/// progress are kept in memory and logged; the platform's views are not there, and say so in the log.
class GameServicesStandIn : public engine::IGameServices {
public:
    AnswerScript signIn;

    void Authenticate(std::function<void(bool)> done) override;
    bool IsAuthenticated() override;
    std::string LocalUserId() override;
    std::string LocalUserName() override;
    void ReportScore(std::int64_t score, std::string_view leaderboardId, std::function<void(bool)> done) override;
    void ReportProgress(std::string_view achievementId, double percent, std::function<void(bool)> done) override;
    void ShowAchievements() override;
    void ShowLeaderboards() override;

    std::map<std::string, std::int64_t> BestScores() const;
    std::map<std::string, double> Progress() const;

private:
    mutable std::mutex mutex;
    bool signedIn = false;
    std::map<std::string, std::int64_t> bestScores;
    std::map<std::string, double> progress;
    AnswerThreads threads;
};

/// A picture of a plain disc as PNG bytes: `size` pixels square.
std::string DiscPicture(int size);

}  // namespace host
