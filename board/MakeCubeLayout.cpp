// Level text and decoding: choosing a layout, reading the level file, filling the grid.
#include <optional>
#include <utility>

#include "board/LayoutDecoder.h"
#include "board/LevelFile.h"
#include "board/MakeCube.h"
#include "levels/LevelSets.h"
#include "platform/Log.h"

namespace tessera {

bool MakeCube::LoadData() {
    std::string why;
    auto contents = LevelFile::Read(LevelFilePath, why);
    auto text = contents ? LevelFile::LayoutText(*contents, why) : std::nullopt;
    if (!text) {
        LastRefusal = "Level file \"" + LevelFilePath + "\" " + why;
        Log::Error(LastRefusal + "; nothing built");
        return false;
    }
    FileTabDef0 = std::move(*text);
    return true;
}

bool MakeCube::CopyLevelBuffer0(int ret, int rel) {
    std::string_view text;
    if (ret == -1) {
        text = FileTabDef0;
    } else {
        const LevelSet& set = LevelSetOf(SelDiff, SelChallengeMode);
        const LevelTable& table = set.table;
        const char* setName = set.name;
        if (rel < 0 || static_cast<size_t>(rel) >= table.size()) {
            LastRefusal = "Level " + std::to_string(rel) + " is outside the " + setName + " set (" +
                          std::to_string(table.size()) + " levels)";
            Log::Error(LastRefusal + "; nothing built");
            return false;
        }
        text = table[static_cast<size_t>(rel)];
    }
    DecodedLayout d = LayoutDecoder::Decode(text);
    // A later level start in the same visit may have larger extents than this one, so the
    // whole grid is cleared, not just the part this layout uses.
    for (int x = 0; x < CellGrid::kSize; ++x)
        for (int y = 0; y < CellGrid::kSize; ++y)
            for (int z = 0; z < CellGrid::kSize; ++z) Cells(x, y, z).Loc = 0;
    DefMaxX = d.DefMaxX;
    DefMaxZ = d.DefMaxZ;
    DefMaxY = d.DefMaxY;
    // A refused layout counts no tiles: the counts are what the play scene and the aids go by,
    // and no cube is built for it.
    CardDefAmount = CardAmount = 0;
    std::string why = LayoutDecoder::Reject(d);
    if (!why.empty()) {
        LastRefusal = "Level " +
                      (ret == -1 ? "file \"" + LevelFilePath + "\"" : std::to_string(rel)) +
                      " cannot be played: " + why;
        Log::Error(LastRefusal + "; nothing built");
        return false;
    }
    // The layer axis turns over: the first layer of the text is the top of the board.
    for (int z = 0; z < DefMaxZ; ++z)
        for (int y = 0; y < DefMaxY; ++y)
            for (int x = 0; x < DefMaxX; ++x) Cells(x, y, z).Loc = d.At(x, DefMaxY - 1 - y, z);
    CardDefAmount = d.tiles;
    CardAmount = d.tiles;
    return true;
}

}  // namespace tessera
