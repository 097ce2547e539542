// Decodes a level layout text into a grid of cell codes: the one decoder, used by the board
// and by the level-select preview. One pass over at most 5000 characters.
//
// Format: layers closed by "/", rows separated by "-", one character per cell, "z" at the end.
// The first layer of the text is the top of the board. "@" and the letters
// a b c d e f g h i j k l o r s t u v w x y are tile cells; every other character is an empty
// cell that takes one column.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace tessera {

struct DecodedLayout {
    static constexpr int kSize = 20;  // decode grid, indexed [column][layer][row] from 1
    // Extents as the board uses them: DefMaxX = widest "-"-closed row + 1, DefMaxZ = deepest
    // "/"-closed layer (in rows) + 1, DefMaxY = layer counter + 1 (1 without a "z").
    int DefMaxX = 1, DefMaxY = 1, DefMaxZ = 1;
    int tiles = 0;           // tile cells counted, "@" included
    int atCells = 0;         // "@" cells among them
    int placedTiles = 0;     // tile cells that land inside the extents (and get copied)
    bool hasZ = false;       // a "z" ended the text
    bool outOfGrid = false;  // a cell, row or layer lay beyond what the board grid can hold
    int maxColumn = 0, maxRow = 0, layers = 0;  // largest column/row index and layers seen
    std::unique_ptr<std::array<int, kSize * kSize * kSize>> grid;

    int At(int column, int layer, int row) const;
};

namespace LayoutDecoder {
constexpr int kMaxText = 5000;  // decoding stops here when there is no "z"
constexpr int kMaxCellsPerRow = 17;
constexpr int kMaxRows = 17;
constexpr int kMaxLayers = 16;
constexpr int kMaxTiles = 272;

bool IsTileCode(char c);
DecodedLayout Decode(std::string_view text);
// Why a decoded layout cannot be played (empty when it can): no "z", beyond the grid, too
// many tiles, an odd count, "@" cells, no tile at all, tiles outside the extents.
std::string Reject(const DecodedLayout& d);
}  // namespace LayoutDecoder

}  // namespace tessera
