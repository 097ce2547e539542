// The pair rule and the pair check.
#include "board/MakeCube.h"

namespace tessera {

int MakeCube::CheckGropEnPair(int, int, int) { return 0; }
int MakeCube::CheckAllEnPair() { return 0; }
int MakeCube::CheckAllEnPairPerCell() { return 0; }
void MakeCube::DeadBoardStep(float) {}

}  // namespace tessera
