/*
 * Cuts a set's text at its newlines, once even when several threads ask together, and keeps the
 * list.
 */
#include "levels/LevelTable.h"

#include <string_view>

namespace tessera {

const std::vector<std::string>& LevelTable::Entries() const {
    std::call_once(once_, [this] {
        std::string_view all(*text_);
        size_t start = 0;
        while (start < all.size()) {
            size_t end = all.find('\n', start);
            if (end == std::string_view::npos) end = all.size();
            std::string_view line = all.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            entries_.emplace_back(line);
            // A final newline adds no entry, but a blank line in between does.
            start = end + 1;
        }
    });
    return entries_;
}

}  // namespace tessera
