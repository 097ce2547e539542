/*
 * Reads numbers without converting between types: 2.5 stored by SetFloat gives 0 from GetInt.
 * Using find keeps a read from adding the key.
 */
#include "platform/Store.h"

namespace tessera {

std::int64_t MemoryStore::GetInt(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const std::int64_t* v = std::get_if<std::int64_t>(&it->second);
    return v ? *v : 0;
}

float MemoryStore::GetFloat(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : 0;
}

}  // namespace tessera
