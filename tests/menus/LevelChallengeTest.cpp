// The challenge level grid scene, headless with the generated art: what its cells show for the
// stored records, its pages, its buttons and taps, the level it starts and what it stores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "menus/LevelChallengeNames.h"
#include "menus/LevelChallengeScript.h"
#include "menus/StoreKeys.h"
#include "platform/Log.h"
#include "scenes/LevelChallengeLayout.h"
#include "tests/play/PlayFixture.h"

namespace tessera {
namespace {

namespace Names = LevelChallengeNames;
using State = LevelChallengeScript::CellState;

// A store that counts its writes, so that "stores nothing" can be seen.
class CountingStore : public MemoryStore {
public:
    // Every call counts, even one that stores the value already there, so a needless write shows
    // up as well as a changed one.
    void SetInt(const std::string& key, std::int64_t value) override {
        ++writes;
        MemoryStore::SetInt(key, value);
    }
    void SetFloat(const std::string& key, float value) override {
        ++writes;
        MemoryStore::SetFloat(key, value);
    }
    // The fixture's own seeding through SetRun and SetRecord counts too. A test that seeds first
    // must take the count afterwards and compare with that; only a test that seeds nothing can
    // expect 0.
    int writes = 0;
};

// What one cell shows.
struct CellView {
    // A drawn cell fills just one of open and locked, so the two joined give its level label in
    // either state.
    std::string open, locked, score, wins;  // LevelText0, LevelText1, ScoreText, WinsText
    // lockShown is the lock image's own active flag, and pressable is whether the button accepts
    // presses.
    bool pressable = false, lockShown = false;
    std::string sprite;
    Color label;
};

// Puts a counting store under the engine, so a test seeds records, opens the grid scene and then
// reads the cells' components instead of trusting the script's own state.
class LevelChallengeTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // The store goes in before any scene is loaded, so the grid reads the test's records from
        // its first frame.
        engine().SetStore(&store);
        MenuScript::SelChallengeMode = 1;
    }
    void TearDown() override {
        // The store is a member of this fixture, so the engine lets go of its address before the
        // fixture is torn down.
        engine().SetStore(nullptr);
        PlayFixture::TearDown();
    }

    // Opens the grid with what the store holds and runs until its cells show the chosen page.
    void OpenGrid(Vec2 screen = {540, 960}) {
        driver.backend().screen = screen;
        ASSERT_TRUE(driver.Load(PlayPaths::kLevelChallenge));
        // Looked up again after every load, because the script found before belonged to the scene
        // that was replaced.
        grid = engine().Find(Names::kScript)->GetComponent<LevelChallengeScript>();
        ASSERT_TRUE(grid);
        Redrawn();
    }
    // ShownPage trails SelPage until the cells have been drawn. At 60 frames a second the 0.1 s
    // delay is about 6 frames, so 30 leaves ample room while still failing if the page is never
    // drawn.
    void Redrawn() {
        ASSERT_TRUE(driver.StepUntil([&] { return grid->ShownPage == grid->SelPage; }, 30));
    }
    // The run is the zero-based index of the first level not yet won: 22 means labels 1 to 22 are
    // won and 23 is current. A grid already open keeps what it read, so it needs ReadRecord
    // afterwards.
    void SetRun(int run) { store.SetInt(StoreKeys::RecordRunMaxC(), run); }
    // n is the zero-based level index, one less than the label on the cell, and time is in
    // seconds.
    void SetRecord(int n, float time, int count) {
        store.SetFloat(StoreKeys::RecordTimeC(n), time);
        store.SetInt(StoreKeys::RecordCountC(n), count);
    }
    // i is the place on the page, 0 to 14, not the level: the same fifteen objects are redrawn for
    // every page.
    GameObject* CellObject(int i) { return engine().Find(Names::kCellPrefix + std::to_string(i)); }
    CellView Cell(int i) {
        GameObject* cell = CellObject(i);
        // An ASSERT cannot be used in a function that returns a value, so a missing cell is
        // reported here and an empty view returned.
        EXPECT_TRUE(cell);
        if (!cell) return {};
        auto text = [&](const char* part) {
            return cell->FindChild(part)->GetComponent<UIText>()->text;
        };
        CellView v;
        v.open = text(Names::kLevelText0);
        v.locked = text(Names::kLevelText1);
        v.score = text(Names::kScoreText);
        v.wins = text(Names::kWinsText);
        v.pressable = cell->GetComponent<UIButton>()->interactable;
        v.lockShown = cell->FindChild(Names::kLockImage)->activeSelf();
        v.sprite = cell->GetComponent<UIImage>()->sprite->path;
        v.label = cell->FindChild(Names::kLevelText0)->GetComponent<UIText>()->color;
        return v;
    }
    // Checks the state a cell shows for level label `label`.
    void ExpectState(int i, State state, int label) {
        SCOPED_TRACE("cell " + std::to_string(i) + ", level " + std::to_string(label));
        const CellView v = Cell(i);
        const std::string l = std::to_string(label);
        switch (state) {
            // Score and wins are left to the caller, since a won level may have no record fit to
            // show.
            case State::Won:
                EXPECT_EQ(v.open, l);
                EXPECT_EQ(v.locked, "");
                EXPECT_TRUE(v.pressable);
                EXPECT_FALSE(v.lockShown);
                EXPECT_EQ(v.sprite, Names::kCellWon);
                EXPECT_FLOAT_EQ(v.label.g, 0.866f);
                break;
            case State::Current:
                EXPECT_EQ(v.open, l);
                EXPECT_EQ(v.locked, "");
                EXPECT_EQ(v.score, "");
                EXPECT_EQ(v.wins, "");
                EXPECT_TRUE(v.pressable);
                EXPECT_FALSE(v.lockShown);
                EXPECT_EQ(v.sprite, Names::kCellCurrent);
                EXPECT_FLOAT_EQ(v.label.g, 0.54f) << "the current level's number is orange";
                break;
            // The label colour is not checked, because it is read from LevelText0, which is empty
            // on a locked cell.
            case State::Locked:
                EXPECT_EQ(v.open, "");
                EXPECT_EQ(v.locked, l);
                EXPECT_EQ(v.score, "");
                EXPECT_EQ(v.wins, "");
                EXPECT_FALSE(v.pressable);
                EXPECT_TRUE(v.lockShown);
                EXPECT_EQ(v.sprite, Names::kCellLocked);
                break;
        }
    }
    // Opens page `page` and waits for it to be drawn.
    void ShowPage(int page) {
        grid->SelPage = page;
        // Does by hand what the page buttons do: step 1000 makes the script draw the cells again
        // for the new SelPage.
        grid->RunStep = 1000;
        Redrawn();
    }

    // The engine holds this object's address, so assigning a new CountingStore to it empties the
    // records and the count in place, with no second SetStore.
    CountingStore store;
    LevelChallengeScript* grid = nullptr;
};

TEST_F(LevelChallengeTest, AnEmptyStoreOpensPageZeroWithOnlyLevelOneOpenAsTheCurrentCell) {
    driver.backend().screen = {540, 960};
    ASSERT_TRUE(driver.Load(PlayPaths::kLevelChallenge));
    grid = engine().Find(Names::kScript)->GetComponent<LevelChallengeScript>();
    // OpenGrid is not used here because it would wait past the moment being checked: two frames
    // are still short of the 0.1 s delay.
    driver.Step(2);
    EXPECT_EQ(Cell(0).open, "") << "the cells start empty; the grid is drawn 0.1 s later";
    EXPECT_FALSE(Cell(3).lockShown);
    Redrawn();
    // The tolerance is four frames at 60 a second, so drawing after roughly 2 to 10 frames is
    // accepted.
    EXPECT_NEAR(engine().time.time, 0.1f, 4.0f / 60) << "drawn about 0.1 s after the start";
    driver.Step(2);
    EXPECT_EQ(grid->RunStep, 1003);

    EXPECT_EQ(grid->SelPage, 0);
    // SelPageMax is the number of pages, 240 / 15 = 16, so the last valid SelPage is 15.
    EXPECT_EQ(grid->SelPageMax, 16);
    EXPECT_EQ(grid->DefMaxLevel, 240);
    EXPECT_EQ(MenuScript::RecordRunMax, 0);
    ExpectState(0, State::Current, 1);
    for (int i = 1; i < LevelChallengeScript::FrameMax; ++i) ExpectState(i, State::Locked, i + 1);
    EXPECT_EQ(engine().Find(Names::kTitle)->GetComponent<UIImage>()->sprite->path,
              Names::kTitleChallenge);
    // Nothing was seeded, so zero means that opening and drawing the grid did not even write
    // defaults for the missing keys.
    EXPECT_EQ(store.writes, 0);
}

TEST_F(LevelChallengeTest, PageButtonsStopAtBothEndsAndNeverWrap) {
    OpenGrid();
    // The fast buttons move five pages and are held to 0 and 15: fast left from 2 gives 0, fast
    // right from 12 gives 15 and not 17.
    const struct {
        const char* op;
        int from, to;
    } cases[] = {
        {"OnButtonLeft", 0, 0},        {"OnButtonLeft", 15, 14},      {"OnButtonRight", 15, 15},
        {"OnButtonRight", 0, 1},       {"OnButtonFastLeft", 5, 0},    {"OnButtonFastLeft", 6, 1},
        {"OnButtonFastLeft", 2, 0},    {"OnButtonFastRight", 10, 15}, {"OnButtonFastRight", 11, 15},
        {"OnButtonFastRight", 12, 15}, {"OnButtonFastRight", 9, 14},  {"OnButtonFastRight", 15, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " from " + std::to_string(c.from));
        grid->SelPage = c.from;
        // 1003 is the step the script rests at once drawn, so finding 1000 below shows that the
        // handler itself asked for the redraw, even when the page stayed the same.
        grid->RunStep = 1003;
        EXPECT_TRUE(engine().SendMessage(grid->Owner(), c.op));
        EXPECT_EQ(grid->SelPage, c.to);
        EXPECT_EQ(grid->RunStep, 1000) << "every page button redraws";
    }
}

TEST_F(LevelChallengeTest, AStoredPageOutsideTheSixteenPagesOpensPageZero) {
    // -1 and 16 lie just outside the pages and 15 is the last one inside. The final row reads the
    // page kept under the other SelDiff, which also changes the title.
    const struct {
        int diff, stored, want;
    } cases[] = {{0, -1, 0}, {0, 16, 0}, {0, 1000, 0}, {0, 15, 15}, {0, 7, 7}, {1, 4, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE("diff " + std::to_string(c.diff) + ", stored " + std::to_string(c.stored));
        MenuScript::SelDiff = c.diff;
        store.SetInt(StoreKeys::SelPageC(c.diff), c.stored);
        store.SetInt(StoreKeys::SelPageC(1 - c.diff), 3);  // the other set's page is not read
        OpenGrid();
        EXPECT_EQ(grid->SelPage, c.want);
        const CellView first = Cell(0);
        // With no run stored only level 1 is open, so the label may stand in either text. Page 7
        // must begin with 7 * 15 + 1 = 106.
        EXPECT_EQ(first.open + first.locked, std::to_string(c.want * 15 + 1));
        EXPECT_EQ(engine().Find(Names::kTitle)->GetComponent<UIImage>()->sprite->path,
                  c.diff == 0 ? Names::kTitleChallenge : Names::kTitleAdventure);
    }
}

TEST_F(LevelChallengeTest, CellsShowWonCurrentAndLockedCellsWithTheirRecords) {
    // Levels with index 0 to 21 are won and index 22 is current, which is cell 22 - 15 = 7 on page
    // 1.
    SetRun(22);
    // Seconds are cut, not rounded, so 65.9 shows as 01:05, and a count above 999 shows as 999.
    SetRecord(16, 65.9f, 1500);  // label 17
    SetRecord(17, 3.0f, 4);      // under 5 s: no record
    // Minutes run on past the hour: 3725 = 62 * 60 + 5 shows as 62:05.
    SetRecord(18, 3725, 2);
    SetRecord(19, -8, -3);
    // A usable time keeps the record shown although its count is negative; the count then reads as
    // 0. A negative time, as in the record before, hides both texts.
    SetRecord(20, 12, -3);
    // An infinite time counts as no record, while a huge finite one is held to the longest time
    // the text shows.
    SetRecord(21, std::numeric_limits<float>::infinity(), 5);
    SetRecord(15, 1e30f, 7);  // past what the text can show: its longest time
    OpenGrid();
    ShowPage(1);  // levels 16 to 30
    for (int i = 0; i < 7; ++i) ExpectState(i, State::Won, 16 + i);
    ExpectState(7, State::Current, 23);
    for (int i = 8; i < 15; ++i) ExpectState(i, State::Locked, 16 + i);
    const struct {
        int cell;
        const char* score;
        const char* wins;
    } shown[] = {{1, "01:05", "(999)"}, {2, "", ""},         {3, "62:05", "(2)"},
                 {4, "", ""},           {5, "00:12", "(0)"}, {6, "", ""}};
    for (const auto& s : shown) {
        SCOPED_TRACE("cell " + std::to_string(s.cell));
        EXPECT_EQ(Cell(s.cell).score, s.score);
        EXPECT_EQ(Cell(s.cell).wins, s.wins);
    }
    // 1439:59 is 86399 seconds, one second short of a day.
    EXPECT_EQ(Cell(0).score, "1439:59");
    EXPECT_EQ(Cell(0).wins, "(7)");

    // Won cells show the time of their own level, page after page.
    ShowPage(0);
    // This same cell showed 01:05 on page 1, so a text left over from the previous page would be
    // caught here.
    EXPECT_EQ(Cell(1).score, "") << "level 2 has no record";
    EXPECT_EQ(Cell(0).open, "1");
}

TEST_F(LevelChallengeTest, TheRunKeyDecidesWhichCellsAreOpen) {
    // Run 14 makes the last cell of page 0 current with nothing locked there, and run 15 moves the
    // current cell to the first of page 1. From 240 on everything is won and no cell is current; a
    // negative run acts as 0.
    const struct {
        int run;
        int page;
        int firstLocked;  // cell index on the page, 15 when none
        int current;      // cell index, -1 when none
    } cases[] = {
        {240, 0, 15, -1}, {240, 15, 15, -1}, {1000, 15, 15, -1}, {239, 15, 15, 14},
        {-5, 0, 1, 0},    {15, 1, 1, 0},     {14, 0, 15, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("run " + std::to_string(c.run) + ", page " + std::to_string(c.page));
        SetRun(c.run);
        OpenGrid();
        ShowPage(c.page);
        // Only the lower end is corrected: -5 becomes 0, but 1000 is kept as stored.
        EXPECT_EQ(MenuScript::RecordRunMax, std::max(c.run, 0));
        for (int i = 0; i < 15; ++i) {
            const int label = c.page * 15 + i + 1;
            // The current cell lies below firstLocked, so it must be picked out first or it would
            // be expected as won.
            ExpectState(i,
                        i == c.current       ? State::Current
                        : i >= c.firstLocked ? State::Locked
                                             : State::Won,
                        label);
        }
    }
    // The last case left run 14 in the store, so label 15 is the current level and all of page 15
    // is locked.
    EXPECT_EQ(Cell(14).open, "15");
    ShowPage(15);
    EXPECT_EQ(Cell(0).locked, "226");
    EXPECT_EQ(Cell(14).locked, "240") << "the last page is full: 240 = 16 × 15";
}

TEST_F(LevelChallengeTest, TappingAnOpenCellStartsItsLevelAndStoresThePage) {
    const struct {
        int diff;
        bool demo;
        const char* scene;
    } cases[] = {{0, false, PlayPaths::kMainGame},
                 {1, false, PlayPaths::kMainGame},
                 {0, true, PlayPaths::kMainGameVideo}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " diff " + std::to_string(c.diff));
        store = CountingStore{};
        MenuScript::SelDiff = c.diff;
        MenuScript::SelChallengeMode = 0;  // reached without the menu: the grid still means it
        PlayScript::DemoVideo = c.demo;
        // Cleared so that finding it set after the tap can only come from starting the level.
        StartScript::InterstitialShowFlag = false;
        // Page 2 holds indices 30 to 44, so with run 40 its cell 4, index 2 * 15 + 4 = 34, is a
        // won level.
        SetRun(40);
        store.SetInt(StoreKeys::SelPageC(c.diff), 2);
        OpenGrid();
        TapButton((Names::kCellPrefix + std::string("4")).c_str());
        driver.Step(1);
        EXPECT_EQ(engine().ActiveScene(), c.scene);
        EXPECT_EQ(MenuScript::SelLevel, 34);
        EXPECT_EQ(MenuScript::SelChallengeMode, 1);
        EXPECT_TRUE(StartScript::InterstitialShowFlag);
        EXPECT_EQ(store.GetInt(StoreKeys::SelPageC(c.diff)), 2);
        EXPECT_FALSE(store.HasKey(StoreKeys::SelPageC(1 - c.diff)));
        // DemoVideo is static and outlives the case, so it is put back by hand.
        PlayScript::DemoVideo = false;
    }
}

TEST_F(LevelChallengeTest, LockedCellsCellsOffThePageAndAPageNotYetShownStartNothing) {
    // Cells 0 to 2 are won, 3 is current, and everything from 4 on is locked.
    SetRun(3);
    OpenGrid();
    LogCapture log;
    TapButton((Names::kCellPrefix + std::string("5")).c_str());
    driver.Step(1);
    EXPECT_FALSE(log.Contains("sel OnButtonCell")) << "a locked cell is not pressable";

    // Calling the handler directly goes round the button, so these rows test its own checks: a
    // locked cell, then indices on both sides of 0 to 14.
    const struct {
        int rei;
        const char* line;
    } refused[] = {{4, "sel locked!"},
                   {-1, "sel Out Range!"},
                   {15, "sel Out Range!"},
                   {-16, "sel Out Range!"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.rei);
        log.Clear();
        grid->OnButtonCell(r.rei);
        EXPECT_TRUE(log.Contains(r.line));
    }

    // The page has changed but the cells still show page 0: tapping "1" must not start 16.
    SetRun(100);
    grid->ReadRecord();
    // Taken after SetRun, whose own write must not be counted.
    const int writes = store.writes;
    grid->OnButtonRight();
    // No frame runs between the page change and this press, so ShownPage is still 0 while SelPage
    // is already 1.
    grid->OnButtonCell(0);
    driver.Step(1);
    EXPECT_EQ(engine().ActiveScene(), PlayPaths::kLevelChallenge);
    EXPECT_EQ(store.writes, writes);
    EXPECT_FALSE(StartScript::InterstitialShowFlag);
    // Once the page is drawn the very same cell is accepted and starts index 15, label 16.
    Redrawn();
    TapButton((Names::kCellPrefix + std::string("0")).c_str());
    driver.Step(1);
    EXPECT_EQ(engine().ActiveScene(), PlayPaths::kMainGame);
    EXPECT_EQ(MenuScript::SelLevel, 15);
}

TEST_F(LevelChallengeTest, PageButtonsWorkByTapAndHomeOrEscapeReturnToTheMenuStoringNothing) {
    store.SetInt(StoreKeys::SelPageC(0), 3);
    const int before = store.writes;
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "home");
        OpenGrid(escape ? Vec2{1280, 720} : Vec2{540, 960});
        // Each tap starts from the page the one before it left: 3, 4, 9, 4 and back to 3.
        const struct {
            const char* button;
            int page;
        } taps[] = {{Names::kPbRight, 4},
                    {Names::kPbFastRight, 9},
                    {Names::kPbFastLeft, 4},
                    {Names::kPbLeft, 3}};
        for (const auto& t : taps) {
            TapButton(t.button);
            driver.Step(1);
            Redrawn();
            EXPECT_EQ(grid->SelPage, t.page) << t.button;
            EXPECT_EQ(Cell(0).locked, std::to_string(t.page * 15 + 1));
        }
        // Leaves the grid on page 4 while 3 is stored, so a page saved on the way out would be
        // seen. The second pass also relies on this, as it must open on page 3 again.
        TapButton(Names::kPbRight);
        driver.Step(1);
        if (escape)
            driver.Press(Key::Escape);
        else
            TapButton(Names::kPbHome);
        driver.Step(4);
        EXPECT_EQ(engine().ActiveScene(), PlayPaths::kMenu);
        EXPECT_EQ(store.writes, before);
        EXPECT_EQ(store.GetInt(StoreKeys::SelPageC(0)), 3);
    }
}

TEST_F(LevelChallengeTest, TheLayoutKeepsCellsAndButtonsOnScreenApartAndFollowsAResize) {
    OpenGrid({540, 960});
    const Vec2 screens[] = {{540, 960},  {1280, 720}, {720, 1280}, {1080, 2400},
                            {1024, 768}, {768, 1024}, {2400, 1080}};
    for (const Vec2 screen : screens) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        // The scene is not loaded again between sizes, so the layout has to follow the change
        // within the single frame below.
        driver.backend().screen = screen;
        driver.Step(1);
        // Indices 0 to 14 are the cells, then come the five buttons and the title; failure
        // messages name rectangles by this index.
        std::vector<ScreenRect> rects;
        for (int i = 0; i < 15; ++i) rects.push_back(UI::ComputeRect(*CellObject(i), screen));
        for (const char* b : {Names::kPbFastLeft, Names::kPbLeft, Names::kPbHome, Names::kPbRight,
                              Names::kPbFastRight, Names::kTitle})
            rects.push_back(UI::ComputeRect(*engine().Find(b), screen));
        for (size_t a = 0; a < rects.size(); ++a) {
            const ScreenRect& r = rects[a];
            EXPECT_GE(r.x, 0) << a;
            EXPECT_GE(r.y, 0) << a;
            EXPECT_LE(r.x + r.w, screen.x + 0.5f) << a;
            EXPECT_LE(r.y + r.h, screen.y + 0.5f) << a;
            EXPECT_GT(r.w, screen.x * 0.05f) << a << " is large enough to tap";
            for (size_t b = a + 1; b < rects.size(); ++b) {
                const ScreenRect& o = rects[b];
                // Two rectangles are apart when one ends at or before the start of the other on
                // either axis, so touching edges are allowed.
                const bool apart =
                    r.x + r.w <= o.x || o.x + o.w <= r.x || r.y + r.h <= o.y || o.y + o.h <= r.y;
                EXPECT_TRUE(apart) << a << " overlaps " << b;
            }
        }
        // A cell's texts are written on its frame's face, not over its rim.
        for (int i = 0; i < 15; ++i) {
            const ScreenRect cell = rects[static_cast<size_t>(i)];
            // The face is a square centred in the cell, its side a fixed share of the cell's
            // width; half a pixel of rounding is allowed around it.
            const float face = cell.w * LevelChallengeLayout::kCellFace;
            const float fx = cell.x + (cell.w - face) / 2, fy = cell.y + (cell.h - face) / 2;
            for (const char* part :
                 {Names::kLevelText0, Names::kScoreText, Names::kWinsText, Names::kLevelText1}) {
                const ScreenRect t = UI::ComputeRect(*CellObject(i)->FindChild(part), screen);
                EXPECT_TRUE(t.x >= fx - 0.5f && t.y >= fy - 0.5f && t.x + t.w <= fx + face + 0.5f &&
                            t.y + t.h <= fy + face + 0.5f)
                    << "cell " << i << " " << part;
            }
        }
        // Three columns standing, five lying: cell 3 starts the second row or sits in the first.
        const bool wide = LevelChallengeLayout::Landscape(screen);
        EXPECT_EQ(rects[3].y == rects[0].y, wide);
        // The background covers the screen.
        const ScreenRect back = UI::ComputeRect(*engine().Find(Names::kBackground), screen);
        EXPECT_LE(back.x, 0.5f);
        EXPECT_LE(back.y, 0.5f);
        EXPECT_GE(back.x + back.w, screen.x - 0.5f);
        EXPECT_GE(back.y + back.h, screen.y - 0.5f);
    }
}

// The current cell is the level to win next: it starts, the cell after it does not. What is
// stored is the page the cell was on, also when the page buttons changed it in this visit.
TEST_F(LevelChallengeTest, TheCurrentCellStartsItsLevelAndThePageShownThenIsStored) {
    // With run 40, cell 10 of page 2 is index 40, the current level, and cell 11 is locked. Cell 3
    // of page 1 is index 18, already won. Index 15 * 15 + 14 = 239 is the last level of all.
    const struct {
        int run, page, rei;
        bool starts;
    } cases[] = {{0, 0, 0, true},    {0, 0, 1, false}, {40, 2, 10, true},
                 {40, 2, 11, false}, {40, 1, 3, true}, {239, 15, 14, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("run " + std::to_string(c.run) + ", page " + std::to_string(c.page) +
                     ", cell " + std::to_string(c.rei));
        store = CountingStore{};
        MenuScript::SelDiff = 0;
        StartScript::InterstitialShowFlag = false;
        SetRun(c.run);
        // Page 0 is stored first, so any other page found at the end must have been written by
        // starting the level.
        store.SetInt(StoreKeys::SelPageC(0), 0);
        OpenGrid();
        for (int p = 0; p < c.page; ++p) {
            grid->OnButtonRight();
            // The wait after the last press is essential: OnButtonCell starts nothing while the
            // cells still show another page.
            Redrawn();
        }
        ASSERT_EQ(grid->SelPage, c.page);
        grid->OnButtonCell(c.rei);
        driver.Step(1);
        EXPECT_EQ(engine().ActiveScene(),
                  c.starts ? PlayPaths::kMainGame : PlayPaths::kLevelChallenge);
        // A refused cell leaves the grid open and chooses no level, so the checks below apply only
        // to a start.
        if (!c.starts) continue;
        EXPECT_EQ(MenuScript::SelLevel, c.page * LevelChallengeScript::FrameMax + c.rei);
        EXPECT_EQ(store.GetInt(StoreKeys::SelPageC(0)), c.page);
    }
}

}  // namespace
}  // namespace tessera
