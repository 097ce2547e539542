// The play commands: --play SET N opens one level's play scene as the menus enter it, and
// autoplay lets the bot play levels through the screen.
#include <cstdio>

#include "app/Commands.h"

namespace tessera {

int RunPlay(const Options&) {
    std::fprintf(stderr, "tessera: --play is not built yet\n");
    return 1;
}

int RunAutoplay(const Options&) {
    std::fprintf(stderr, "tessera: autoplay is not built yet\n");
    return 1;
}

}  // namespace tessera
