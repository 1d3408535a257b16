#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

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

/// What the server keeps, in one SQLite file: devices, their game events and their ad revenue.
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

    enum class Deletion { Deleted, NotFound, Failed };
    /// Removes the device and every row stored for it, in one transaction.
    Deletion DeleteDevice(std::string_view identifier);

private:
    explicit Store(sqlite3* database) : database(database) {}
    bool Execute(const char* sql);

    std::mutex mutex;  // one connection, one statement at a time
    sqlite3* database;
};

}  // namespace host::kitserver
