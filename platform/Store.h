// The persistent key-value store: 64-bit ints and 32-bit floats under string keys.
// An absent key (or one holding the other type) reads 0. What is set reads back at once; the
// store puts it on disk as soon as it can (see Apply).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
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

    // One unit of writes, made by `change` from the values it reads through the store it is
    // given: on disk whole or, after a crash or a kill at any moment, not at all. A store that
    // cannot take it now keeps it, reads as if it had, and later makes it again, whole, from the
    // values then on disk: a total it raises is counted from what the disk holds, never carried
    // over from a unit that did not land. So `change` only reads and writes its store; anything
    // else the caller decides before. A change that calls Apply joins the unit it runs in.
    using Change = std::function<void(KeyValueStore&)>;
    virtual void Apply(const Change& change) = 0;
    // Tries again what is waiting for the disk; cheap when nothing is, and when the last try was
    // moments ago. The engine calls it once a frame.
    virtual void SavePending() {}
};

// A stored integer for an int of the game: any value may be stored (another version, a curious
// player), so one past an int's range becomes its nearest end instead of wrapping round.
inline int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// A store that lives only as long as the process: tests and headless runs. Nothing of it
// outlives the process, so a unit of writes is simply made.
class MemoryStore : public KeyValueStore {
public:
    std::int64_t GetInt(const std::string& key) override;
    float GetFloat(const std::string& key) override;
    void SetInt(const std::string& key, std::int64_t value) override { values_[key] = value; }
    void SetFloat(const std::string& key, float value) override { values_[key] = value; }
    bool HasKey(const std::string& key) override { return values_.count(key) != 0; }
    void Apply(const Change& change) override { change(*this); }

private:
    std::map<std::string, std::variant<std::int64_t, float>> values_;
};

}  // namespace tessera
