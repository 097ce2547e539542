#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Log.h"

namespace tessera {

namespace fs = std::filesystem;

namespace {

// Opens a database and makes sure it is a store we can read: false for anything else.
sqlite3* OpenChecked(const std::string& path, std::string& why) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);";
    char* err = nullptr;
    if (sqlite3_exec(db, setup, nullptr, nullptr, &err) != SQLITE_OK) {
        why = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_stmt* check = nullptr;
    bool ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
              sqlite3_step(check) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    if (!ok) why = "integrity check failed";
    sqlite3_finalize(check);
    if (!ok) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

std::string MoveAside(const std::string& path) {
    for (int n = 1;; ++n) {
        std::string target = path + ".corrupt-" + std::to_string(n);
        std::error_code ec;
        if (fs::exists(target, ec)) continue;
        fs::rename(path, target, ec);
        if (ec) return {};
        // The journal files belong to the bad file; keep them beside it.
        for (const char* suffix : {"-wal", "-shm"}) {
            if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, target + suffix, ec);
        }
        return target;
    }
}

}  // namespace

std::string SqliteStore::DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : ".") + "/.local/share";
    }
    return base + "/tessera/store.sqlite";
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    std::string why;
    sqlite3* db = OpenChecked(path, why);
    if (!db && fs::exists(path, ec)) {
        std::string aside = MoveAside(path);
        if (aside.empty()) {
            Log::Error("Store " + path + " cannot be read (" + why +
                       ") and cannot be moved aside; remove or repair it");
            return nullptr;
        }
        Log::Error("Store " + path + " cannot be read (" + why + "); moved it to " + aside +
                   " and started a fresh store");
        db = OpenChecked(path, why);
    }
    if (!db) {
        Log::Error("Store " + path + " cannot be created: " + why);
        return nullptr;
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore(db, path));
    if (!store->Prepare()) return nullptr;
    return store;
}

SqliteStore::SqliteStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(get_);
    sqlite3_finalize(set_);
    sqlite3_close(db_);
}

bool SqliteStore::Prepare() {
    if (sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?1", -1, &get_, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v2(db_,
                           "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &set_, nullptr) != SQLITE_OK) {
        Log::Error(std::string("Store ") + path_ + ": " + sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

int SqliteStore::GetInt(const std::string& key) {
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int value = 0;
    if (sqlite3_step(get_) == SQLITE_ROW && sqlite3_column_type(get_, 0) == SQLITE_INTEGER)
        value = sqlite3_column_int(get_, 0);
    sqlite3_reset(get_);
    return value;
}

float SqliteStore::GetFloat(const std::string& key) {
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    float value = 0;
    if (sqlite3_step(get_) == SQLITE_ROW && sqlite3_column_type(get_, 0) == SQLITE_FLOAT)
        value = static_cast<float>(sqlite3_column_double(get_, 0));
    sqlite3_reset(get_);
    return value;
}

bool SqliteStore::HasKey(const std::string& key) {
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = sqlite3_step(get_) == SQLITE_ROW;
    sqlite3_reset(get_);
    return found;
}

void SqliteStore::Write(const std::string& key, int* i, float* f) {
    sqlite3_reset(set_);
    sqlite3_bind_text(set_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (i) sqlite3_bind_int(set_, 2, *i);
    if (f) sqlite3_bind_double(set_, 2, static_cast<double>(*f));
    if (sqlite3_step(set_) != SQLITE_DONE)
        Log::Error("Store " + path_ + ": writing \"" + key + "\" failed: " + sqlite3_errmsg(db_));
    sqlite3_reset(set_);
}

void SqliteStore::SetInt(const std::string& key, int value) {
    Write(key, &value, nullptr);
}
void SqliteStore::SetFloat(const std::string& key, float value) {
    Write(key, nullptr, &value);
}

}  // namespace tessera
