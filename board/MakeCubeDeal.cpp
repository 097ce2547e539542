// The tile deal, and the shuffle that deals the kinds on the board anew.
#include "board/MakeCube.h"

namespace tessera {

void MakeCube::SetLevel0(int) {}
void MakeCube::RandomStartup() {}

}  // namespace tessera
