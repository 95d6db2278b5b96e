#include "platform/store/Store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/log/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The type tag kept beside each value; the numbers are on disk, so they never change.
enum class ValueType : int { Int = 1, Float = 2, String = 3 };

// Why a file could not be used. Only a file whose contents are not a store is set aside: a missing folder,
// missing permissions or a lock held elsewhere say nothing about the player's saved progress.
enum class Failure { None, Unreadable, Unreachable };

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DbPtr = std::unique_ptr<sqlite3, CloseDb>;
using StatementPtr = std::unique_ptr<sqlite3_stmt, Finalize>;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
    "WITHOUT ROWID";
constexpr const char* kGet = "SELECT type, value FROM settings WHERE key = ?1";
constexpr const char* kPut =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM settings";

Failure Classify(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT: return Failure::Unreadable;
        default: return Failure::Unreachable;
    }
}

// An empty view may carry no pointer, which would bind NULL rather than "".
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                        SQLITE_UTF8);
}

// The first column of the first row of a one-off query, such as a pragma's answer.
std::string FirstText(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    const StatementPtr statement(raw);
    if (rc != SQLITE_OK) return {};
    rc = sqlite3_step(raw);
    if (rc != SQLITE_ROW) return {};
    rc = SQLITE_OK;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    return text ? text : "";
}

// The start of a multi-line report, fit for one log line.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text.size() > 160 ? text.substr(0, 160) + "..." : text;
}

// Looks a key up with the shared read statement and leaves the statement ready for the next read.
class Row {
public:
    Row(sqlite3_stmt* statement, std::string_view key) : statement_(statement) {
        if (!statement_) return;
        BindText(statement_, 1, key);
        found_ = sqlite3_step(statement_) == SQLITE_ROW;
    }
    ~Row() {
        if (!statement_) return;
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;

    bool found() const { return found_; }
    bool Holds(ValueType type) const { return found_ && sqlite3_column_int(statement_, 0) == static_cast<int>(type); }
    int valueKind() const { return sqlite3_column_type(statement_, 1); }
    sqlite3_stmt* statement() const { return statement_; }

private:
    sqlite3_stmt* statement_;
    bool found_ = false;
};

// Renames the file and its journal files to <path>.corrupt-<unix time>; gives the new name, or empty if a
// rename failed.
std::string SetAside(const std::string& path, std::string& reason) {
    const std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string from = path + suffix;
        if (*suffix != '\0' && !fs::exists(from, ec)) continue;
        fs::rename(from, aside + suffix, ec);
        if (ec) {
            reason += "; " + from + " could not be moved aside: " + ec.message();
            return {};
        }
    }
    return aside;
}

}  // namespace

struct Store::Impl {
    std::string path;  // empty in memory
    DbPtr db;
    StatementPtr get;
    StatementPtr put;
    StatementPtr remove;
    StatementPtr removeAll;

    struct Attempt {
        std::unique_ptr<Impl> impl;
        Failure failure = Failure::None;
        std::string reason;
    };

    static Attempt Connect(const std::string& path, bool inMemory) {
        auto impl = std::make_unique<Impl>();
        impl->path = inMemory ? std::string() : path;
        sqlite3* raw = nullptr;
        // One connection per store, used by the game thread only: no connection mutex needed.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        int rc = sqlite3_open_v2(inMemory ? ":memory:" : path.c_str(), &raw, flags, nullptr);
        impl->db.reset(raw);
        if (rc != SQLITE_OK) return impl->Fail(rc);
        // Until the file has passed its checks, closing must not fold the journal into it: a file set aside
        // keeps the bytes it had.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // SQLite opens a file it may not write read-only; our writes would then fail one by one.
        if (!inMemory && sqlite3_db_readonly(raw, "main") == 1) {
            return {nullptr, Failure::Unreachable, "file is read-only"};
        }
        // Only another process holding the file makes SQLite wait; give up soon rather than stall the start.
        sqlite3_busy_timeout(raw, 200);
        if (!inMemory) {
            // The file belongs to one store at a time: no shared-memory index and no lock calls per read,
            // and a second game process cannot interleave its writes. Set before the journal mode, so the
            // journal's index lives in memory.
            rc = sqlite3_exec(raw, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) return impl->Fail(rc);
            // Write-ahead journal: a commit appends to the log, so a killed process leaves either the old
            // or the new value. NORMAL sync keeps that guarantee for a process crash; Flush syncs for power loss.
            const std::string mode = FirstText(raw, "PRAGMA journal_mode = WAL", rc);
            if (rc != SQLITE_OK) return impl->Fail(rc);
            if (mode != "wal") return {nullptr, Failure::Unreachable, "no write-ahead journal possible (" + mode + ")"};
            rc = sqlite3_exec(raw, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) return impl->Fail(rc);
        }
        const std::string check = FirstText(raw, "PRAGMA quick_check", rc);
        if (rc != SQLITE_OK) return impl->Fail(rc);
        if (check != "ok") return {nullptr, Failure::Unreadable, "failed its check: " + OneLine(check)};
        rc = sqlite3_exec(raw, kSchema, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return impl->Fail(rc);
        for (auto [statement, sql] : {std::pair{&impl->get, kGet}, std::pair{&impl->put, kPut},
                                      std::pair{&impl->remove, kDelete}, std::pair{&impl->removeAll, kDeleteAll}}) {
            sqlite3_stmt* prepared = nullptr;
            rc = sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
            statement->reset(prepared);
            // A plain error here means a settings table of some other layout: not a store of ours.
            if (rc == SQLITE_ERROR) return {nullptr, Failure::Unreadable, sqlite3_errmsg(raw)};
            if (rc != SQLITE_OK) return impl->Fail(rc);
        }
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return {std::move(impl), Failure::None, {}};
    }

    Attempt Fail(int rc) const {
        return {nullptr, Classify(rc), db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc)};
    }

    std::string label() const { return path.empty() ? std::string("in memory") : path; }

    // Runs a bound write statement as its own transaction and readies it for reuse.
    void Commit(sqlite3_stmt* statement, std::string_view what, std::string_view key) const {
        if (!statement) return;
        if (sqlite3_step(statement) != SQLITE_DONE) {
            Log::Error("settings store " + label() + ": cannot " + std::string(what) + " \"" + std::string(key) +
                       "\": " + sqlite3_errmsg(db.get()));
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }

    void Put(std::string_view key, ValueType type) const {
        sqlite3_stmt* statement = put.get();
        if (!statement) return;
        BindText(statement, 1, key);
        sqlite3_bind_int(statement, 2, static_cast<int>(type));
        Commit(statement, "write", key);
    }
};

Store::Store(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Store::~Store() = default;

std::unique_ptr<Store> Store::Open(const std::string& path) {
    std::string reason = "no file given";
    if (!path.empty()) {
        Impl::Attempt attempt = Impl::Connect(path, false);
        if (attempt.impl) return std::unique_ptr<Store>(new Store(std::move(attempt.impl)));
        reason = attempt.reason;
        if (attempt.failure == Failure::Unreadable) {
            const std::string aside = SetAside(path, reason);
            if (!aside.empty()) {
                Log::Warning("settings store " + path + " is unreadable (" + reason + "); moved to " + aside +
                             ", starting a fresh store");
                attempt = Impl::Connect(path, false);
                if (attempt.impl) return std::unique_ptr<Store>(new Store(std::move(attempt.impl)));
                reason = attempt.reason;
            }
        }
    }
    Log::Error("settings store " + (path.empty() ? std::string("(no path)") : path) + " cannot be opened (" + reason +
               "); using a store in memory, settings will not be kept");
    return InMemory();
}

std::unique_ptr<Store> Store::InMemory() {
    Impl::Attempt attempt = Impl::Connect({}, true);
    if (!attempt.impl) {
        // Only when memory is exhausted; the store then answers defaults and drops writes.
        Log::Error("settings store in memory cannot be created: " + attempt.reason);
        attempt.impl = std::make_unique<Impl>();
    }
    return std::unique_ptr<Store>(new Store(std::move(attempt.impl)));
}

std::string Store::DefaultPath(const std::string& dataDirOverride) {
    fs::path folder;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (!dataDirOverride.empty()) {
        folder = dataDirOverride;
    } else if (xdg && *xdg && fs::path(xdg).is_absolute()) {  // a relative value is invalid and ignored
        folder = fs::path(xdg) / "gyre";
    } else if (home && *home) {
        folder = fs::path(home) / ".local" / "share" / "gyre";
    } else {
        folder = "gyre";
        Log::Warning("settings folder: neither XDG_DATA_HOME nor HOME is set; using ./gyre");
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) Log::Error("settings folder " + folder.string() + " cannot be created: " + ec.message());
    return (folder / "settings.db").string();
}

int Store::GetInt(std::string_view key, int def) const {
    const Row row(impl_->get.get(), key);
    if (!row.Holds(ValueType::Int) || row.valueKind() != SQLITE_INTEGER) return def;
    const sqlite3_int64 value = sqlite3_column_int64(row.statement(), 1);
    return value < INT_MIN || value > INT_MAX ? def : static_cast<int>(value);
}

float Store::GetFloat(std::string_view key, float def) const {
    const Row row(impl_->get.get(), key);
    if (!row.Holds(ValueType::Float)) return def;
    // SQLite keeps a NaN as NULL.
    if (row.valueKind() == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    if (row.valueKind() != SQLITE_FLOAT) return def;
    const double value = sqlite3_column_double(row.statement(), 1);
    return std::isfinite(value) && std::fabs(value) > FLT_MAX ? def : static_cast<float>(value);
}

std::string Store::GetString(std::string_view key, std::string_view def) const {
    const Row row(impl_->get.get(), key);
    if (!row.Holds(ValueType::String) || row.valueKind() != SQLITE_TEXT) return std::string(def);
    const auto* text = static_cast<const char*>(sqlite3_column_blob(row.statement(), 1));
    const int size = sqlite3_column_bytes(row.statement(), 1);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

bool Store::HasKey(std::string_view key) const { return Row(impl_->get.get(), key).found(); }

std::vector<std::string> Store::Keys() const {
    std::vector<std::string> keys;
    if (!impl_->db) return keys;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(impl_->db.get(), "SELECT key FROM settings ORDER BY key", -1, &raw, nullptr) != SQLITE_OK) {
        return keys;
    }
    const StatementPtr statement(raw);
    while (sqlite3_step(raw) == SQLITE_ROW) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(raw, 0));
        keys.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
    }
    return keys;
}

void Store::SetInt(std::string_view key, int value) {
    if (impl_->put) sqlite3_bind_int(impl_->put.get(), 3, value);
    impl_->Put(key, ValueType::Int);
}

void Store::SetFloat(std::string_view key, float value) {
    if (impl_->put) sqlite3_bind_double(impl_->put.get(), 3, value);
    impl_->Put(key, ValueType::Float);
}

void Store::SetString(std::string_view key, std::string_view value) {
    if (impl_->put) BindText(impl_->put.get(), 3, value);
    impl_->Put(key, ValueType::String);
}

void Store::DeleteKey(std::string_view key) {
    if (impl_->remove) BindText(impl_->remove.get(), 1, key);
    impl_->Commit(impl_->remove.get(), "delete", key);
}

void Store::DeleteAll() { impl_->Commit(impl_->removeAll.get(), "delete", "every key"); }

void Store::Flush() {
    if (impl_->path.empty() || !impl_->db) return;
    const int rc = sqlite3_wal_checkpoint_v2(impl_->db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Log::Error("settings store " + impl_->path + ": flush failed: " + sqlite3_errmsg(impl_->db.get()));
    }
}

bool Store::CheckIntegrity() const {
    if (!impl_->db) return false;
    int rc = SQLITE_OK;
    return FirstText(impl_->db.get(), "PRAGMA integrity_check", rc) == "ok" && rc == SQLITE_OK;
}

std::string Store::path() const { return impl_->path; }

}  // namespace platform
