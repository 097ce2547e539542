// A set of built-in level layouts, one per line of its level file. The text is compiled into
// the executable; the list of layouts is split out the first time an entry is read, so a run
// that never opens a set never builds its table. Read-only afterwards.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace tessera {

class LevelTable {
public:
    explicit LevelTable(const char* const* text) : text_(text) {}
    // Entry i (0-based); callers keep i within 0 … size() - 1.
    const std::string& operator[](std::size_t i) const { return Entries()[i]; }
    std::size_t size() const { return Entries().size(); }

private:
    const std::vector<std::string>& Entries() const;
    const char* const* text_;
    mutable std::once_flag once_;
    mutable std::vector<std::string> entries_;
};

}  // namespace tessera
