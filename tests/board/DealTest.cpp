// The tile deal by level size, and the one shuffle of the kinds on the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/BoardNames.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "tests/board/BoardFixture.h"
#include "tests/board/FakeAssets.h"

namespace tessera {
namespace {

// Checks the deal through the numbers it leaves in TabDefBuf, and the shuffle through the cells,
// cubes and materials of a started level. SetLevel0 needs only a tile count, so the deal tests use
// no layout and no assets; the shuffle tests need both. The deal writes just the first n entries,
// so its tests fill the buffer with a marker first and look for it afterwards. The shuffle tests
// compare snapshots taken before and after RandomStartup.
constexpr int kUntouched = -7;  // a value no deal writes

// Only the first 34 entries of TabDefInit count as kinds. When the code is absent, find returns
// the end of that range, not the end of the table, so that is what the result is compared with.
bool IsKind(int code) {
    return std::find(MakeCube::TabDefInit.begin(), MakeCube::TabDefInit.begin() + 34, code) !=
           MakeCube::TabDefInit.begin() + 34;
}

class DealTest : public BoardFixture {
protected:
    // How many kinds were dealt how many times, over the first n entries.
    std::map<int, int> KindsByCopies(int n) {
        // Counts twice: first the copies of each kind, then the kinds with each number of copies.
        // Four entries of one kind and two of another give {4: 1, 2: 1}.
        std::map<int, int> perKind;
        for (int i = 0; i < n; ++i) ++perKind[board->TabDefBuf[static_cast<size_t>(i)]];
        std::map<int, int> byCopies;
        for (auto [kind, copies] : perKind) {
            EXPECT_TRUE(IsKind(kind)) << "entry of kind " << kind;
            ++byCopies[copies];
        }
        return byCopies;
    }
};

TEST_F(DealTest, EveryLevelSizeGetsItsCopiesPerKindAndTheLargerBandsSaySo) {
    // The sizes lie at the edges of the bands. 42 is 10 × 4 + 2; 138 is two more than 34 × 4, so
    // one kind rises to 6 copies; 206 is two more than 34 × 6, so one rises to 8. The number of
    // copies is even in every case, so the tiles of each kind pair up.
    struct Case {
        int n;
        std::map<int, int> kindsByCopies;  // copies → number of kinds dealt that many times
        const char* logLine;               // "" for none
    } cases[] = {
        {2, {{2, 1}}, ""},
        {42, {{4, 10}, {2, 1}}, ""},
        {136, {{4, 34}}, ""},
        {138, {{6, 1}, {4, 33}}, "Amount204 138"},
        {204, {{6, 34}}, "Amount204 204"},
        {206, {{8, 1}, {6, 33}}, "Amount272 206"},
        {272, {{8, 34}}, "Amount272 272"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        board->TabDefBuf.fill(kUntouched);
        // A new capture for each case, so that lines logged by an earlier size are not counted.
        LogCapture log;
        board->SetLevel0(c.n);
        EXPECT_EQ(KindsByCopies(c.n), c.kindsByCopies);
        for (size_t i = static_cast<size_t>(c.n); i < board->TabDefBuf.size(); ++i)
            ASSERT_EQ(board->TabDefBuf[i], kUntouched) << "entry " << i << " lies beyond the deal";
        EXPECT_EQ(log.Lines(), std::string(c.logLine).empty()
                                   ? std::vector<std::string>{}
                                   : std::vector<std::string>{c.logLine});
    }
}

TEST_F(DealTest, NothingIsDealtForNoTilesOrForMoreThanTheLargestLevel) {
    // 274 is the first even count above the largest level of 272.
    for (int n : {0, 274, 500}) {
        board->TabDefBuf.fill(kUntouched);
        LogCapture log;
        board->SetLevel0(n);
        EXPECT_TRUE(std::all_of(board->TabDefBuf.begin(), board->TabDefBuf.end(), [](int v) {
            return v == kUntouched;
        })) << n;
        EXPECT_TRUE(log.Lines().empty()) << n;
    }
}

TEST_F(DealTest, TheDrawDecidesWhichKindsASmallLevelGetsAndWhereTheyLie) {
    // Sets drop duplicates, so their sizes count how many different results the 20 rounds gave.
    std::set<std::set<int>> kindSets;
    std::set<std::vector<int>> orders;
    for (int round = 0; round < 20; ++round) {
        board->SetLevel0(8);
        // Eight tiles take two kinds with four copies each. There are 34 × 33 / 2 = 561 such
        // pairs, so 20 draws give more than 10 different ones in practice.
        kindSets.insert({board->TabDefBuf.begin(), board->TabDefBuf.begin() + 8});
        board->SetLevel0(136);
        // With 136 tiles every kind is dealt four times in each round, so only the order can
        // differ.
        orders.insert({board->TabDefBuf.begin(), board->TabDefBuf.begin() + 136});
    }
    EXPECT_GT(kindSets.size(), 10u)
        << "a level of 8 tiles gets two kinds of the 34, not always the same";
    EXPECT_EQ(orders.size(), 20u) << "the dealt kinds are spread over the tiles";
}

TEST_F(DealTest, TheSameSeedDealsTheSameLevel) {
    engine().random.Seed(99);
    board->SetLevel0(100);
    // Copied out, because the second deal writes over the same buffer.
    std::vector<int> first(board->TabDefBuf.begin(), board->TabDefBuf.begin() + 100);
    // Seeding again puts the generator back to its start; without it the second deal would go on
    // from where the first one stopped.
    engine().random.Seed(99);
    board->SetLevel0(100);
    EXPECT_EQ(std::vector<int>(board->TabDefBuf.begin(), board->TabDefBuf.begin() + 100), first);
}

// ---------------------------------------------------------------------------------------------
// One shuffle of the kinds on the board
// ---------------------------------------------------------------------------------------------

class ShuffleTest : public BoardFixture {
protected:
    void SetUp() override {
        RegisterFakeBoardAssets();
        BoardFixture::SetUp();
    }
    // The kinds are a multiset, so they compare equal wherever they lie but not if a copy is lost
    // or gained. The positions keep the scan order, so two cubes trading places would show.
    struct Seen {
        std::multiset<int> kinds;
        std::vector<Vec3> positions;
    };
    Seen Board() {
        Seen s;
        for (int z = 0; z < MakeCube::DefMaxZ; ++z)
            for (int y = 0; y < MakeCube::DefMaxY; ++y)
                for (int x = 0; x < MakeCube::DefMaxX; ++x) {
                    const CCells& c = board->Cells(x, y, z);
                    if (c.Idx < 1) continue;
                    s.kinds.insert(c.Type);
                    s.positions.push_back(
                        board->childCubeObj[static_cast<size_t>(c.Idx)]->Position());
                }
        return s;
    }
};

// The first layer, at y = 2, has 3 × 8 = 24 tiles and the second, at y = 1, has 2 × 8 = 16.
const std::string kTwoLayers =
    Layer({"aaaaaaaa", "yuiohjkl", "swertxcv"}) + Layer({"", "", "", "aaaaaaaa", "bdfgaaaa"}) + "z";

TEST_F(ShuffleTest, DealsTheSameKindsAnewWithTheirFacesAndMovesNoCube) {
    StartText(kTwoLayers);
    ASSERT_EQ(MakeCube::CardDefAmount, 40);
    // A removed cube keeps its cell's kind out of the deal.
    CCells& removed = board->Cells(1, 2, 1);
    removed.Idx = -1;
    removed.Type = 5;
    // Taken after the removal, so both snapshots hold the 39 cubes that are left.
    Seen before = Board();
    std::vector<int> kindsBefore;
    for (int z = 0; z < 10; ++z)
        for (int x = 0; x < 10; ++x) kindsBefore.push_back(board->Cells(x, 2, z).Type);

    // Cleared first, so that the 0.1 checked below can only come from the shuffle.
    board->MoveTime = 0;
    board->RandomStartup();
    Seen after = Board();
    EXPECT_EQ(after.kinds, before.kinds);
    // No frame is stepped between the snapshots, so the positions can be compared exactly.
    EXPECT_EQ(after.positions, before.positions);
    EXPECT_EQ(removed.Type, 5);
    EXPECT_FLOAT_EQ(board->MoveSpeed, 5);
    EXPECT_FLOAT_EQ(board->MoveTime, 0.1f);
    std::vector<int> kindsAfter;
    for (int z = 0; z < 10; ++z)
        for (int x = 0; x < 10; ++x) kindsAfter.push_back(board->Cells(x, 2, z).Type);
    EXPECT_NE(kindsAfter, kindsBefore) << "300 swaps of 39 kinds leave some cube with a new one";
    // Every cube shows the face of its new kind in the normal look.
    for (int z = 0; z < 10; ++z)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 10; ++x) {
                const CCells& c = board->Cells(x, y, z);
                if (c.Idx < 1) continue;
                // The position of a kind in TabDefInit is also the index of its face in
                // TabMahjongMats.
                int face = static_cast<int>(
                    std::find(MakeCube::TabDefInit.begin(), MakeCube::TabDefInit.end(), c.Type) -
                    MakeCube::TabDefInit.begin());
                auto& slots = board->childCubeObj[static_cast<size_t>(c.Idx)]
                                  ->GetComponent<MeshRenderer>()
                                  ->sharedMaterials;
                ASSERT_EQ(
                    slots[static_cast<size_t>(MakeCube::FaceSlot(c.Shape))]->path,
                    BoardNames::FaceMaterialPath(
                        CubeLook::Normal, 0, MakeCube::TabMahjongMats[static_cast<size_t>(face)]));
            }
}

TEST_F(ShuffleTest, AShuffleOfAnEmptyBoardDoesNothing) {
    StartText(Layer({"aa"}) + "z");
    // The cube objects still exist; it is the cells without a slot that make the board empty for
    // the shuffle.
    board->Cells(1, 1, 1).Idx = board->Cells(2, 1, 1).Idx = -1;
    board->MoveTime = 0;
    // A shuffle that deals sets the speed to 5 and the time to 0.1, so zeros that remain show that
    // it returned before that.
    board->MoveSpeed = 0;
    board->RandomStartup();
    EXPECT_FLOAT_EQ(board->MoveTime, 0);
    EXPECT_FLOAT_EQ(board->MoveSpeed, 0);
}

}  // namespace
}  // namespace tessera
