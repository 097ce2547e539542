#include "scenes/LevelDemo.h"

#include <cstdio>

namespace tessera {

bool BuildLevelDemo(Engine&, const std::string&, int) {
    std::fprintf(stderr, "tessera: the level demo view is not available yet\n");
    return false;
}

}  // namespace tessera
