// The key-value store on SQLite: one table of (key, value) in WAL mode with full syncs, one
// statement per write, so a write is on disk when it returns and a crash loses nothing written
// before it; a batch is one transaction, on disk as a whole when it ends. Keys are always bound
// parameters. Opened once at start-up by the app; the engine reads and writes it from the main
// thread.
//
// Opening tells a damaged store from everything else, because the player's records are at
// stake: only a database that SQLite itself reports corrupt is ever moved aside. A directory, a
// device, another program's file or a store that another copy of the game holds locked is
// refused and left exactly as it was; a store that cannot be written is read and never written.
//
// A write or a batch that fails later (a full disk, an I/O error) is said once in the log; what
// did not reach the file is kept in memory for the rest of the run, so the game reads back what
// it set and goes on. A failed batch leaves none of its writes in the file.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tessera {

class SqliteStore;

// What opening a store found. Only Opened, ReadOnly and MovedAside give a store.
enum class StoreOpenStatus {
    Opened,      // read and written as usual; a new store was made when there was none
    ReadOnly,    // the file or its folder cannot be written: values read, writes kept in memory
    MovedAside,  // SQLite reported it corrupt: moved to movedTo (journal files along), fresh store
    NotAStore,   // a directory, a device, not an SQLite database, or another program's database
    Busy,        // another program held it locked past the busy timeout
    Corrupt,     // reported corrupt, but it could not be moved aside (read-only file or folder)
    Failed,      // cannot be created or read for another reason (folder, permission, I/O)
};

struct StoreOpenResult {
    std::unique_ptr<SqliteStore> store;  // null unless Opened, ReadOnly or MovedAside
    StoreOpenStatus status = StoreOpenStatus::Failed;
    // One line for the player naming the path (and where it went) and what to do; empty when
    // the store opened as usual. Refusals leave every file as it was.
    std::string message;
    std::string movedTo;  // MovedAside: the path the damaged file now has ("<path>.corrupt-N")
};

class SqliteStore : public KeyValueStore {
public:
    static constexpr int kBusyTimeoutMs = 5000;  // how long a store held by another copy waits

    // Opens or creates the store at `path`, making its folder; never writes to a file before it
    // has proved to be a sound store of ours. See StoreOpenStatus for what each outcome leaves.
    [[nodiscard]] static StoreOpenResult Open(const std::string& path,
                                              int busyTimeoutMs = kBusyTimeoutMs);
    // $XDG_DATA_HOME/tessera/store.sqlite, or ~/.local/share/tessera/store.sqlite.
    static std::string DefaultPath();
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::int64_t GetInt(const std::string& key) override;
    float GetFloat(const std::string& key) override;
    // A read-only store keeps what is set for the rest of the run, so the game behaves the
    // same; nothing reaches the file.
    void SetInt(const std::string& key, std::int64_t value) override;
    void SetFloat(const std::string& key, float value) override;
    bool HasKey(const std::string& key) override;
    // BEGIN IMMEDIATE … COMMIT around the outermost batch. A batch that cannot be saved is
    // rolled back whole; its values stay readable for the rest of the run.
    void BeginBatch() override;
    void EndBatch() override;
    const std::string& FilePath() const { return path_; }
    bool IsReadOnly() const { return readOnly_; }

private:
    // Takes an open, checked connection; get/set may be null on a read-only store without a
    // table (every key then reads as absent).
    SqliteStore(sqlite3* db, std::string path, bool readOnly, sqlite3_stmt* get, sqlite3_stmt* set);
    // Steps the lookup for `key`; true with the row ready when it exists. Reset afterwards.
    bool Find(const std::string& key);
    void Write(const std::string& key, const std::int64_t* i, const float* f);
    // The one log line of a run about writes that did not reach the file.
    void ReportFailure(const std::string& what);
    using Value = std::variant<std::int64_t, float>;
    // What `key` reads before the file: the open batch's value, or one the file did not take.
    const Value* Unsaved(const std::string& key) const;

    sqlite3* db_;
    std::string path_;
    bool readOnly_;
    sqlite3_stmt* get_;
    sqlite3_stmt* set_;
    // What was set during this run but is not in the file (a read-only store, failed writes);
    // read before the file.
    std::map<std::string, Value> unsaved_;
    std::map<std::string, Value> batch_;  // the open batch's writes, to keep if it fails
    int batchDepth_ = 0;
    bool batchFailed_ = false;  // the open batch cannot reach the file: rolled back at its end
    bool failureReported_ = false;
};

}  // namespace tessera
