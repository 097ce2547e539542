// Picks, matches and the removal of matched cubes.
#include "board/MakeCube.h"

namespace tessera {

void MakeCube::SeledObject(const std::string&) {}
void MakeCube::GetTouchedIndexXY(const std::string&) {}
void MakeCube::StartupRemovedCube(int) {}
void MakeCube::PreRemovedCubeProc(float) {}
void MakeCube::PairParticle(Vec3) {}
void MakeCube::CreateExp(Vec3) {}

}  // namespace tessera
