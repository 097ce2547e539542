// autoplay: the bot plays levels through the screen.
#include <cstdio>

#include "app/Commands.h"

namespace tessera {

int RunAutoplay(const Options&) {
    std::fprintf(stderr, "tessera: autoplay is not built yet\n");
    return 1;
}

}  // namespace tessera
