// The opening path "Paths/PathVLine". A copy is placed at each cube's grid point, so the curve
// must end exactly at its own origin: the cube then comes to rest on its place (the curve's last
// sample is its last control point). It starts high above and to the right of the board, in
// front of it, and swings in along a gentle bend so that the cubes pour in rather than drop.
#include <memory>
#include <vector>

#include "assets/Assets_local.h"
#include "board/BoardNames.h"
#include "platform/Resources.h"

namespace tessera {

void assets::RegisterPaths() {
    Resources::Register(BoardNames::kPathAsset, [] {
        auto c = std::make_shared<CurveResource>();
        c->curve = std::make_shared<Curve>(std::vector<Vec3>{{3.5f, 12.0f, -2.5f},
                                                             {3.8f, 8.0f, -2.2f},
                                                             {2.2f, 3.8f, -1.2f},
                                                             {0.6f, 1.0f, -0.3f},
                                                             {0.0f, 0.0f, 0.0f}});
        return c;
    });
}

}  // namespace tessera
