// The opening fly-in.
#include "board/MakeCube.h"

namespace tessera {

void MakeCube::InitPathVal() {}
void MakeCube::InitPathObject(GameObject*, int) {}
void MakeCube::InitPathParticle(GameObject*, int) {}

}  // namespace tessera
