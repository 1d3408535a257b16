#include "host/KitServer/Store.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <utility>
#include <variant>

namespace host::kitserver {
namespace {

// Bumped with each change of the tables below; the social tables come as the next version.
constexpr int kSchemaVersion = 1;

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS devices (
    user_id INTEGER PRIMARY KEY AUTOINCREMENT,  -- AUTOINCREMENT: a deleted account's id is never handed out again
    identifier TEXT NOT NULL UNIQUE,
    facts TEXT NOT NULL,
    first_seen INTEGER NOT NULL,
    last_seen INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS events (
    user_id INTEGER NOT NULL REFERENCES devices(user_id) ON DELETE CASCADE,
    event TEXT NOT NULL,
    value INTEGER NOT NULL,
    received INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS ad_revenue (
    user_id INTEGER NOT NULL REFERENCES devices(user_id) ON DELETE CASCADE,
    micro_revenue REAL NOT NULL,
    currency TEXT NOT NULL,
    placement TEXT NOT NULL,
    network TEXT NOT NULL,
    mediation TEXT NOT NULL,
    format TEXT NOT NULL,
    precision TEXT NOT NULL,
    received INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS events_by_user ON events(user_id);
CREATE INDEX IF NOT EXISTS ad_revenue_by_user ON ad_revenue(user_id);
)sql";

using Value = std::variant<std::int64_t, double, std::string_view>;

/// One prepared statement with its parameters bound in order; finalised when it goes.
class Statement {
public:
    Statement(sqlite3* database, const char* sql, std::initializer_list<Value> values) : database(database) {
        if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK) return;
        int index = 1;
        for (const Value& value : values) {
            int result = SQLITE_OK;
            if (auto* integer = std::get_if<std::int64_t>(&value)) {
                result = sqlite3_bind_int64(statement, index, *integer);
            } else if (auto* real = std::get_if<double>(&value)) {
                result = sqlite3_bind_double(statement, index, *real);
            } else {
                auto text = std::get<std::string_view>(value);
                result = sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            }
            if (result != SQLITE_OK) bindFailed = true;
            ++index;
        }
    }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    /// SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() {
        if (statement == nullptr || bindFailed) return SQLITE_ERROR;
        int result = sqlite3_step(statement);
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            spdlog::error("Kit server database: {}", sqlite3_errmsg(database));
        return result;
    }
    std::int64_t Integer(int column) { return sqlite3_column_int64(statement, column); }

private:
    sqlite3* database;
    sqlite3_stmt* statement = nullptr;
    bool bindFailed = false;
};

}  // namespace

std::unique_ptr<Store> Store::Open(const std::filesystem::path& file, std::string& error) {
    sqlite3* database = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(file.c_str(), &database, flags, nullptr) != SQLITE_OK) {
        error = "cannot open the database " + file.string() + ": " + sqlite3_errmsg(database);
        sqlite3_close(database);
        return nullptr;
    }
    std::unique_ptr<Store> store{new Store(database)};
    sqlite3_busy_timeout(database, 2000);
    if (!store->Execute("PRAGMA foreign_keys = ON") || !store->Execute(kSchema)) {
        error = "cannot set up the database " + file.string() + ": " + sqlite3_errmsg(database);
        return nullptr;
    }
    Statement version{database, "PRAGMA user_version", {}};
    if (version.Step() != SQLITE_ROW || version.Integer(0) > kSchemaVersion) {
        error = "the database " + file.string() + " was written by a newer server";
        return nullptr;
    }
    store->Execute(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    return store;
}

Store::~Store() {
    sqlite3_close(database);
}

bool Store::Execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(database, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    spdlog::error("Kit server database: {}", message != nullptr ? message : "unknown error");
    sqlite3_free(message);
    return false;
}

std::optional<std::int64_t> Store::RegisterDevice(std::string_view identifier, std::string_view factsJson,
                                                  std::int64_t nowSeconds) {
    std::lock_guard lock{mutex};
    Statement upsert{database,
                     "INSERT INTO devices (identifier, facts, first_seen, last_seen) VALUES (?1, ?2, ?3, ?3) "
                     "ON CONFLICT (identifier) DO UPDATE SET facts = excluded.facts, last_seen = excluded.last_seen "
                     "RETURNING user_id",
                     {identifier, factsJson, nowSeconds}};
    if (upsert.Step() != SQLITE_ROW) return std::nullopt;
    return upsert.Integer(0);
}

std::optional<std::int64_t> Store::FindDevice(std::string_view identifier) {
    std::lock_guard lock{mutex};
    Statement find{database, "SELECT user_id FROM devices WHERE identifier = ?1", {identifier}};
    switch (find.Step()) {
        case SQLITE_ROW:
            return find.Integer(0);
        case SQLITE_DONE:
            return 0;
        default:
            return std::nullopt;
    }
}

bool Store::AddEvent(std::int64_t userId, std::string_view event, std::int64_t value, std::int64_t nowSeconds) {
    std::lock_guard lock{mutex};
    Statement insert{database,
                     "INSERT INTO events (user_id, event, value, received) VALUES (?1, ?2, ?3, ?4)",
                     {userId, event, value, nowSeconds}};
    return insert.Step() == SQLITE_DONE;
}

bool Store::AddAdRevenue(std::int64_t userId, const AdRevenueRecord& record, std::int64_t nowSeconds) {
    std::lock_guard lock{mutex};
    Statement insert{database,
                     "INSERT INTO ad_revenue (user_id, micro_revenue, currency, placement, network, mediation, format, "
                     "precision, received) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
                     {userId, record.microRevenue, record.currency, record.placement, record.network, record.mediation,
                      record.format, record.precision, nowSeconds}};
    return insert.Step() == SQLITE_DONE;
}

Store::Deletion Store::DeleteDevice(std::string_view identifier) {
    std::lock_guard lock{mutex};
    if (!Execute("BEGIN IMMEDIATE")) return Deletion::Failed;
    std::int64_t userId = 0;
    {
        Statement find{database, "SELECT user_id FROM devices WHERE identifier = ?1", {identifier}};
        int found = find.Step();
        if (found != SQLITE_ROW) {
            Execute("ROLLBACK");
            return found == SQLITE_DONE ? Deletion::NotFound : Deletion::Failed;
        }
        userId = find.Integer(0);
    }
    // Spelled out rather than left to the cascade, so that no row outlives its account even on a database
    // opened without foreign keys.
    bool deleted = Statement{database, "DELETE FROM events WHERE user_id = ?1", {userId}}.Step() == SQLITE_DONE &&
                   Statement{database, "DELETE FROM ad_revenue WHERE user_id = ?1", {userId}}.Step() == SQLITE_DONE &&
                   Statement{database, "DELETE FROM devices WHERE user_id = ?1", {userId}}.Step() == SQLITE_DONE;
    if (!deleted || !Execute("COMMIT")) {
        Execute("ROLLBACK");
        return Deletion::Failed;
    }
    return Deletion::Deleted;
}

}  // namespace host::kitserver
