#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace host::kitserver {

/// One paid ad impression as a device reported it.
struct AdRevenueRecord {
    double microRevenue = 0;
    std::string currency;
    std::string placement;
    std::string network;
    std::string mediation;
    std::string format;
    std::string precision;
};

/// Who asks for a social account: the network and its user id, the token sent with the request, and the
/// registered device that sends it.
struct SocialSender {
    std::string_view network;
    std::string_view userId;
    std::string_view token;
    std::int64_t deviceId = 0;
};

/// One submitted score with the account's name and picture as they are now.
struct ScoreRow {
    std::int64_t accountId = 0;
    std::string name;
    std::string picture;
    std::int64_t score = 0;
};

/// What the server keeps, in one SQLite file: devices, their game events and their ad revenue, and the
/// social accounts linked to them with one saved text each and their scores. Tokens are kept as salted
/// hashes only. An account with a token is its token holder's; one without (a network that has none) is
/// its linked devices'.
/// Every value reaches SQLite as a bound parameter. Calls may come from several threads at once.
/// Each call returns nothing (or false) when the database failed; the caller answers with a server error.
class Store {
public:
    static std::unique_ptr<Store> Open(const std::filesystem::path& file, std::string& error);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// The user id of the device with this install id, registering it on first sight. `factsJson` replaces
    /// the device facts kept from its last visit.
    std::optional<std::int64_t> RegisterDevice(std::string_view identifier, std::string_view factsJson,
                                               std::int64_t nowSeconds);
    /// The user id of a registered device; 0 when it is not registered.
    std::optional<std::int64_t> FindDevice(std::string_view identifier);

    bool AddEvent(std::int64_t userId, std::string_view event, std::int64_t value, std::int64_t nowSeconds);
    bool AddAdRevenue(std::int64_t userId, const AdRevenueRecord& record, std::int64_t nowSeconds);

    enum class Access { Granted, Refused, NotFound, Failed };
    /// Links the account to the device, making the account on first sight. An account that exists takes only
    /// its owner: its token, or, without one, a device already linked (or any, once none is).
    Access Link(const SocialSender& sender, std::string_view name);
    /// The account, when the sender owns it (as for Link, but a device alone never takes over an account).
    Access Owned(const SocialSender& sender, std::int64_t& accountId);
    bool Unlink(std::int64_t accountId, std::int64_t deviceId);
    bool SaveData(std::int64_t accountId, std::string_view data);
    /// The saved text; "" when nothing was saved.
    std::optional<std::string> LoadData(std::int64_t accountId);
    bool AddScore(std::int64_t accountId, std::string_view leaderboard, std::int64_t score, std::string_view name,
                  std::string_view picture, std::int64_t nowSeconds);
    /// Scores of a leaderboard submitted at `sinceSeconds` or later, best first, earlier first among equals;
    /// with `unique`, each account's best alone.
    std::optional<std::vector<ScoreRow>> Ranking(std::string_view leaderboard, std::int64_t sinceSeconds, bool unique);
    /// The account this device linked last; 0 when none.
    std::optional<std::int64_t> LatestAccountOf(std::int64_t deviceId);

    enum class Deletion { Deleted, NotFound, Failed };
    /// Removes the device and every row stored for it, in one transaction: with its links go the social
    /// accounts that no other device links to, with their saves and scores.
    Deletion DeleteDevice(std::string_view identifier);

private:
    explicit Store(sqlite3* database) : database(database) {}
    bool Execute(const char* sql);
    /// Within a transaction: the account of the sender and whether the sender owns it.
    Access Check(const SocialSender& sender, std::int64_t& accountId, bool forLink);

    std::mutex mutex;  // one connection, one statement at a time
    sqlite3* database;
};

}  // namespace host::kitserver
