// The hard level set: 200 layouts; entry i is level i + 1 of the set.
#pragma once

#include "levels/LevelTable.h"

namespace tessera {

namespace leveldata {
extern const char* const k_hard;
}

struct LevelTableH0 {
    static inline const LevelTable TabDef0{&leveldata::k_hard};
};

}  // namespace tessera
