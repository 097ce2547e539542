// Any text through the layout decoder: it never reads or writes outside its grid, and a layout
// it accepts is one the board can build as decoded (every tile inside the extents and the
// board grid, an even count within the limit, nothing but tile codes).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "board/CCells.h"
#include "board/LayoutDecoder.h"
#include "tests/fuzz/FuzzCheck.h"

using namespace tessera;
using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DecodedLayout d = LayoutDecoder::Decode(text);
    const std::string why = LayoutDecoder::Reject(d);
    Require(d.grid != nullptr, "a decoded layout has a grid");
    Require(d.atCells <= d.tiles && d.placedTiles <= d.tiles, "the counts nest");
    Require(d.DefMaxX >= 1 && d.DefMaxY >= 1 && d.DefMaxZ >= 1, "extents are at least 1");
    if (!why.empty()) return 0;

    Require(d.hasZ && !d.outOfGrid && d.atCells == 0,
            "an accepted layout is closed and in the grid");
    Require(d.tiles > 0 && d.tiles % 2 == 0 && d.tiles <= LayoutDecoder::kMaxTiles,
            "an accepted layout deals whole pairs within the limit");
    Require(d.DefMaxX <= CellGrid::kSize && d.DefMaxY <= CellGrid::kSize &&
                d.DefMaxZ <= CellGrid::kSize,
            "an accepted layout fits the board grid");
    // The board copies exactly these cells, with the layer axis turned over.
    int cells = 0;
    for (int z = 0; z < d.DefMaxZ; ++z)
        for (int y = 0; y < d.DefMaxY; ++y)
            for (int x = 0; x < d.DefMaxX; ++x)
                if (const int code = d.At(x, d.DefMaxY - 1 - y, z); code != 0) {
                    Require(code > 0 && code < 128 && code != '@' &&
                                LayoutDecoder::IsTileCode(static_cast<char>(code)),
                            "a copied cell holds a tile code");
                    ++cells;
                }
    Require(cells == d.tiles, "the board gets a cube for every tile counted");
    return 0;
}
