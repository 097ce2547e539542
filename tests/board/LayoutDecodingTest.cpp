#include <gtest/gtest.h>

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
    const std::string strange[] = {
        std::string(4000, '-') + "a/z",   // thousands of rows
        std::string(4000, '/') + "a/z",   // thousands of layers
        std::string(4000, '.') + "a-/z",  // one endless row
        std::string(100, 'a') + "-" + std::string(100, 'a') + "/z",
        std::string(20000, 'y'),  // longer than the scan, no z
    };
    for (const auto& s : strange) {
        DecodedLayout d = LayoutDecoder::Decode(s);
        EXPECT_FALSE(LayoutDecoder::Reject(d).empty()) << s.substr(0, 40);
    }
}

TEST(LayoutDecoderTest, RefusesLayoutsThatCouldNeverBeCleared) {
    struct Case {
        std::string text;
        const char* reason;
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
    };
    for (const auto& c : cases)
        EXPECT_NE(LayoutDecoder::Reject(LayoutDecoder::Decode(c.text)).find(c.reason),
                  std::string::npos)
            << c.text.substr(0, 60) << " → "
            << LayoutDecoder::Reject(LayoutDecoder::Decode(c.text));
    EXPECT_EQ(LayoutDecoder::Reject(LayoutDecoder::Decode(Layer({"aa"}) + "z")), "");
}

class LayoutGridTest : public BoardFixture {};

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
    std::string layout = Layer({"aa", "..ww"}) + Layer({"....tae"});
    std::string file = "\n  \"" + layout.substr(0, 30) + "\" +\n\n\t\"" + layout.substr(30, 100) +
                       "\",\r\n" + "\"" + layout.substr(130) + "\"\n+ \"z\"\nignored after z\n";
    StartText(file);
    EXPECT_EQ(MakeCube::FileTabDef0, layout + "z");
    EXPECT_EQ(MakeCube::CardDefAmount, 7);
}

TEST_F(LayoutGridTest, ARefusedLevelBuildsNothingAndSaysWhy) {
    LogCapture log;
    StartText(Layer({"aaa"}) + "z");
    EXPECT_TRUE(log.Contains("odd number of tiles (3)"));
    EXPECT_FLOAT_EQ(MakeCube::RepTime, 0) << "no shuffle is scheduled";
    MakeCube::LevelFilePath = "/nonexistent/mjdef.txt";
    engine().SendMessage("Scripts", "StartFile", 0);
    EXPECT_TRUE(log.Contains("cannot be opened"));
    MenuScript::SelDiff = 1;
    engine().SendMessage("Scripts", "Start1", 5000);
    EXPECT_TRUE(log.Contains("outside the hard set"));
}

TEST_F(LayoutGridTest, ALevelRefusedRightAfterAShuffleKeepsTheBoardLoopInsideTheGrid) {
    RegisterFakeBoardAssets();
    StartText(Layer({"aaaa"}) + "z");
    driver.Step(1);  // the first shuffle; the placement step is due 0.1 s later
    ASSERT_GT(board->MoveTime, 0);
    StartText(std::string(24, 'a') + "-/z");  // refused, with extents beyond the grid
    ASSERT_GT(MakeCube::DefMaxX, CellGrid::kSize);
    driver.Step(20);
    EXPECT_LE(board->MoveTime, 0);
}

}  // namespace
}  // namespace tessera
