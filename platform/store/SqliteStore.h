// The key-value store on SQLite: one table of (key, value) in WAL mode with full syncs; each unit
// of writes (Apply, or a single set) is one transaction, on disk as a whole when it returns
// unless the file refused it (below), so a crash loses nothing that landed before it. Keys are
// always bound parameters. Opened once at start-up by the app; the engine reads and writes it from
// the main thread.
//
// Opening tells a damaged store from everything else, because the player's records are at
// stake: only a database that SQLite itself reports corrupt is ever moved aside. A directory, a
// device, another program's file or a store that another copy of the game holds locked is
// refused and left exactly as it was; a store that cannot be written is read and never written.
//
// A write that fails later (a full disk, another program holding the lock, a table that refuses
// the game's values) never waits and never loses what was set: the unit stays pending, reads as
// if written, and is made again from the file's values on later frames until it lands. The
// first failure of a spell is said once, with what it means and what to do; so is the end of
// it, and what is still pending when the store closes.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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
    static constexpr int kBusyTimeoutMs = 5000;  // how long opening a locked store waits
    // Writes never wait long for a lock: a frame would freeze. A new unit waits as long as
    // another copy's write takes; one that still finds the lock stays pending and is tried
    // again this often without waiting, and once more on closing, when a short wait no longer
    // freezes anything.
    static constexpr int kWriteWaitMs = 100;
    static constexpr std::chrono::milliseconds kRetryEvery{250};
    static constexpr int kClosingWaitMs = 2000;

    // Opens or creates the store at `path`, making its folder; never writes to a file before it
    // has proved to be a sound store of ours. See StoreOpenStatus for what each outcome leaves.
    [[nodiscard]] static StoreOpenResult Open(const std::string& path,
                                              int busyTimeoutMs = kBusyTimeoutMs);
    // $XDG_DATA_HOME/tessera/store.sqlite, or $HOME/.local/share/tessera/store.sqlite. Only an
    // absolute path counts: a relative XDG_DATA_HOME is ignored, as the XDG rule says. Empty,
    // with the reason and what to do in `why`, when neither gives one: never a store under
    // whatever folder the game happens to be started in.
    static std::string DefaultPath(std::string* why = nullptr);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::int64_t GetInt(const std::string& key) override;
    float GetFloat(const std::string& key) override;
    // A set outside Apply is a unit of its own. A read-only store keeps what is set for the
    // rest of the run, so the game behaves the same; nothing reaches the file.
    void SetInt(const std::string& key, std::int64_t value) override;
    void SetFloat(const std::string& key, float value) override;
    bool HasKey(const std::string& key) override;
    // BEGIN IMMEDIATE … COMMIT around each unit, after every unit still pending, in order.
    void Apply(const Change& change) override;
    void SavePending() override;
    const std::string& FilePath() const { return path_; }
    size_t PendingCount() const { return pending_.size(); }
    // Where the lines for the player go (the terminal, in the app); the log by default.
    void SetReporter(std::function<void(const std::string&)> report) {
        report_ = std::move(report);
    }

private:
    // Takes an open, checked connection; get/set may be null on a read-only store without a
    // table (every key then reads as absent).
    SqliteStore(sqlite3* db, std::string path, bool readOnly, sqlite3_stmt* get, sqlite3_stmt* set);
    class Layer;
    using Value = std::variant<std::int64_t, float>;
    // Steps the lookup for `key`; true with the row ready when it exists. Reset afterwards. A
    // failed step inside a unit fails the unit: a total read as 0 must never be written back.
    bool Find(const std::string& key);
    // What the pending units made of `key`, or null: read before the file.
    const Value* Pending(const std::string& key) const;
    // The file's own value of `key`.
    std::optional<Value> FileValue(const std::string& key);
    void Write(const std::string& key, const Value& value);
    // One unit in one transaction; false (rolled back, the reason kept) when it did not land.
    bool ApplyToFile(const Change& change);
    void Fail(int rc);
    // Runs the pending units over the file's values into `pendingValues_`.
    void RebuildPendingValues();
    void Report(const std::string& line);

    sqlite3* db_;
    std::string path_;
    bool readOnly_;
    sqlite3_stmt* get_;
    sqlite3_stmt* set_;
    std::deque<Change> pending_;  // units not in the file yet, oldest first
    // What the pending units (or, read-only, every set) make of the file's values: read first.
    std::map<std::string, Value> pendingValues_;
    bool inUnit_ = false;  // a unit is running against the file, in its transaction
    bool unitFailed_ = false;
    int failCode_ = 0;  // the last failure: SQLite's extended code, errno, message
    int failErrno_ = 0;
    std::string failMessage_;
    bool failing_ = false;  // a spell of failures has been said and has not ended
    std::chrono::steady_clock::time_point nextTry_{};
    std::function<void(const std::string&)> report_;
};

}  // namespace tessera
