// The pair rule and the pair check: the count per kind against the per-cell search, the hint
// pair it leaves, and the dead-board step of the board loop.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "tests/board/BoardFixture.h"
#include "tests/board/BoardPlay.h"
#include "tests/board/FakeAssets.h"

namespace tessera {
namespace {

class PairsTest : public BoardFixture {
protected:
    // An empty board of the shipped extents, without cube objects: the check reads cells only.
    void EmptyBoard(int maxX = 10, int maxY = 9, int maxZ = 10) {
        MakeCube::DefMaxX = maxX, MakeCube::DefMaxY = maxY, MakeCube::DefMaxZ = maxZ;
        for (int x = 0; x < CellGrid::kSize; ++x)
            for (int y = 0; y < CellGrid::kSize; ++y)
                for (int z = 0; z < CellGrid::kSize; ++z) {
                    board->Cells(x, y, z).Idx = -1;
                    board->Cells(x, y, z).Type = 0;
                }
    }
    void Put(int x, int y, int z, int kind, int slot = 1) {
        board->Cells(x, y, z).Idx = slot;
        board->Cells(x, y, z).Type = kind;
    }
    std::array<int, 6> Hint() const {
        return {board->enPairHitX1, board->enPairHitY1, board->enPairHitZ1,
                board->enPairHitX2, board->enPairHitY2, board->enPairHitZ2};
    }
    // Runs both checks from the same grid; both must agree in result, count and hint pair.
    int CheckBoth(const std::string& what) {
        board->enPairHitX1 = 77;  // both start by clearing the hint pair
        int perCell = board->CheckAllEnPairPerCell();
        int perCellAmount = MakeCube::enPairAmounmt;
        auto perCellHint = Hint();
        board->enPairHitX1 = 77;
        MakeCube::enPairAmounmt = -5;
        int perKind = board->CheckAllEnPair();
        EXPECT_EQ(perKind, perCell) << what;
        EXPECT_EQ(MakeCube::enPairAmounmt, perCellAmount) << what;
        EXPECT_EQ(Hint(), perCellHint) << what;
        return perKind;
    }
};

TEST_F(PairsTest, CountsCubesWithAPartnerAndHintsTheLastWithTheFirstOfItsKind) {
    EmptyBoard();
    // A and B of kind 1 at z = 1 and z = 5, C and D of kind 2 between them, all at x 4, y 3:
    // visited A, C, D, B.
    Put(4, 3, 1, 1);  // A
    Put(4, 3, 2, 2);  // C
    Put(4, 3, 3, 2);  // D
    Put(4, 3, 5, 1);  // B
    EXPECT_EQ(CheckBoth("A C D B"), 4);
    EXPECT_EQ(Hint(), (std::array<int, 6>{4, 3, 1, 4, 3, 5})) << "the partner A, the searched B";
    EXPECT_EQ(MakeCube::enPairAmounmt, 4);

    // A cube of a third kind alone adds nothing and changes no hint.
    Put(8, 8, 9, 3);
    EXPECT_EQ(CheckBoth("with a single"), 4);
    EXPECT_EQ(Hint(), (std::array<int, 6>{4, 3, 1, 4, 3, 5}));
}

TEST_F(PairsTest, AnEmptiedCellIsNeverAPartnerWhateverItsTypeHolds) {
    EmptyBoard();
    Put(1, 1, 1, 7);
    Put(9, 7, 9, 7);
    EXPECT_EQ(CheckBoth("two of a kind"), 2);
    board->Cells(9, 7, 9).Idx = -1;  // removed, its kind left in the cell
    EXPECT_EQ(CheckBoth("one removed"), 0);
    EXPECT_EQ(Hint(), (std::array<int, 6>{-1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(board->CheckGropEnPair(1, 1, 1), 0);
}

TEST_F(PairsTest, TwoCubesFarApartAndOneHiddenStillPair) {
    EmptyBoard();
    // Opposite corners of a nine-layer board, the second buried under a cube above and
    // walled in on its open sides.
    Put(1, 1, 1, 9);
    Put(9, 7, 9, 9);
    Put(9, 8, 9, 4);
    Put(8, 7, 9, 5);
    Put(9, 7, 8, 6);
    EXPECT_EQ(CheckBoth("corners"), 2);
    EXPECT_EQ(Hint(), (std::array<int, 6>{1, 1, 1, 9, 7, 9}));
}

TEST_F(PairsTest, ThePartnerSearchFindsTheFirstOtherCubeAndKeepsTheHintWhenThereIsNone) {
    EmptyBoard();
    Put(2, 1, 1, 3);
    Put(5, 1, 1, 3);
    Put(3, 2, 4, 3);
    EXPECT_EQ(board->CheckGropEnPair(2, 1, 1), 1);
    EXPECT_EQ(Hint(), (std::array<int, 6>{5, 1, 1, 2, 1, 1}))
        << "the first cube pairs with the second";
    EXPECT_EQ(board->CheckGropEnPair(3, 2, 4), 1);
    EXPECT_EQ(Hint(), (std::array<int, 6>{2, 1, 1, 3, 2, 4}));
    Put(6, 6, 6, 11);
    EXPECT_EQ(board->CheckGropEnPair(6, 6, 6), 0);
    EXPECT_EQ(Hint(), (std::array<int, 6>{2, 1, 1, 3, 2, 4})) << "left as it was";
}

TEST_F(PairsTest, TheCountPerKindAgreesWithThePerCellSearchOnRandomBoards) {
    Random random(2024);
    for (int round = 0; round < 800; ++round) {
        // Extents from tiny to the largest the grid allows; mostly the shipped ones.
        bool shipped = round % 3 != 0;
        EmptyBoard(shipped ? 10 : random.Range(1, 19),
                   shipped ? random.Range(3, 14) : random.Range(1, 19),
                   shipped ? 10 : random.Range(1, 19));
        int cubes = random.Range(0, round % 5 == 0 ? 12 : 220);
        // Few kinds make many pairs, many kinds few; kinds beyond the dealt codes and
        // negative ones are compared all the same.
        int kindSpan = std::array<int, 4>{2, 8, 34, 400}[static_cast<size_t>(round % 4)];
        for (int i = 0; i < cubes; ++i) {
            // The whole grid, so that cells outside the extents and in the unvisited layer
            // y = 0 and column x = 0 hold cubes too.
            int x = random.Range(0, 19), y = random.Range(0, 19), z = random.Range(0, 19);
            int kind = kindSpan == 400
                           ? random.Range(-3, 400)
                           : board->TabDefInit[static_cast<size_t>(random.Range(0, kindSpan))];
            Put(x, y, z, kind, random.Range(1, 300));
            // Removals: the cell is emptied, its kind kept or cleared as a match does.
            if (random.Range(0, 4) == 0) {
                board->Cells(x, y, z).Idx = random.Range(0, 3) == 0 ? 0 : -1;
                if (random.Range(0, 2) == 0) board->Cells(x, y, z).Type = -1;
            }
        }
        CheckBoth("round " + std::to_string(round));
        if (HasFailure()) break;
    }
}

TEST_F(PairsTest, AShuffleRunEndsTheSameWithEitherCheckAndOnRandomBoardsWithAndWithoutPairs) {
    Random random(77);
    for (int round = 0; round < 40; ++round) {
        EmptyBoard();
        // Many kinds and few cubes leave boards without a pair, so that runs go all the way.
        int kindSpan = round % 2 == 0 ? 400 : 6;
        for (int i = random.Range(0, 30); i > 0; --i)
            Put(random.Range(0, 10), random.Range(0, 9), random.Range(0, 10),
                random.Range(0, kindSpan), random.Range(1, 300));
        struct Result {
            std::vector<int> kinds;
            std::array<int, 6> hint;
            int amount, found;
            bool operator==(const Result&) const = default;
        };
        auto run = [&](MakeCube::PairCheck check, bool stopAtPair) {
            Random& generator = engine().random;
            generator = Random(static_cast<std::uint64_t>(round));
            Result r;
            r.found = board->RunShuffle(130, check, stopAtPair);
            for (int z = 0; z < 10; ++z)
                for (int y = 0; y < 9; ++y)
                    for (int x = 0; x < 10; ++x) r.kinds.push_back(board->Cells(x, y, z).Type);
            r.hint = Hint();
            r.amount = MakeCube::enPairAmounmt;
            return r;
        };
        std::vector<int> dealt;
        for (int z = 0; z < 10; ++z)
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 10; ++x) dealt.push_back(board->Cells(x, y, z).Type);
        auto restore = [&] {
            size_t i = 0;
            for (int z = 0; z < 10; ++z)
                for (int y = 0; y < 9; ++y)
                    for (int x = 0; x < 10; ++x) board->Cells(x, y, z).Type = dealt[i++];
        };
        for (bool stopAtPair : {true, false}) {
            restore();
            Result perKind = run(MakeCube::PairCheck::PerKind, stopAtPair);
            restore();
            Result perCell = run(MakeCube::PairCheck::PerCell, stopAtPair);
            EXPECT_TRUE(perKind == perCell) << "round " << round << " stop " << stopAtPair;
            EXPECT_EQ(perKind.found, perKind.amount);
        }
        if (HasFailure()) break;
    }
}

TEST_F(PairsTest, AShippedLevelDealtAsTheGameDealsItAlwaysHasAPair) {
    RegisterFakeBoardAssets();
    StartText(Layer({"aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa"}) +
              Layer({"aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa"}) + "z");
    for (int i = 0; i < 20; ++i) {
        board->RandomStartup();
        EXPECT_EQ(CheckBoth("shuffle " + std::to_string(i)), 72) << "every cube has a partner";
    }
}

// ---------------------------------------------------------------------------------------------
// The dead-board step (board loop step 9)
// ---------------------------------------------------------------------------------------------

TEST_F(PairsTest, ADeadBoardIsReshuffledLaterAndRefusesPicksMeanwhile) {
    struct Case {
        const char* what;
        bool pair;
        float hintBefore, hintAfter;
    } cases[] = {
        {"no pair, a long hint on show is cut", false, 5, 0.1f},
        {"no pair, a short hint is left", false, 0.05f, 0.05f},
        {"a pair: nothing happens", true, 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyBoard();
        Put(1, 1, 1, 1);
        Put(2, 1, 1, c.pair ? 1 : 2);
        MakeCube::RepTime = 0;
        MakeCube::BusyTime = -0.5f;
        board->ShowHintTime = c.hintBefore;
        board->MaskCanbeSelectTime = 0.01f;
        board->DeadBoardStep(0.004f);
        EXPECT_FLOAT_EQ(MakeCube::RepTime, 0) << "the check waits for its delay";
        board->DeadBoardStep(0.006f);
        EXPECT_FLOAT_EQ(MakeCube::RepTime, c.pair ? 0 : 1.5f);
        EXPECT_FLOAT_EQ(MakeCube::BusyTime, c.pair ? -0.5f : 2);
        EXPECT_FLOAT_EQ(board->ShowHintTime, c.hintAfter);
        EXPECT_EQ(MakeCube::enPairAmounmt, c.pair ? 2 : 0);
        // Spent: later steps do not check again.
        MakeCube::RepTime = 0;
        board->DeadBoardStep(0.01f);
        EXPECT_FLOAT_EQ(MakeCube::RepTime, 0);
    }
}

TEST_F(PairsTest, TheBoardLoopRunsTheDeadBoardCheckTheFrameAfterAMatch) {
    RegisterFakeBoardAssets();
    StartText(Layer({"aaaa"}) + "z");
    driver.Step(20);  // the first shuffle and the placement
    ASSERT_GT(MakeCube::enPairAmounmt, 0);
    // Four kinds left, one of each: no pair.
    int kind = 1;
    for (int x = 1; x <= 4; ++x) board->Cells(x, 1, 1).Type = kind++;
    MakeCube::BusyTime = -1;
    board->ShowHintTime = 3;
    board->MaskCanbeSelectTime = 0.01f;
    driver.Step(1);
    EXPECT_EQ(MakeCube::enPairAmounmt, 0);
    EXPECT_FLOAT_EQ(MakeCube::RepTime, 1.5f);
    EXPECT_FLOAT_EQ(MakeCube::BusyTime, 2);
    EXPECT_FLOAT_EQ(board->ShowHintTime, 0.1f);
}

TEST_F(PairsTest,
       AMatchThatLeavesNoPairReshufflesFreeOneAndAHalfSecondsLaterAndRefusesPicksForTwo) {
    RegisterFakeBoardAssets();
    StartText(Layer({"aaaa"}) + "z");
    const float dt = driver.backend().frameSeconds;
    driver.Step(boardplay::FramesPast(0.2f, dt));  // the first shuffle and the placement
    int kind = 1;
    for (int x : {1, 2, 3, 4}) board->Cells(x, 1, 1).Type = x <= 2 ? 1 : ++kind;
    boardplay::Pick(engine(), *board, {1, 1, 1});
    boardplay::Pick(engine(), *board, {2, 1, 1});
    ASSERT_EQ(MakeCube::CardAmount, 2);
    const int reshuffles = PlayScript::ReshuffleCount;

    // The check runs on the next frame; from then on every pick is refused for 2 s, and the
    // shuffle run draws from the generator 1.5 s in.
    driver.Step(1);
    ASSERT_FLOAT_EQ(MakeCube::BusyTime, 2);
    auto drew = [](Random before, Random now) { return before.Next() != now.Next(); };
    int shuffleFrame = 0;
    const int refusedFrames = static_cast<int>(2 / dt) - 1;
    for (int frame = 1; frame <= refusedFrames; ++frame) {
        Random before = engine().random;
        driver.Step(1);
        if (drew(before, engine().random)) {
            EXPECT_EQ(shuffleFrame, 0) << "one shuffle run";
            shuffleFrame = frame;
        }
        boardplay::Pick(engine(), *board, {3, 1, 1});
        ASSERT_EQ(MakeCube::SeledCount, 0) << "frame " << frame;
    }
    EXPECT_NEAR(static_cast<float>(shuffleFrame) * dt, 1.5f, 1.01f * dt);
    EXPECT_EQ(PlayScript::ReshuffleCount, reshuffles) << "a dead board's reshuffle is free";
    driver.Step(boardplay::FramesPast(2, dt) - refusedFrames);
    boardplay::Pick(engine(), *board, {3, 1, 1});
    EXPECT_EQ(MakeCube::SeledCount, 1);
}

}  // namespace
}  // namespace tessera
