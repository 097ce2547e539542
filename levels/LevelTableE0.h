// The easy level set: 150 layouts; entry i is level i + 1 of the set.
#pragma once

#include "levels/LevelTable.h"

namespace tessera {

namespace leveldata {
extern const char* const k_easy;
}

struct LevelTableE0 {
    static inline const LevelTable TabDef0{&leveldata::k_easy};
};

}  // namespace tessera
