#include "assets/Assets.h"

namespace tessera {

void RegisterAssets() {}

}  // namespace tessera
