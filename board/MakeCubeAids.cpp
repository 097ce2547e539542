// Hint, reshuffle, the shuffle run and the placement step.
#include "board/MakeCube.h"

namespace tessera {

void MakeCube::SetHint(int) {}
void MakeCube::HideHint() {}
void MakeCube::SetReshuffle(int) {}
void MakeCube::RunShuffle() {}
void MakeCube::MoveRandom() {}

}  // namespace tessera
