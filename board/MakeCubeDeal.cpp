// The tile deal.
#include "board/MakeCube.h"

namespace tessera {

void MakeCube::SetLevel0(int) {}

}  // namespace tessera
