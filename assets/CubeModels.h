// The six cube models of the board, built as meshes by our own code. Registered by
// RegisterAssets as "MjCube/<name>"; the board instantiates them with the rotations of its
// shape table, so each model is built in the frame that those rotations expect.
//
// Every model is a cube of edge 0.76 centred on the origin with small bevels on its edges.
// "CubeTriSa0" is the plain cube. The Q models round one edge with a radius of half the edge
// and the T models one corner (the three edges that meet there and the corner itself), so
// that rows of cubes built from the shape table read as one smooth rounded form.
//
// Material slots. Slot ModelInfo::faceSlot of a model (0 for the T models, 1 for the others) holds
// the flat faces, which show the tile face; the other slot holds the bevels, the roundings and
// every face that a rounding runs along (which keeps only a strip of flat surface, too little
// for a whole picture), which show the blank. Plain cube: six pictured faces; Q models: four
// (two of them with one corner cut by the rounding's arc); T models: three, each with one
// corner cut.
//
// Mesh conventions (shared with the renderer):
//   - Frame: the engine's left-handed frame, Y up. A triangle (a, b, c) winds so that
//     Cross(b − a, c − a) points out of the surface, i.e. clockwise seen from outside; a
//     renderer that mirrors Z into a right-handed GL frame sees it counter-clockwise.
//   - Normals are smooth per vertex and exact (unit length) on the flat faces and the large
//     roundings. The small bevels are flat chamfers whose normals turn linearly from one face
//     to the other, so a vertex there may carry a shorter normal: a renderer normalises after
//     interpolating, never per vertex, and the chamfer then shades like a rounded edge.
//   - Texture v = 0 is the top row of the picture (the PNG's first row). On every flat face
//     the picture spans the face inside its bevels, u = 0 … 1 left to right as seen from
//     outside. Once the board has turned a model by its shape table, the pictures on the sides
//     stand upright and the picture on top reads from the near side of the board (turned with
//     the cube for the rotations about the vertical).
//   - Blank vertices all carry uv (0.5, 0.5): the blank picture's middle, so bevels and
//     roundings are one even colour. Vertices on the border of a picture therefore appear
//     twice, with the same position and normal and different uv.
//   - Closed: welded by position, every edge has exactly one opposite partner; faces meet
//     vertex for vertex, so no cracks open between them.
//   - Bounds are ±kCubeEdge / 2 on all axes; colliders are the full box.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/Resources.h"

namespace tessera::cubemodels {

constexpr float kCubeEdge = 0.76f;     // world units
constexpr float kBevelRadius = 0.05f;  // the small bevel of every plain edge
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
