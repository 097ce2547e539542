/*
 * Typed reads that fall back to 0, and a nesting count for batches; writes land in the map at
 * once, even inside a batch.
 */
#include "platform/Store.h"

#include <cassert>

namespace tessera {

int MemoryStore::GetInt(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : 0;
}

float MemoryStore::GetFloat(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : 0;
}

void MemoryStore::EndBatch() {
    assert(batchDepth_ > 0 && "EndBatch without a BeginBatch");
    // Where asserts are compiled out, the depth still stops at zero.
    if (batchDepth_ > 0) --batchDepth_;
}

}  // namespace tessera
