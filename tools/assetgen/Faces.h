// Faces: the tile faces of the three styles, each painted from vector shapes.
// Every painter draws one full-bleed face in a 256 x 256 design space (the caller scales it to
// the output size); motifs stay inside the central ~80% because the cube's bevels eat the rim.
// Used by the generator (one PNG per face), the menu sprites (style buttons, help) and tests.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {

constexpr double kFaceDesignUnits = 256.0;  // every face painter draws in [0, 256]^2

using FacePainter = void (*)(cairo_t* cr, int index);

struct FaceDef {
    std::string Folder;  // resource folder, e.g. "Faces/Mahjong"
    std::string Name;    // resource name, e.g. "mjpng_w1"; the file is Folder/Name.png
    FacePainter Paint;   // draws the whole face, tile included
    int Index;           // argument for Paint
};

// All faces of one style, in the order of the board's face tables (face index order).
std::vector<FaceDef> MahjongFaces();  // 34 faces; the blank mjpng_xx is listed apart
std::vector<FaceDef> PlantFaces();    // 34 faces
std::vector<FaceDef> OracleFaces();   // 36 faces; the last two are reachable only by name
FaceDef MahjongBlank();               // "mjpng_xx": the ivory used for every non-face surface

// Tile grounds, shared with the sprites that show a face.
void PaintIvoryTile(cairo_t* cr, bool withBorder);
void PaintBoneTile(cairo_t* cr, int seed);

}  // namespace assetgen
