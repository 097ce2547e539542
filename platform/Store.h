// The persistent key-value store: 64-bit ints and 32-bit floats under string keys.
// An absent key (or one holding the other type) reads 0. A write is durable when it returns;
// writes made inside a batch are durable together when the batch ends.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace tessera {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual std::int64_t GetInt(const std::string& key) = 0;
    virtual float GetFloat(const std::string& key) = 0;
    virtual void SetInt(const std::string& key, std::int64_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual bool HasKey(const std::string& key) = 0;

    // A batch: the writes between BeginBatch and the matching EndBatch reach the file all
    // together or, after a crash or a kill at any moment, not at all. Reads inside it see its
    // writes. Batches nest; only the outermost one is a unit. Use StoreBatch rather than these.
    virtual void BeginBatch() = 0;
    virtual void EndBatch() = 0;
};

// A stored integer for an int of the game: any value may be stored (another version, a curious
// player), so one past an int's range becomes its nearest end instead of wrapping round.
inline int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// Holds a batch of `store` for its scope, so that an early return still ends it.
class StoreBatch {
public:
    explicit StoreBatch(KeyValueStore& store) : store_(store) { store_.BeginBatch(); }
    ~StoreBatch() { store_.EndBatch(); }
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

private:
    KeyValueStore& store_;
};

// A store that lives only as long as the process: tests and headless runs. Nothing of it
// outlives the process, so a batch only has to keep its nesting right.
class MemoryStore : public KeyValueStore {
public:
    std::int64_t GetInt(const std::string& key) override;
    float GetFloat(const std::string& key) override;
    void SetInt(const std::string& key, std::int64_t value) override { values_[key] = value; }
    void SetFloat(const std::string& key, float value) override { values_[key] = value; }
    bool HasKey(const std::string& key) override { return values_.count(key) != 0; }
    void BeginBatch() override { ++batchDepth_; }
    void EndBatch() override;
    bool InBatch() const { return batchDepth_ > 0; }

private:
    std::map<std::string, std::variant<std::int64_t, float>> values_;
    int batchDepth_ = 0;
};

}  // namespace tessera
