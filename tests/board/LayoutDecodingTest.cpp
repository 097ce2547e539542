#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardNames.h"
#include "board/LayoutDecoder.h"
#include "platform/Log.h"
#include "tests/board/BoardFixture.h"
#include "tests/board/FakeAssets.h"

namespace tessera {
namespace {

std::string Layers(int n, const std::string& layer) {
    std::string s;
    for (int i = 0; i < n; ++i) s += layer;
    return s;
}

const std::string kFull = Layer({"aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa",
                                 "aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa"});

TEST(LayoutDecoderTest, DecodesExtentsAndTileCountsAsTheBoardReadsThem) {
    struct Case {
        const char* what;
        std::string text;
        int maxX, maxY, maxZ, tiles;
        bool hasZ;
    } cases[] = {
        {"seven full layers", Layers(7, kFull) + "z", 10, 9, 10, 567, true},
        {"empty-cell characters take a column", Layer({"#,m.n1Aaa"}) + "z", 10, 3, 10, 2, true},
        {"an unclosed last layer counts one layer more", Layer({"aa"}) + "aa-aa" + "z", 10, 3, 10,
         6, true},
        {"5000 characters without z", std::string(5000, 'a'), 1, 1, 1, 5000, false},
        {"a text that ends before z", Layer({"aa"}), 10, 3, 10, 2, false},
        {"empty text", "", 1, 2, 1, 0, false},
    };
    for (const auto& c : cases) {
        DecodedLayout d = LayoutDecoder::Decode(c.text);
        EXPECT_EQ(d.DefMaxX, c.maxX) << c.what;
        EXPECT_EQ(d.DefMaxY, c.maxY) << c.what;
        EXPECT_EQ(d.DefMaxZ, c.maxZ) << c.what;
        EXPECT_EQ(d.tiles, c.tiles) << c.what;
        EXPECT_EQ(d.hasZ, c.hasZ) << c.what;
    }
}

TEST(LayoutDecoderTest, NoLayoutWritesOutsideTheGridHoweverLongOrStrange) {
    // A cell just beyond a limit still has a place in the 20 × 20 × 20 decode grid, and one
    // far beyond may too, so a missing guard would write there unseen: only the cells within
    // the limits may be written.
    struct Case {
        std::string text;
        int written;
    } cases[] = {
        {std::string(4000, '-') + "a/z", 0},  // thousands of rows
        {std::string(4000, '-') + "........a/z", 0},
        {std::string(17, '-') + "a/z", 0},     // row 18
        {std::string(4000, '/') + "a/z", 0},   // thousands of layers
        {std::string(16, '/') + "a/z", 0},     // layer 17
        {std::string(4000, '.') + "a-/z", 0},  // one endless row
        {std::string(17, '.') + "a-/z", 0},    // column 18
        {std::string(100, 'a') + "-" + std::string(100, 'a') + "/z", 2 * 17},
        {std::string(20000, 'y'), 17},  // longer than the scan, no z
    };
    for (const auto& c : cases) {
        DecodedLayout d = LayoutDecoder::Decode(c.text);
        EXPECT_FALSE(LayoutDecoder::Reject(d).empty()) << c.text.substr(0, 40);
        EXPECT_EQ(std::count_if(d.grid->begin(), d.grid->end(), [](int v) { return v != 0; }),
                  c.written)
            << c.text.substr(0, 40);
        EXPECT_EQ(d.placedTiles, 0) << c.text.substr(0, 40);
    }
}

// The largest layout the board takes: 16 layers of 17 rows of 17 cells, with a tile in the
// first cell and one in the last.
std::string LargestGrid() {
    std::string s;
    for (int layer = 1; layer <= 16; ++layer)
        for (int row = 1; row <= 17; ++row) {
            std::string cells(17, '.');
            if (layer == 1 && row == 1) cells.front() = 'a';
            if (layer == 16 && row == 17) cells.back() = 'a';
            s += cells + (row < 17 ? "-" : "/");
        }
    return s + "z";
}

TEST(LayoutDecoderTest, RefusesLayoutsThatCouldNeverBeClearedAndTakesTheLargestThatCan) {
    struct Case {
        std::string text;
        const char* reason;  // "" when the layout is taken
    } cases[] = {
        {Layer({"aa"}), "no \"z\""},
        {Layer({"aaa"}) + "z", "odd number"},
        {Layer({"a@"}) + "z", "\"@\""},
        {Layer({}) + "z", "no tile"},
        {Layers(17, Layer({"aa"})) + "z", "larger than the board"},
        {std::string(18, 'a') + "-/z", "larger than the board"},
        {Layers(3, kFull) + Layer({"aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa", "aaaaaa"}) +
             "z",
         "more than 272"},
        // The last row of the only layer is longer than every "-"-closed row.
        {"a-aaa/z", "outside the board's extents"},
        {Layer({"aa"}) + "z", ""},
        {LargestGrid(), ""},
        {Layers(3, kFull) + Layer({"aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa", "aa"}) + "z", ""},
    };
    for (const auto& c : cases) {
        std::string why = LayoutDecoder::Reject(LayoutDecoder::Decode(c.text));
        if (*c.reason == '\0')
            EXPECT_EQ(why, "") << c.text.substr(0, 60);
        else
            EXPECT_NE(why.find(c.reason), std::string::npos)
                << c.text.substr(0, 60) << " → " << why;
    }
    DecodedLayout largest = LayoutDecoder::Decode(LargestGrid());
    EXPECT_EQ(largest.DefMaxX, 18);
    EXPECT_EQ(largest.DefMaxY, 18);
    EXPECT_EQ(largest.DefMaxZ, 18);
    EXPECT_EQ(largest.placedTiles, 2);
}

class LayoutGridTest : public BoardFixture {
protected:
    int PathCopies() {
        int n = 0;
        for (GameObject* o : engine().Objects()) n += o->name.rfind("Path0", 0) == 0;
        return n;
    }
};

TEST_F(LayoutGridTest, LayersTurnOverAndShortRowsLeaveTheirLastColumnEmpty) {
    // Seven layers: a tile at column 1 of row 1 on top, one at column 9 of row 2 at the
    // bottom, and a short row of 8 cells in the middle layer.
    std::string even = Layer({"a"}) + Layer({}) + Layer({}) +
                       Layer({"", "", ".w.w.w.w", "a........"}) + Layer({}) + Layer({}) +
                       Layer({"a", "........a"}) + "z";
    StartText(even);
    EXPECT_EQ(MakeCube::DefMaxX, 10);
    EXPECT_EQ(MakeCube::DefMaxY, 9);
    EXPECT_EQ(MakeCube::DefMaxZ, 10);
    EXPECT_EQ(MakeCube::CardDefAmount, 8);
    EXPECT_EQ(board->Cells(1, 7, 1).Loc, 'a') << "the first layer lands at y = 7";
    EXPECT_EQ(board->Cells(9, 1, 2).Loc, 'a') << "the last layer lands at y = 1";
    EXPECT_EQ(board->Cells(1, 1, 1).Loc, 'a');
    EXPECT_EQ(board->Cells(2, 4, 3).Loc, 'w');
    EXPECT_EQ(board->Cells(8, 4, 3).Loc, 'w');
    EXPECT_EQ(board->Cells(9, 4, 3).Loc, 0) << "the ninth column of the short row stays empty";
    for (int x = 0; x < 19; ++x)
        for (int z = 0; z < 19; ++z) {
            ASSERT_EQ(board->Cells(x, 0, z).Loc, 0);
            ASSERT_EQ(board->Cells(x, 8, z).Loc, 0);
        }
}

TEST_F(LayoutGridTest, TheLevelFileMayBeAQuotedJoinedLiteralOverManyLines) {
    std::string layout = Layer({"aa", "..ww"}) + Layer({"...ttae"});
    std::string file = "\n  \"" + layout.substr(0, 30) + "\" +\n\n\t\"" + layout.substr(30, 100) +
                       "\",\r\n" + "\"" + layout.substr(130) + "\"\n+ \"z\"\nignored after z\n";
    StartText(file);
    EXPECT_EQ(MakeCube::FileTabDef0, layout + "z");
    EXPECT_EQ(MakeCube::CardDefAmount, 8);
}

TEST_F(LayoutGridTest, ARefusedLevelStartSaysWhyAndLeavesNothingOfTheLevelBeforeToPlay) {
    RegisterFakeBoardAssets();
    struct Case {
        const char* what;
        std::function<void()> start;
        const char* why;
        int maxX;  // the extents stay as decoded, or as they were when nothing was decoded
    } cases[] = {
        {"an odd number of tiles", [this] { StartText(Layer({"aaa"}) + "z"); },
         "odd number of tiles (3)", 10},
        {"extents beyond the grid", [this] { StartText(std::string(24, 'a') + "-/z"); },
         "larger than the board", 25},
        {"no level file",
         [this] {
             MakeCube::LevelFilePath = "/nonexistent/mjdef.txt";
             engine().SendMessage(BoardNames::kBoard, "StartFile", 0);
         },
         "cannot be opened", 10},
        {"a level outside its set",
         [this] {
             MenuScript::SelDiff = 1;
             engine().SendMessage(BoardNames::kBoard, "Start1", 5000);
         },
         "outside the hard set", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeCube::LevelFilePath = LevelFile();
        MenuScript::SelDiff = 0;
        PlayScript::HintCount = PlayScript::ReshuffleCount = 3;
        // A playable level first, refused while its cubes fly in: a hint pair is recorded and
        // the copies of the opening path are out.
        StartText(Layer({"aaaa"}) + "z");
        ASSERT_TRUE(driver.StepUntil([this] { return board->PathRunFlag[1]; }, 60));
        ASSERT_GE(board->enPairHitX1, 0);
        ASSERT_EQ(PathCopies(), 4);
        std::vector<Ref> before(board->childCubeObj.begin() + 1, board->childCubeObj.begin() + 5);

        LogCapture log;
        c.start();
        EXPECT_NE(board->LastRefusal.find(c.why), std::string::npos) << board->LastRefusal;
        EXPECT_TRUE(log.Contains(board->LastRefusal)) << "the refusal is said in the log too";
        EXPECT_EQ(MakeCube::DefMaxX, c.maxX);
        EXPECT_EQ(MakeCube::CardAmount, 0);
        EXPECT_EQ(MakeCube::CardDefAmount, 0);
        EXPECT_LE(MakeCube::RepTime, 0) << "no shuffle is scheduled";
        engine().SendMessage(BoardNames::kBoard, "SetHint", 0);
        engine().SendMessage(BoardNames::kBoard, "SetReshuffle", 0);
        EXPECT_EQ(PlayScript::HintCount, 3);
        EXPECT_EQ(PlayScript::ReshuffleCount, 3);

        driver.Step(20);  // the board loop, with the extents the refused start kept
        for (const Ref& cube : before) EXPECT_FALSE(cube);
        EXPECT_EQ(PathCopies(), 0);
        for (int x = 0; x < CellGrid::kSize; ++x)
            for (int y = 0; y < CellGrid::kSize; ++y)
                for (int z = 0; z < CellGrid::kSize; ++z) {
                    ASSERT_EQ(board->Cells(x, y, z).Loc, 0) << x << " " << y << " " << z;
                    ASSERT_LT(board->Cells(x, y, z).Idx, 1) << x << " " << y << " " << z;
                }
    }
}

}  // namespace
}  // namespace tessera
