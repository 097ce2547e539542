// The monkey: short runs of the command pass and repeat themselves, and every invariant it
// checks fires on a state broken on purpose.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <functional>
#include <string>

#include "bots/Monkey.h"
#include "tests/app/TesseraProcess.h"
#include "tests/play/PlayFixture.h"
#include "tests/shell/ShellFixture.h"

namespace tessera {
namespace {

TEST(MonkeyCommand, AShortRunPassesAndTheSameSeedGivesTheSameRun) {
    // One seed of each player the monkey begins with: an odd store, far along, new.
    for (const char* seed : {"1", "3", "4"}) {
        const std::string args = std::string("monkey --seed ") + seed + " --frames 3000";
        const ProcessResult r = RunTessera(args);
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_EQ(r.out.rfind(std::string("monkey seed ") + seed + " frames 3000 ", 0), 0u)
            << r.out;
        // The start scene hands over to the menu whatever the monkey does.
        EXPECT_NE(r.out.find(" Menu "), std::string::npos) << r.out;
        if (std::string(seed) == "1") {
            EXPECT_EQ(RunTessera(args).out, r.out);
        }
    }
}

TEST(MonkeyCommand, RefusesARunItCannotReplay) {
    for (const char* args : {"monkey --frames 10", "monkey --seed 1", "monkey --seed 1 --frames 0",
                             "monkey extra --seed 1 --frames 10", "monkey --seed -1 --frames 10"})
        EXPECT_EQ(RunTessera(args).code, 2) << args;
}

// ---------------------------------------------------------------------------------------------
// Stored forms.
// ---------------------------------------------------------------------------------------------

TEST(StoredKeyForm, TakesTheStoredFormsAndNothingElse) {
    const struct {
        const char* key;
        std::optional<StoredForm> form;
    } cases[] = {
        {"SelStyle", StoredForm::Int},
        {"RunAllCount", StoredForm::Int},
        {"SelPage", StoredForm::Int},
        {"SelPageC1", StoredForm::Int},
        {"SelLevel0", StoredForm::Int},
        {"RecordTime1_199", StoredForm::Float},
        {"RecordCount0_149", StoredForm::Int},
        {"RecordTimeC0_239", StoredForm::Float},
        {"RecordCountC0_0", StoredForm::Int},
        {"RecordRunMax1", StoredForm::Int},
        {"RecordRunMaxC0", StoredForm::Int},
        {"RecordStars1_199", StoredForm::Int},
        {"RecordStarsC0_239", StoredForm::Int},
        {"WindowWidth", StoredForm::Int},
        // Outside the forms: beyond a set, another difficulty digit, padded or signed numbers,
        // a bare prefix, a key the game only reads.
        {"RecordTime0_150", {}},
        {"RecordTimeC0_240", {}},
        {"RecordTimeC1_0", {}},
        {"RecordRunMaxC1", {}},
        {"RecordStarsC0_240", {}},
        {"RecordStars2_0", {}},
        {"RecordStars0_150", {}},
        {"RecordStarsC1_0", {}},
        {"SelLevel2", {}},
        {"SelLevel01", {}},
        {"RecordCount0_007", {}},
        {"RecordTime0_-1", {}},
        {"RecordTime0", {}},
        {"SelPageC", {}},
        {"AdsOff", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(StoredKeyForm(c.key), c.form) << c.key;
}

TEST(StoreFormGuard, KeepsTheFirstWriteOutsideTheFormsAndPassesEveryWriteOn) {
    MemoryStore inner;
    StoreFormGuard guard(inner);
    guard.SetFloat("RecordTime0_3", 42.5f);
    EXPECT_FALSE(guard.Violation());
    guard.SetInt("RecordTime0_4", 1);  // a time is a float
    guard.SetInt("Bogus", 1);
    ASSERT_TRUE(guard.Violation());
    EXPECT_NE(guard.Violation()->find("\"RecordTime0_4\" written as an int"), std::string::npos)
        << *guard.Violation();
    EXPECT_FLOAT_EQ(inner.GetFloat("RecordTime0_3"), 42.5f);
    EXPECT_EQ(inner.GetInt("Bogus"), 1);
    EXPECT_EQ(guard.Writes(), 3);
}

// ---------------------------------------------------------------------------------------------
// Each invariant on a state broken on purpose.
// ---------------------------------------------------------------------------------------------

class MonkeyInvariantsTest : public PlayFixture {
protected:
    void TearDown() override {
        PlayFixture::TearDown();
        ResetStartStatics();
    }
    MonkeyInvariants invariants;
};

TEST_F(MonkeyInvariantsTest, EachCheckFiresOnAStateBrokenOnPurpose) {
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        const char* said;
    };
    const Case cases[] = {
        {"two cubes selected", [] { MakeCube::SeledCount = 2; }, "SeledCount 2"},
        {"a count the board does not hold", [] { MakeCube::CardAmount += 2; },
         "cubes on the board"},
        {"the clock turned back", [this] { play->CurrentRunTime -= 0.5f; },
         "play clock ran backwards"},
        {"an object of an earlier scene",
         [this] {
             // Made under a root that survives, taken off it after the next load.
             GameObject* keeper = engine().CreateObject("Keeper");
             engine().DontDestroyOnLoad(keeper);
             GameObject* stray = engine().CreateObject("Stray", keeper);
             ASSERT_TRUE(driver.Load(PlayPaths::kMainGame));
             driver.Step(1);
             stray->SetParent(nullptr);
         },
         "object /Stray outlived its scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetPlayStatics();
        Open(0, 0);
        StartPlay();
        driver.Step(30);
        ASSERT_EQ(invariants.Check(engine()), std::nullopt);
        c.breakIt();
        const auto said = invariants.Check(engine());
        ASSERT_TRUE(said);
        EXPECT_NE(said->find(c.said), std::string::npos) << *said;
        invariants = MonkeyInvariants();
    }
}

TEST_F(MonkeyInvariantsTest, AStoredKeyOutsideTheFormsFails) {
    StoreFormGuard guard(engine().Store());
    Open(0, 0);
    ASSERT_EQ(invariants.Check(engine(), &guard), std::nullopt);
    guard.SetInt("RecordRunMax2", 1);
    const auto said = invariants.Check(engine(), &guard);
    ASSERT_TRUE(said);
    EXPECT_NE(said->find("\"RecordRunMax2\" is none of the stored forms"), std::string::npos)
        << *said;
}

// The monkey makes engines of its own: no fixture engine may run beside them.
class MonkeyRun : public ShellStatics {
protected:
    void SetUp() override {
        ShellStatics::SetUp();
        ResetPlayStatics();
    }
    void TearDown() override {
        ShellStatics::TearDown();
        ResetPlayStatics();
    }
};

TEST_F(MonkeyRun, StopsAtTheFrameThatBrokeAnInvariantAndNamesIt) {
    Monkey monkey(5);
    ASSERT_TRUE(monkey.Run(10).passed);
    MakeCube::SeledCount = 2;  // no board in the start scene would ever set it back
    const MonkeyResult r = monkey.Run(100);
    EXPECT_FALSE(r.passed);
    EXPECT_EQ(MonkeyFailure(5, r), "monkey seed 5 frame 11: SeledCount 2");
    EXPECT_EQ(r.tally.frames, 11);
}

}  // namespace
}  // namespace tessera
