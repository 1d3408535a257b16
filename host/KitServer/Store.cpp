/*
 * Keeps devices, their events and ad revenue, and social accounts with their saves and scores in
 * one SQLite database. The methods that read or change rows take the mutex first and hold it until
 * their statements are finalised; Check and Execute take no lock and rely on their caller. Changes
 * that span several statements run in a BEGIN IMMEDIATE transaction that ends in COMMIT, or in
 * ROLLBACK on failure. For social accounts, Link or Owned first decides whether the sender may act
 * and finds the account id that the later calls take.
 */
#include "host/KitServer/Store.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <array>
#include <utility>
#include <variant>

namespace host::kitserver {
namespace {

// Bumped with each change of the tables below. Version 1 had no social tables; they are added on opening.
constexpr int kSchemaVersion = 2;

// Run on each opening, so every statement must be harmless when its table or index already exists.
// This adds tables that an older database lacks, but a changed column in an existing table would
// not reach that database this way.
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
CREATE TABLE IF NOT EXISTS social_accounts (
    account_id INTEGER PRIMARY KEY AUTOINCREMENT,
    network TEXT NOT NULL,
    network_user_id TEXT NOT NULL,
    name TEXT NOT NULL,
    picture TEXT NOT NULL DEFAULT '',
    token_salt TEXT,  -- both NULL for a network without tokens
    token_hash TEXT,
    save_data TEXT,
    UNIQUE (network, network_user_id)
);
CREATE TABLE IF NOT EXISTS social_links (
    account_id INTEGER NOT NULL REFERENCES social_accounts(account_id) ON DELETE CASCADE,
    device_id INTEGER NOT NULL REFERENCES devices(user_id) ON DELETE CASCADE,
    linked_order INTEGER NOT NULL,
    PRIMARY KEY (account_id, device_id)
);
CREATE TABLE IF NOT EXISTS scores (
    account_id INTEGER NOT NULL REFERENCES social_accounts(account_id) ON DELETE CASCADE,
    leaderboard TEXT NOT NULL,
    score INTEGER NOT NULL,
    submitted INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS social_links_by_device ON social_links(device_id);
CREATE INDEX IF NOT EXISTS scores_by_leaderboard ON scores(leaderboard, submitted);
CREATE INDEX IF NOT EXISTS events_by_user ON events(user_id);
CREATE INDEX IF NOT EXISTS ad_revenue_by_user ON ad_revenue(user_id);
)sql";

using Value = std::variant<std::int64_t, double, std::string_view>;

/// One prepared statement with its parameters bound in order; finalised when it goes.
class Statement {
public:
    // Values are bound by position, the first to ?1, so their order must follow the numbers in the
    // SQL; a number used twice there still takes one value. If preparing fails, the statement
    // stays null and Step reports the error.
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
                // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's string need
                // not outlive this constructor.
                result = sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            }
            // Remembered rather than returned, since a constructor has no result; Step then
            // refuses to run a statement with a parameter left unbound.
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
    bool IsNull(int column) { return sqlite3_column_type(statement, column) == SQLITE_NULL; }
    std::string Text(int column) {
        // The text is fetched before its byte count, because fetching may convert the value and
        // change its length. It is copied because SQLite's pointer holds only until the next step
        // or finalise. NULL reads as "".
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : "";
    }

private:
    sqlite3* database;
    sqlite3_stmt* statement = nullptr;
    bool bindFailed = false;
};

std::string Hex(const unsigned char* bytes, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        // The high half of the byte goes first: 0xAF gives "af". Stored hashes are compared as
        // text, so the digits must stay in lower case.
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xF];
    }
    return text;
}

/// SHA-256 of the salt's text and the token, in hex; "" if the library fails.
std::string TokenHash(std::string_view saltHex, std::string_view token) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // The chain stops at the first failing call. The salt goes in as its hex text, not as its
    // bytes, and before the token; changing either would make the stored hashes stop matching.
    bool ok = context != nullptr && EVP_DigestInit_ex(context, EVP_sha256(), nullptr) == 1 &&
              EVP_DigestUpdate(context, saltHex.data(), saltHex.size()) == 1 &&
              EVP_DigestUpdate(context, token.data(), token.size()) == 1 &&
              EVP_DigestFinal_ex(context, digest.data(), &size) == 1;
    EVP_MD_CTX_free(context);
    return ok ? Hex(digest.data(), size) : std::string();
}

std::string NewSalt() {
    std::array<unsigned char, 16> salt{};
    // An empty salt marks failure, and Link then creates no account.
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) return {};
    return Hex(salt.data(), salt.size());
}

/// Compared in full whatever the first difference, so that the timing tells nothing of the stored hash.
bool SameHash(const std::string& a, const std::string& b) {
    return !a.empty() && a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

/// The id in the first column of the row a lookup finds; 0 when it finds none, nothing when the lookup fails.
std::optional<std::int64_t> IdOrZero(Statement& find) {
    // Zero cannot be mistaken for a real id, since AUTOINCREMENT ids start at 1.
    switch (find.Step()) {
        case SQLITE_ROW:
            return find.Integer(0);
        case SQLITE_DONE:
            return 0;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::unique_ptr<Store> Store::Open(const std::filesystem::path& file, std::string& error) {
    sqlite3* database = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(file.c_str(), &database, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails; it holds the message, so
        // it is read first and closed afterwards.
        error = "cannot open the database " + file.string() + ": " + sqlite3_errmsg(database);
        sqlite3_close(database);
        return nullptr;
    }
    // From here the store owns the connection, so each early return below closes it. The error
    // text is built before that happens.
    std::unique_ptr<Store> store{new Store(database)};
    sqlite3_busy_timeout(database, 2000);
    // The tables go in as one transaction: a new database costs one wait for the disk, not one a table. Closing
    // the database on an error below rolls it back.
    if (!store->Execute("PRAGMA foreign_keys = ON") || !store->Execute("BEGIN IMMEDIATE") || !store->Execute(kSchema)) {
        error = "cannot set up the database " + file.string() + ": " + sqlite3_errmsg(database);
        return nullptr;
    }
    int storedVersion = -1;
    {
        // The inner scope finalises this query before the transaction is committed.
        Statement version{database, "PRAGMA user_version", {}};
        if (version.Step() == SQLITE_ROW) storedVersion = static_cast<int>(version.Integer(0));
    }
    // A new database reads 0 and an older one 1, and both go on. A number above 2 is refused, and
    // the tables created above are rolled back as the store closes.
    if (storedVersion < 0 || storedVersion > kSchemaVersion) {
        error = "the database " + file.string() + " was written by a newer server";
        return nullptr;
    }
    if (storedVersion != kSchemaVersion) {
        store->Execute(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    }
    if (!store->Execute("COMMIT")) {
        error = "cannot set up the database " + file.string() + ": " + sqlite3_errmsg(database);
        return nullptr;
    }
    return store;
}

Store::~Store() {
    // SQLite refuses to close a connection that still has unfinalised statements; here they are
    // all locals of the methods, gone before the store is.
    sqlite3_close(database);
}

bool Store::Execute(const char* sql) {
    char* message = nullptr;
    // Runs the statements in the text one after another and stops at the first that fails. The
    // message may be null even then, and freeing null does nothing.
    if (sqlite3_exec(database, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    spdlog::error("Kit server database: {}", message != nullptr ? message : "unknown error");
    sqlite3_free(message);
    return false;
}

std::optional<std::int64_t> Store::RegisterDevice(std::string_view identifier, std::string_view factsJson,
                                                  std::int64_t nowSeconds) {
    // The lock is declared before the statement and so is released after it: the statement is
    // finalised while the mutex is still held.
    std::lock_guard lock{mutex};
    Statement upsert{database,
                     "INSERT INTO devices (identifier, facts, first_seen, last_seen) VALUES (?1, ?2, ?3, ?3) "
                     "ON CONFLICT (identifier) DO UPDATE SET facts = excluded.facts, last_seen = excluded.last_seen "
                     "RETURNING user_id",
                     {identifier, factsJson, nowSeconds}};
    // A known identifier keeps its id and first_seen. Registered at 100 and again at 250, it has
    // first_seen 100 and last_seen 250, and both calls return the same id.
    if (upsert.Step() != SQLITE_ROW) return std::nullopt;
    return upsert.Integer(0);
}

std::optional<std::int64_t> Store::FindDevice(std::string_view identifier) {
    std::lock_guard lock{mutex};
    Statement find{database, "SELECT user_id FROM devices WHERE identifier = ?1", {identifier}};
    // Zero means the identifier is unknown, while an empty result means the database failed;
    // callers must tell the two apart.
    return IdOrZero(find);
}

bool Store::AddEvent(std::int64_t userId, std::string_view event, std::int64_t value, std::int64_t nowSeconds) {
    std::lock_guard lock{mutex};
    Statement insert{database,
                     "INSERT INTO events (user_id, event, value, received) VALUES (?1, ?2, ?3, ?4)",
                     {userId, event, value, nowSeconds}};
    // The foreign key refuses a user id that has no device row, so an event for a deleted device
    // returns false.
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

// Removes a device with all that hangs on it, in one transaction. The links go first, because the
// next two deletes find accounts by having no link left: an account linked to devices 1 and 2
// survives the deletion of 1 and goes with 2. Those two deletes are not limited to this device, so
// they also remove accounts that Unlink left without a link earlier.
Store::Deletion Store::DeleteDevice(std::string_view identifier) {
    std::lock_guard lock{mutex};
    if (!Execute("BEGIN IMMEDIATE")) return Deletion::Failed;
    std::int64_t userId = 0;
    {
        Statement find{database, "SELECT user_id FROM devices WHERE identifier = ?1", {identifier}};
        int found = find.Step();
        if (found != SQLITE_ROW) {
            // The transaction must be ended even though nothing was changed, or the next BEGIN on
            // this connection would fail.
            Execute("ROLLBACK");
            return found == SQLITE_DONE ? Deletion::NotFound : Deletion::Failed;
        }
        userId = find.Integer(0);
    }
    // Spelled out rather than left to the cascade, so that no row outlives its account even on a database
    // opened without foreign keys.
    bool deleted =
        Statement{database, "DELETE FROM social_links WHERE device_id = ?1", {userId}}.Step() == SQLITE_DONE &&
        Statement{
            database,
            "DELETE FROM scores WHERE account_id NOT IN (SELECT account_id FROM social_links)",
            {}}.Step() == SQLITE_DONE &&
        Statement{
            database,
            "DELETE FROM social_accounts WHERE account_id NOT IN (SELECT account_id FROM social_links)",
            {}}.Step() == SQLITE_DONE &&
        Statement{database, "DELETE FROM events WHERE user_id = ?1", {userId}}.Step() == SQLITE_DONE &&
        Statement{database, "DELETE FROM ad_revenue WHERE user_id = ?1", {userId}}.Step() == SQLITE_DONE &&
        Statement{database, "DELETE FROM devices WHERE user_id = ?1", {userId}}.Step() == SQLITE_DONE;
    // A failed COMMIT can leave the transaction open, so it is rolled back just like a failed
    // delete.
    if (!deleted || !Execute("COMMIT")) {
        Execute("ROLLBACK");
        return Deletion::Failed;
    }
    return Deletion::Deleted;
}

// Decides whether the sender may act for an account; the caller must hold the mutex. An account
// with a stored hash is judged by its token alone, and one without by its links. The account id is
// filled in as soon as the account is found, even when access is then refused, so only the result
// tells whether it may be used.
Store::Access Store::Check(const SocialSender& sender, std::int64_t& accountId, bool forLink) {
    Statement find{database,
                   "SELECT account_id, token_salt, token_hash FROM social_accounts WHERE network = ?1 AND "
                   "network_user_id = ?2",
                   {sender.network, sender.userId}};
    int found = find.Step();
    if (found == SQLITE_DONE) return Access::NotFound;
    if (found != SQLITE_ROW) return Access::Failed;
    accountId = find.Integer(0);
    if (!find.IsNull(2)) {
        // If hashing the sent token fails, the empty hash matches nothing and the sender is
        // refused.
        return SameHash(TokenHash(find.Text(1), sender.token), find.Text(2)) ? Access::Granted : Access::Refused;
    }
    Statement linked{database,
                     "SELECT count(*), coalesce(sum(device_id = ?2), 0) FROM social_links WHERE account_id = ?1",
                     {accountId, sender.deviceId}};
    // The query gives one row even without links, with the number of links and how many are this
    // device's. With devices 4 and 9 linked, device 9 gets 2 and 1 and is granted, while device 5
    // gets 2 and 0 and is refused. The coalesce turns the NULL sum of no rows into 0.
    if (linked.Step() != SQLITE_ROW) return Access::Failed;
    if (linked.Integer(1) > 0) return Access::Granted;
    // Without a token nothing proves who asks: an account with no device left is the next linker's.
    return forLink && linked.Integer(0) == 0 ? Access::Granted : Access::Refused;
}

// Creates the account if it is new, or updates its name if the sender may use it, then links the
// device. The check runs inside the transaction, so no other connection can change the account
// between the check and the writes.
Store::Access Store::Link(const SocialSender& sender, std::string_view name) {
    std::lock_guard lock{mutex};
    if (!Execute("BEGIN IMMEDIATE")) return Access::Failed;
    std::int64_t accountId = 0;
    Access access = Check(sender, accountId, true);
    bool ok = access == Access::Granted || access == Access::NotFound;
    if (access == Access::NotFound) {
        // An empty token means a network without tokens. Salt and hash then stay empty and nullif
        // stores them as NULL, which is how Check later recognises such an account.
        std::string salt = sender.token.empty() ? "" : NewSalt();
        std::string hash = sender.token.empty() ? "" : TokenHash(salt, sender.token);
        if (!sender.token.empty() && (salt.empty() || hash.empty())) {
            ok = false;
            access = Access::Failed;
        } else {
            // This statement stops at its returned row and is still active, and SQLite will not
            // commit while a writing statement is active. It must therefore go out of scope before
            // the COMMIT below.
            Statement insert{database,
                             "INSERT INTO social_accounts (network, network_user_id, name, token_salt, token_hash) "
                             "VALUES (?1, ?2, ?3, nullif(?4, ''), nullif(?5, '')) RETURNING account_id",
                             {sender.network, sender.userId, name, salt, hash}};
            ok = insert.Step() == SQLITE_ROW;
            accountId = ok ? insert.Integer(0) : 0;
            access = ok ? Access::Granted : Access::Failed;
        }
    } else if (ok) {
        ok = Statement{database, "UPDATE social_accounts SET name = ?2 WHERE account_id = ?1", {accountId, name}}
                 .Step() == SQLITE_DONE;
    }
    if (ok) {
        // A later link moves the device's link to the end, so that its newest account is found first.
        ok = Statement{database,
                       "INSERT INTO social_links (account_id, device_id, linked_order) VALUES (?1, ?2, "
                       "(SELECT coalesce(max(linked_order), 0) + 1 FROM social_links)) ON CONFLICT DO UPDATE SET "
                       "linked_order = excluded.linked_order",
                       {accountId, sender.deviceId}}
                 .Step() == SQLITE_DONE;
    }
    // The order numbers are shared by all devices. If a device's links to accounts A and B have 3
    // and 5 and 5 is the highest in the table, linking A again gives it 6, and LatestAccountOf
    // then returns A.
    if (!ok) {
        Execute("ROLLBACK");
        // A granted sender whose writes failed still has Granted in access, so everything but a
        // refusal is reported as Failed.
        return access == Access::Refused ? Access::Refused : Access::Failed;
    }
    return Execute("COMMIT") ? Access::Granted : (Execute("ROLLBACK"), Access::Failed);
}

Store::Access Store::Owned(const SocialSender& sender, std::int64_t& accountId) {
    std::lock_guard lock{mutex};
    // Passing false means that an account without a token and without linked devices is refused
    // here, though Link would let the sender take it over.
    return Check(sender, accountId, false);
}

bool Store::Unlink(std::int64_t accountId, std::int64_t deviceId) {
    std::lock_guard lock{mutex};
    // Removing a link that does not exist also succeeds. The account, its save and its scores
    // stay.
    return Statement{
               database, "DELETE FROM social_links WHERE account_id = ?1 AND device_id = ?2", {accountId, deviceId}}
               .Step() == SQLITE_DONE;
}

bool Store::SaveData(std::int64_t accountId, std::string_view data) {
    std::lock_guard lock{mutex};
    // An update that matches no row also ends in SQLITE_DONE, so true says that the statement ran,
    // not that the account exists.
    return Statement{database, "UPDATE social_accounts SET save_data = ?2 WHERE account_id = ?1", {accountId, data}}
               .Step() == SQLITE_DONE;
}

std::optional<std::string> Store::LoadData(std::int64_t accountId) {
    std::lock_guard lock{mutex};
    Statement find{database, "SELECT coalesce(save_data, '') FROM social_accounts WHERE account_id = ?1", {accountId}};
    // An account that never saved gives "", because its NULL is turned into an empty text; nothing
    // is returned when the account is missing or the lookup fails.
    if (find.Step() != SQLITE_ROW) return std::nullopt;
    return find.Text(0);
}

bool Store::AddScore(std::int64_t accountId, std::string_view leaderboard, std::int64_t score, std::string_view name,
                     std::string_view picture, std::int64_t nowSeconds) {
    std::lock_guard lock{mutex};
    // The name, the picture and the score are stored together or not at all. Each score is a new
    // row and earlier ones are kept; for an unknown account the foreign key refuses the insert.
    if (!Execute("BEGIN IMMEDIATE")) return false;
    bool ok = Statement{database,
                        "UPDATE social_accounts SET name = ?2, picture = ?3 WHERE account_id = ?1",
                        {accountId, name, picture}}
                      .Step() == SQLITE_DONE &&
              Statement{database,
                        "INSERT INTO scores (account_id, leaderboard, score, submitted) VALUES (?1, ?2, ?3, ?4)",
                        {accountId, leaderboard, score, nowSeconds}}
                      .Step() == SQLITE_DONE;
    if (!ok || !Execute("COMMIT")) {
        Execute("ROLLBACK");
        return false;
    }
    return true;
}

std::optional<std::vector<ScoreRow>> Store::Ranking(std::string_view leaderboard, std::int64_t sinceSeconds,
                                                    bool unique) {
    std::lock_guard lock{mutex};
    // Among equal scores the one that got there first ranks higher; the row id settles the rest.
    const char* everyScore =
        "SELECT s.account_id, a.name, a.picture, s.score FROM scores s JOIN social_accounts a USING (account_id) "
        "WHERE s.leaderboard = ?1 AND s.submitted >= ?2 ORDER BY s.score DESC, s.submitted, s.rowid";
    // Numbers each account's scores from best to worst and keeps number 1. If account 1 has 80 and
    // 50 and account 2 a later 80, this gives 80 and 80, while the query above gives 80, 80 and
    // 50. Both queries must return the same four columns in the same order, since one loop reads
    // either.
    const char* bestScores =
        "WITH ranked AS (SELECT account_id, score, submitted, rowid AS r, row_number() OVER (PARTITION BY "
        "account_id ORDER BY score DESC, submitted, rowid) AS n FROM scores WHERE leaderboard = ?1 AND "
        "submitted >= ?2) SELECT ranked.account_id, a.name, a.picture, ranked.score FROM ranked JOIN "
        "social_accounts a USING (account_id) WHERE ranked.n = 1 ORDER BY ranked.score DESC, ranked.submitted, "
        "ranked.r";
    Statement query{database, unique ? bestScores : everyScore, {leaderboard, sinceSeconds}};
    std::vector<ScoreRow> rows;
    for (int step = query.Step(); step != SQLITE_DONE; step = query.Step()) {
        // An error midway drops the rows already read, so a caller never takes part of a ranking
        // for the whole.
        if (step != SQLITE_ROW) return std::nullopt;
        rows.push_back({query.Integer(0), query.Text(1), query.Text(2), query.Integer(3)});
    }
    return rows;
}

std::optional<std::int64_t> Store::LatestAccountOf(std::int64_t deviceId) {
    std::lock_guard lock{mutex};
    Statement find{database,
                   "SELECT account_id FROM social_links WHERE device_id = ?1 ORDER BY linked_order DESC LIMIT 1",
                   {deviceId}};
    // The highest linked_order is the newest link; 0 means the device has none.
    return IdOrZero(find);
}

}  // namespace host::kitserver
