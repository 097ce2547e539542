// The six cube models of the board, built as meshes by our own code. Registered by
// RegisterAssets as "MjCube/<name>"; the board instantiates them with the rotations of its
// shape table, so each model is built in the frame that those rotations expect.
//
// Every model is a cube of edge 0.76 centred on the origin with small bevels on its edges.
// "CubeTriSa0" is the plain cube. The Q models round one edge with a large radius and the
// T models one corner (the three edges that meet there and the corner itself), so that rows
// of cubes built from the shape table read as one smooth rounded form. Slot kFaceSlot of a
// model carries its flat faces (the tile face), the other slot its bevels and roundings (the
// blank); the T models keep their flat faces in slot 0, the others in slot 1.
//
// Mesh conventions (shared with the renderer): triangles wind so that Cross(b − a, c − a)
// points out of the surface; texture v = 0 is the top row of the picture; on every flat face
// the picture spans the face inside its bevels and reads upright once the model stands in the
// board's orientation.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/Resources.h"

namespace tessera::cubemodels {

constexpr float kCubeEdge = 0.76f;     // world units
constexpr float kBevelRadius = 0.05f;  // the small rounding of every plain edge
constexpr float kRoundRadius = 0.38f;  // the large rounding of the Q edge and the T corner

struct ModelInfo {
    const char* name;
    int faceSlot;  // the material slot that carries the tile face
};
constexpr std::array<ModelInfo, 6> kModels{{{"CubeTriSa0", 1},
                                            {"CubeTriQa0", 1},
                                            {"CubeTriQa1", 1},
                                            {"CubeTriQa2", 1},
                                            {"CubeTriTa0", 0},
                                            {"CubeTriTa1", 0}}};

// The mesh of a model by name (two slots, bounds ±kCubeEdge / 2); nullptr for another name.
std::shared_ptr<MeshData> BuildCubeModel(std::string_view name);

}  // namespace tessera::cubemodels
