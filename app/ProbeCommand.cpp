#include <cstdio>

#include "app/Commands.h"

namespace tessera {

int RunProbe(const Options&) {
    std::fprintf(stderr, "tessera: probe is not available yet\n");
    return 1;
}

}  // namespace tessera
