/*
 * Turns layout text into a grid of codes in one forward pass, then judges whether it can be
 * played. Decode reports no failure itself: it leaves counts and flags in the returned struct, and
 * Reject turns them into the first reason that applies. Cells are numbered from 1, so index 0 of
 * each axis stays empty, and At answers 0 for anything outside the grid.
 */
#include "board/LayoutDecoder.h"

#include <algorithm>

namespace tessera {

int DecodedLayout::At(int column, int layer, int row) const {
    if (!grid || column < 0 || layer < 0 || row < 0 || column >= kSize || layer >= kSize ||
        row >= kSize)
        return 0;
    // Row varies fastest, then layer, then column: (1, 2, 3) is (1 * 20 + 2) * 20 + 3 = 443.
    // Decode writes with the same formula, so both must change together.
    return (*grid)[(static_cast<size_t>(column) * kSize + static_cast<size_t>(layer)) * kSize +
                   static_cast<size_t>(row)];
}

// Apart from "@", these are the letters MakeCube declares as shape codes; one missing here would
// decode as an empty cell.
bool LayoutDecoder::IsTileCode(char c) {
    switch (c) {
        case '@':
        case 'a':
        case 'b':
        case 'c':
        case 'd':
        case 'e':
        case 'f':
        case 'g':
        case 'h':
        case 'i':
        case 'j':
        case 'k':
        case 'l':
        case 'o':
        case 'r':
        case 's':
        case 't':
        case 'u':
        case 'v':
        case 'w':
        case 'x':
        case 'y':
            return true;
        default:
            return false;
    }
}

DecodedLayout LayoutDecoder::Decode(std::string_view text) {
    DecodedLayout d;
    d.grid = std::make_unique<
        std::array<int, DecodedLayout::kSize * DecodedLayout::kSize * DecodedLayout::kSize>>();
    d.grid->fill(0);
    int column = 1, row = 1, layer = 1, widest = 0, deepest = 0, tiles = 0;
    int pos = 0;
    for (; pos < kMaxText && pos < static_cast<int>(text.size()); ++pos) {
        char c = text[static_cast<size_t>(pos)];
        if (c == '-') {
            // Only a "-" records a width: in "a-aaa/z" widest stays 1, DefMaxX becomes 2, and the
            // tiles in columns 2 and 3 fall outside.
            widest = std::max(widest, column - 1);
            ++row;
            column = 1;
        } else if (c == '/') {
            deepest = std::max(deepest, row);
            ++layer;
            row = 1;
            column = 1;
        } else if (IsTileCode(c)) {
            // Cells beyond the decode grid are counted but never written: the layout is then
            // refused (Reject) instead of writing outside the grid.
            if (column > kMaxCellsPerRow || row > kMaxRows || layer > kMaxLayers)
                d.outOfGrid = true;
            else
                (*d.grid)[(static_cast<size_t>(column) * DecodedLayout::kSize +
                           static_cast<size_t>(layer)) *
                              DecodedLayout::kSize +
                          static_cast<size_t>(row)] = static_cast<unsigned char>(c);
            if (c == '@') ++d.atCells;
            d.maxColumn = std::max(d.maxColumn, column);
            d.maxRow = std::max(d.maxRow, row);
            ++tiles;
            ++column;
        } else if (c == 'z') {
            d.hasZ = true;
            break;
        } else {
            // Blanks and line breaks count here too, shifting the rest of their row by one column.
            ++column;
        }
    }
    // Without a "z" in the first 5000 characters the layer counter falls back to 0.
    if (!d.hasZ && pos >= kMaxText) layer = 0;
    d.tiles = tiles;
    d.layers = layer;
    d.DefMaxX = widest + 1;
    d.DefMaxZ = deepest + 1;
    d.DefMaxY = layer + 1;
    if (d.DefMaxX > kMaxCellsPerRow + 1 || d.DefMaxZ > kMaxRows + 1 || d.DefMaxY > kMaxLayers + 2)
        d.outOfGrid = true;
    // Tiles that the copy into the board grid keeps: inside the extents after the layer flip.
    if (!d.outOfGrid) {
        // Board height y reads text layer DefMaxY - 1 - y. In "a-/z" the "/" leaves layer at 2, so
        // DefMaxY is 3 and the tile of layer 1 lands at y = 1.
        for (int z = 0; z < d.DefMaxZ; ++z)
            for (int y = 0; y < d.DefMaxY; ++y)
                for (int x = 0; x < d.DefMaxX; ++x)
                    if (d.At(x, d.DefMaxY - 1 - y, z) != 0) ++d.placedTiles;
    }
    return d;
}

std::string LayoutDecoder::Reject(const DecodedLayout& d) {
    if (!d.hasZ) return "the layout has no \"z\" at its end";
    // Must come before the placedTiles test: Decode skips that count for such a layout, leaving it
    // 0.
    if (d.outOfGrid)
        return "the layout is larger than the board (at most 17 cells a row, 17 rows, 16 layers)";
    if (d.tiles > kMaxTiles)
        return "the layout has " + std::to_string(d.tiles) + " tiles, more than " +
               std::to_string(kMaxTiles);
    if (d.tiles == 0) return "the layout has no tile";
    if (d.tiles % 2 != 0)
        return "the layout has an odd number of tiles (" + std::to_string(d.tiles) + ")";
    if (d.atCells > 0) return "the layout has \"@\" cells, which get no cube";
    if (d.placedTiles != d.tiles)
        return "the layout has " + std::to_string(d.tiles - d.placedTiles) +
               " tiles outside the board's extents (rows longer than the rows closed by \"-\")";
    return {};
}

}  // namespace tessera
