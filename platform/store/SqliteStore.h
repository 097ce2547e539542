// The key-value store on SQLite: one table of (key, value) in WAL mode with full syncs, one
// statement per write, so a write is on disk when it returns and a crash loses nothing written
// before it. Keys are always bound parameters.
#pragma once

#include <memory>
#include <string>

#include "platform/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tessera {

class SqliteStore : public KeyValueStore {
public:
    // Opens or creates the store at `path`, making its folder. A file that is not a readable
    // store is moved aside (to path + ".corrupt-N") with a log line and a fresh one is made;
    // it is never overwritten. nullptr only when no store can be made at all.
    [[nodiscard]] static std::unique_ptr<SqliteStore> Open(const std::string& path);
    // $XDG_DATA_HOME/tessera/store.sqlite, or ~/.local/share/tessera/store.sqlite.
    static std::string DefaultPath();
    ~SqliteStore() override;

    int GetInt(const std::string& key) override;
    float GetFloat(const std::string& key) override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    bool HasKey(const std::string& key) override;
    const std::string& FilePath() const { return path_; }

private:
    SqliteStore(sqlite3* db, std::string path);
    [[nodiscard]] bool Prepare();
    void Write(const std::string& key, int* i, float* f);

    sqlite3* db_;
    std::string path_;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
};

}  // namespace tessera
