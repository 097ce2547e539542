// Cube construction and the looks of cubes.
#include "board/MakeCube.h"

namespace tessera {

void MakeCube::CreateCube(int) {}
std::string MakeCube::GetNewCubeName(int) { return {}; }
Vec3 MakeCube::GetNewCubeRot(int) { return {270, 0, 0}; }
int MakeCube::FaceSlot(int) { return 1; }
float MakeCube::CaleLocPointX(int) const { return 0; }
float MakeCube::CaleLocPointY(int) const { return 0; }
float MakeCube::CaleLocPointZ(int) const { return 0; }
void MakeCube::ChangeCubeMaterial(int, int, int, int) {}
void MakeCube::ChangeAllcubeMaterial(int) {}
void MakeCube::ShowMaskCube0(GameObject*, int, int, int, Vec3) {}
void MakeCube::HideMaskCube0(int) {}

}  // namespace tessera
