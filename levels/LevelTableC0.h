// The challenge level set: 240 layouts; entry i is level i + 1 of the set.
#pragma once

#include "levels/LevelTable.h"

namespace tessera {

namespace leveldata {
extern const char* const k_challenge;
}

struct LevelTableC0 {
    static inline const LevelTable TabDef0{&leveldata::k_challenge};
};

}  // namespace tessera
