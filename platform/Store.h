// The persistent key-value store: 32-bit ints and floats under string keys.
// An absent key (or one holding the other type) reads 0. A write is durable when it returns.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

namespace tessera {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual int GetInt(const std::string& key) = 0;
    virtual float GetFloat(const std::string& key) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
};

// A store that lives only as long as the process: tests and headless runs.
class MemoryStore : public KeyValueStore {
public:
    int GetInt(const std::string& key) override;
    float GetFloat(const std::string& key) override;
    void SetInt(const std::string& key, int value) override { values_[key] = value; }
    void SetFloat(const std::string& key, float value) override { values_[key] = value; }
    bool HasKey(const std::string& key) override { return values_.count(key) != 0; }

private:
    std::map<std::string, std::variant<int, float>> values_;
};

}  // namespace tessera
