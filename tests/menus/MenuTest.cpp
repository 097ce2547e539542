// The main menu on the headless backend with the real scene and the generated art: the stored
// settings and challenge records it reads and writes, the challenge grid's pages and cells, and
// taps through the menu camera's ray on every button.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "menus/MenuNames.h"
#include "menus/MenuScript.h"
#include "menus/StoreKeys.h"
#include "menus/TimeText.h"
#include "platform/Camera.h"
#include "platform/Render.h"
#include "scenes/MenuSceneLayout.h"
#include "tests/play/PlayFixture.h"

namespace tessera {
namespace {

// The number on the current cell is expected in this colour and the number on a won cell in kGrey;
// ExpectColor compares them.
constexpr Color kOrange{0.866f, 0.54f, 0.1f, 1};
constexpr Color kGrey{0.866f, 0.866f, 0.866f, 1};

// Drives the real menu scene two ways. RunMainProc hands a button name straight to the script, so
// calls can follow each other within one frame; TapOn goes through the camera and the input, where
// the quarter-second wait between taps applies. Much of what is checked is static in MenuScript
// and StartScript and outlives a scene, hence the resets around each test.
class MenuTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        ResetMenu();
    }
    // The store is detached first because FreshStore gives the engine a bare pointer into stores_,
    // which is destroyed with the fixture after this call.
    void TearDown() override {
        engine().SetStore(nullptr);
        ResetMenu();
        PlayFixture::TearDown();
    }
    // These statics would otherwise carry over from one test to the next. Tests also call it
    // between two loads of the menu, when the first was left halfway through a hand-over.
    static void ResetMenu() {
        MenuScript::SelPage = MenuScript::SelPageMax = MenuScript::RunStep = 0;
        MenuScript::SelSound = false;
        StartScript::LangZhFlag = false;
    }

    // Opens "Menu" and runs its first frame (scene start).
    void OpenMenu(Vec2 screen = {540, 960}) {
        // The screen size is set before the load, so the scene is laid out for it from its first
        // frame. A failed ASSERT below ends only this helper, not the test that called it.
        driver.backend().screen = screen;
        ASSERT_TRUE(driver.Load(PlayPaths::kMenu));
        menu = engine().Find(MenuPaths::kMenuScript)->GetComponent<MenuScript>();
        ASSERT_TRUE(menu);
        driver.Step(1);
    }
    KeyValueStore& store() { return engine().Store(); }
    // An empty store in place of the one before: each case of a table starts as a first run.
    void FreshStore() {
        // Earlier stores stay in the vector until the fixture goes, so replacing one never frees a
        // store that a scene opened before might still use.
        stores_.push_back(std::make_unique<MemoryStore>());
        engine().SetStore(stores_.back().get());
    }

    // The camera has glided to the view it follows.
    void Settle() {
        // The 91 frames also outlast the half second in which the menu settles on its first view
        // and the quarter second in which a further tap is ignored, so a TapOn right after Settle
        // is taken.
        driver.Step(90);
        driver.Step(1);
    }
    GameObject* Obj(const std::string& path) {
        GameObject* o = engine().Find(path);
        EXPECT_TRUE(o) << path;
        return o;
    }
    Camera& Cam() { return *engine().Find(MenuPaths::kCamera)->GetComponent<Camera>(); }
    // Taps the screen point the menu camera shows `obj`'s centre at, and runs that frame.
    void TapOn(GameObject* obj) {
        ASSERT_TRUE(obj);
        // The point is computed with the camera as it stands now. After a change of view call
        // Settle first, or the camera may have moved on by the time the tap is handled.
        const Vec3 p = Cam().WorldToScreenPoint(obj->Position(), engine().ScreenSize());
        driver.Tap({p.x, p.y});
        driver.Step(1);
    }
    // Takes the bare button name, such as kPbStyleName, and builds the full scene path under the
    // main view's group. SpriteOf needs the full path instead, such as kPbStyle.
    GameObject* MainButton(const char* name) {
        return Obj(std::string(MenuPaths::kViewGroupPrefix) + MenuPaths::kMenuObjects + "/" + name);
    }
    GameObject* GridButton(const char* name) {
        return Obj(std::string(MenuPaths::kViewGroupPrefix) + MenuPaths::kLevelObjects + "/" +
                   name);
    }
    std::string CellPath(int i) {
        return std::string(MenuPaths::kCellsList) + "/" + MenuPaths::kCellPrefix +
               std::to_string(i);
    }
    // Gives an empty string for an object without a sprite, so a comparison with an expected path
    // fails instead of crashing. A missing object is also reported by Obj.
    std::string SpriteOf(const std::string& path) {
        GameObject* o = Obj(path);
        auto* sr = o ? o->GetComponent<SpriteRenderer>() : nullptr;
        return sr && sr->sprite ? sr->sprite->path : "";
    }
    // Dereferences without a check, so the cell and its named part must exist and carry a
    // TextMesh.
    TextMesh& CellText(int i, const char* part) {
        return *Obj(CellPath(i) + "/" + part)->GetComponent<TextMesh>();
    }
    // The visible state of cell i: "won", "current" or "locked", checked for consistency.
    std::string CellState(int i) {
        const std::string frame = SpriteOf(CellPath(i) + "/" + MenuPaths::kCellFrame);
        const bool lock = Obj(CellPath(i) + "/" + MenuPaths::kCellLock)->activeSelf();
        // A locked cell writes its number in kCellName0 and an open one in kCellName1, with the
        // other left empty. A locked frame with its lock showing but text left in kCellName1
        // therefore falls through to "inconsistent", as does a won frame whose lock is still
        // active.
        if (frame == MenuPaths::kCellLockedSprite && lock &&
            CellText(i, MenuPaths::kCellName1).text.empty())
            return "locked";
        if (lock || !CellText(i, MenuPaths::kCellName0).text.empty()) return "inconsistent";
        if (frame == MenuPaths::kCellCurrentSprite) return "current";
        if (frame == MenuPaths::kCellWonSprite) return "won";
        return "frame " + frame;
    }
    void ToGrid() {
        // Goes by the button's own action, so the page and the view change together as they do for
        // a player. The camera still has to glide there: call Settle before tapping on the grid.
        menu->RunMainProc(MenuPaths::kPbChallenge);
        ASSERT_EQ(menu->MainPage, MenuScript::kPageGrid);
    }

    // Set anew by each OpenMenu and meant for that scene only. Once a test has left the menu it
    // reads the static members instead.
    MenuScript* menu = nullptr;

private:
    std::vector<std::unique_ptr<MemoryStore>> stores_;
};

// Alpha is left out of the comparison.
void ExpectColor(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-4f);
    EXPECT_NEAR(a.g, b.g, 1e-4f);
    EXPECT_NEAR(a.b, b.b, 1e-4f);
}

TEST_F(MenuTest, AFirstRunWithAnEmptyStoreOpensOnlyTheFirstChallengeLevelWithDefaultSettings) {
    OpenMenu();
    EXPECT_TRUE(StartScript::InterstitialReloadFlag);
    EXPECT_TRUE(StartScript::BannerViewReloadFlag);
    EXPECT_FLOAT_EQ(CameraClipGuard::closestDistance1, 5);
    EXPECT_EQ(MenuScript::SelStyle, 0);
    EXPECT_TRUE(MenuScript::SelSound);
    EXPECT_EQ(MenuScript::SelPage, 0);
    // This is the number of pages, so the valid pages run from 0 to 14; 15 pages of 16 cells make
    // the 240 challenge levels.
    EXPECT_EQ(MenuScript::SelPageMax, 15);
    EXPECT_EQ(MenuScript::RecordRunMax, 0);
    EXPECT_EQ(menu->RunAllCount, 0);
    // The first frame leaves the menu in step 1001, waiting to settle on the main view. The 31
    // further frames below carry it past the half second into 1002.
    EXPECT_EQ(MenuScript::RunStep, 1001);
    EXPECT_EQ(SpriteOf(MenuPaths::kPbStyle), MenuPaths::kPatternSprites[0]);
    EXPECT_EQ(SpriteOf(MenuPaths::kPbSound), MenuPaths::kSoundOnSprite);
    EXPECT_EQ(SpriteOf(MenuPaths::kHelp), MenuPaths::kHelpSprite);
    EXPECT_EQ(Obj(MenuPaths::kTitle)->GetComponent<UIImage>()->sprite->path,
              MenuPaths::kTitleSprite);

    EXPECT_EQ(CellState(0), "current");
    EXPECT_EQ(CellText(0, MenuPaths::kCellName1).text, "1");
    ExpectColor(CellText(0, MenuPaths::kCellName1).color, kOrange);
    for (int i = 1; i < 16; ++i) {
        EXPECT_EQ(CellState(i), "locked") << i;
        // Levels count from 0 but are shown from 1, so cell 1 reads "2".
        EXPECT_EQ(CellText(i, MenuPaths::kCellName0).text, std::to_string(i + 1));
    }
    // The view settles on the main view half a second after the start and stays.
    driver.Step(31);
    EXPECT_EQ(MenuScript::RunStep, 1002);
    EXPECT_FALSE(store().HasKey(StoreKeys::kSelPage)) << "opening the menu stores nothing";
}

// A style outside 0 to 2 or a page outside 0 to 14 falls back to 0, not to the nearest valid
// value: a stored page 15 opens page 0. For the sound only the value 1 means off, and every other
// value tried here leaves it on.
TEST_F(MenuTest, StoredSettingsAreReadWithTheirClamps) {
    struct Case {
        std::int64_t style, sound, page;
        int wantStyle;
        bool wantSound;
        int wantPage;
    };
    // 2^32 + k would read as k if the store's integers were cut to 32 bits.
    constexpr std::int64_t k2To32 = std::int64_t{1} << 32;
    const Case cases[] = {
        {2, 1, 7, 2, false, 7},  {3, 0, 14, 0, true, 14},
        {-1, 2, 0, 0, true, 0},  {1, -1, -1, 1, true, 0},
        {0, 1, 15, 0, false, 0}, {k2To32 + 1, k2To32 + 1, k2To32 + 2, 0, true, 0},
    };
    for (const Case& c : cases) {
        store().SetInt(StoreKeys::kSelStyle, c.style);
        store().SetInt(StoreKeys::kSelSound, c.sound);
        store().SetInt(StoreKeys::kSelPage, c.page);
        OpenMenu();
        SCOPED_TRACE(std::to_string(c.style) + " " + std::to_string(c.sound) + " " +
                     std::to_string(c.page));
        EXPECT_EQ(MenuScript::SelStyle, c.wantStyle);
        EXPECT_EQ(MenuScript::SelSound, c.wantSound);
        EXPECT_EQ(MenuScript::SelPage, c.wantPage);
        EXPECT_EQ(SpriteOf(MenuPaths::kPbStyle), MenuPaths::kPatternSprites[c.wantStyle]);
        EXPECT_EQ(SpriteOf(MenuPaths::kPbSound),
                  c.wantSound ? MenuPaths::kSoundOnSprite : MenuPaths::kSoundOffSprite);
        // Cell 3 is locked on every page here because no level has been won, so its number stands
        // in kCellName0. On page 7 it is 7 * 16 + 4 = 116.
        EXPECT_EQ(CellText(3, MenuPaths::kCellName0).text, std::to_string(c.wantPage * 16 + 4));
    }
}

// The single-step buttons wrap around, 14 to 0 and 0 to 14. The fast ones move five pages and stop
// at the ends: 9 goes to 14 exactly, while 10 would reach 15 and is held at 14.
TEST_F(MenuTest, PageButtonsWrapOrStopAtTheEnds) {
    struct Case {
        const char* button;
        int from, to;
    };
    const Case cases[] = {
        {MenuPaths::kPbRight, 3, 4},       {MenuPaths::kPbRight, 14, 0},
        {MenuPaths::kPbLeft, 5, 4},        {MenuPaths::kPbLeft, 0, 14},
        {MenuPaths::kPbFastRight, 8, 13},  {MenuPaths::kPbFastRight, 9, 14},
        {MenuPaths::kPbFastRight, 10, 14}, {MenuPaths::kPbFastRight, 14, 14},
        {MenuPaths::kPbFastLeft, 6, 1},    {MenuPaths::kPbFastLeft, 5, 0},
        {MenuPaths::kPbFastLeft, 0, 0},
    };
    OpenMenu();
    ToGrid();
    for (const Case& c : cases) {
        // The page is written directly, without a redraw, so the cells checked below can only
        // follow if the button's own action redraws them.
        MenuScript::SelPage = c.from;
        menu->RunMainProc(c.button);
        EXPECT_EQ(MenuScript::SelPage, c.to) << c.button << " from " << c.from;
        // The cells follow the page.
        EXPECT_EQ(CellText(3, MenuPaths::kCellName0).text, std::to_string(c.to * 16 + 4));
    }
    // In the main view the page buttons are not read.
    menu->RunMainProc(MenuPaths::kPbHome);
    MenuScript::SelPage = 2;
    menu->RunMainProc(MenuPaths::kPbRight);
    EXPECT_EQ(MenuScript::SelPage, 2);
}

TEST_F(MenuTest, CellsShowWonCurrentAndLockedByTheChallengeRun) {
    // Page 2 holds levels 32 to 47; the run has won 37 levels, so level 37 (cell 5) is next.
    store().SetInt(StoreKeys::RecordRunMaxC(), 37);
    // Three kinds of time: one with a fraction to drop, one below the 5 s that count as a record,
    // and one past an hour. Levels 35 and 36 get none, yet are still won, because the state of a
    // cell comes from the run's length and not from its time.
    store().SetFloat(StoreKeys::RecordTimeC(32), 65.9f);
    store().SetFloat(StoreKeys::RecordTimeC(33), 3.0f);
    store().SetFloat(StoreKeys::RecordTimeC(34), 3725);
    store().SetInt(StoreKeys::RecordCountC(32), 1500);
    // 2^31 does not fit a signed 32-bit integer and would turn negative if cut. Capped at 999
    // while still 64 bits wide, it reads the same as the 1500 above.
    store().SetInt(StoreKeys::RecordCountC(34), std::int64_t{1} << 31);
    store().SetInt(StoreKeys::kSelPage, 2);
    OpenMenu();
    EXPECT_EQ(menu->RecordCount[32], 999);
    EXPECT_EQ(menu->RecordCount[34], 999) << "a count past 32 bits";
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(CellState(i), "won") << i;
        EXPECT_EQ(CellText(i, MenuPaths::kCellName1).text, std::to_string(33 + i));
        ExpectColor(CellText(i, MenuPaths::kCellName1).color, kGrey);
    }
    EXPECT_EQ(CellText(0, MenuPaths::kCellVal).text, "01:05");
    EXPECT_EQ(CellText(1, MenuPaths::kCellVal).text, "") << "below 5 s is no record";
    EXPECT_EQ(CellText(2, MenuPaths::kCellVal).text, "62:05");
    EXPECT_EQ(CellText(3, MenuPaths::kCellVal).text, "");
    EXPECT_EQ(CellState(5), "current");
    EXPECT_EQ(CellText(5, MenuPaths::kCellName1).text, "38");
    ExpectColor(CellText(5, MenuPaths::kCellName1).color, kOrange);
    for (int i = 6; i < 16; ++i) EXPECT_EQ(CellState(i), "locked") << i;

    ToGrid();
    // The locked cell is tried first, while the menu is still open. The frame after it gives a
    // wrongly started scene the chance to load before the checks.
    menu->RunMainProc("Cell6");  // level 38: locked
    driver.Step(1);
    EXPECT_EQ(engine().ActiveScene(), PlayPaths::kMenu);
    EXPECT_FALSE(StartScript::InterstitialShowFlag);
    menu->RunMainProc("Cell5");  // level 37: the next to win
    EXPECT_EQ(MenuScript::SelLevel, 37);
    driver.Step(1);
    EXPECT_EQ(engine().ActiveScene(), PlayPaths::kMainGame);
}

// Every screen's time text, at the edges of what it can show.
TEST(TimeTextTest, TimesAreTotalMinutesAndSecondsAndPastADayTheLongestShown) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"},
        {-8, "00:00"},
        {std::numeric_limits<float>::quiet_NaN(), "00:00"},
        {65.9f, "01:05"},
        {59.9999f, "01:00"},
        {3725, "62:05"},
        {86399.4f, "1439:59"},
        {86400, "1439:59"},
        {90061, "1439:59"},  // a day and a bit: not wrapped back to 01:01
        {1e30f, "1439:59"},
        {std::numeric_limits<float>::infinity(), "1439:59"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeText(c.seconds), c.text) << c.seconds;
}

TEST_F(MenuTest, WithAllChallengeLevelsWonEveryCellOfEveryPageIsWon) {
    store().SetInt(StoreKeys::RecordRunMaxC(), 240);
    // Every time is at least 10 s, above the 5 s limit, so each cell has a text to show. Level
    // 239, the last, gets 249 s.
    for (int n = 0; n < 240; ++n) store().SetFloat(StoreKeys::RecordTimeC(n), 10.0f + n);
    OpenMenu();
    ToGrid();
    for (int page = 0; page < 15; ++page) {
        ASSERT_EQ(MenuScript::SelPage, page);
        for (int i = 0; i < 16; ++i) {
            ASSERT_EQ(CellState(i), "won") << page << " " << i;
            EXPECT_EQ(CellText(i, MenuPaths::kCellVal).text, TimeText(10.0f + page * 16 + i));
        }
        // The fifteenth press comes on page 14 and wraps to page 0, which the check after the loop
        // relies on.
        menu->RunMainProc(MenuPaths::kPbRight);
    }
    EXPECT_EQ(MenuScript::SelPage, 0);
    menu->RunMainProc("Cell15");
    EXPECT_EQ(MenuScript::SelLevel, 15);
}

// The name has to match exactly: a leading zero, a sign, trailing letters and numbers past 15 are
// all refused. CellNumber returns an optional, and -1 stands for its empty state in this table.
TEST_F(MenuTest, OnlyCellNamesOfTheGridGiveACellNumber) {
    const std::pair<const char*, int> cases[] = {
        {"Cell0", 0},   {"Cell9", 9},    {"Cell10", 10},  {"Cell15", 15}, {"Cell16", -1},
        {"Cell", -1},   {"Cellx", -1},   {"Cell-1", -1},  {"Cell05", -1}, {"Ce:::", -1},
        {"Cell1a", -1}, {"Cell123", -1}, {"Pb_Home", -1}, {"", -1},
    };
    for (const auto& [name, want] : cases)
        EXPECT_EQ(MenuScript::CellNumber(name).value_or(-1), want) << name;
    // A name that is no cell starts nothing, whatever the run allows.
    store().SetInt(StoreKeys::RecordRunMaxC(), 240);
    OpenMenu();
    ToGrid();
    menu->RunMainProc("Ce:::");
    driver.Step(1);
    EXPECT_EQ(engine().ActiveScene(), PlayPaths::kMenu);
}

// ---- what reaches the store ----

TEST_F(MenuTest, EasyStoresThePageAndOnlyChangedSettingsThenOpensTheLevelSelect) {
    store().SetInt(StoreKeys::kSelPage, 4);
    OpenMenu();
    menu->RunMainProc(MenuPaths::kPbEasy);
    EXPECT_EQ(MenuScript::SelChallengeMode, 0);
    EXPECT_EQ(MenuScript::SelDiff, 0);
    // The level select opens after a delay: 17 frames fall just short of its 0.3 s, and the 3
    // after them pass it.
    driver.Step(17);
    EXPECT_EQ(engine().ActiveScene(), PlayPaths::kMenu) << "0.3 s before the load";
    driver.Step(3);
    EXPECT_EQ(engine().ActiveScene(), PlayPaths::kLevel);
    EXPECT_EQ(store().GetInt(StoreKeys::kSelPage), 4);
    EXPECT_FALSE(store().HasKey(StoreKeys::kSelStyle)) << "nothing changed: no settings stored";
    EXPECT_FALSE(store().HasKey(StoreKeys::kSelSound));
}

// There are three styles, so three taps lead from 0 through 1 and 2 back to 0. The stored sound is
// 1 for off and 0 for on, so one tap from the default stores 1 and two store 0.
TEST_F(MenuTest, AStyleOrSoundChangeIsStoredWhenTheMenuIsLeftForALevel) {
    struct Case {
        const char* leaveBy;  // "Pb_Hard", or a cell
        int styleTaps, soundTaps;
        int wantStyle, wantSound;
        const char* wantScene;
    };
    const Case cases[] = {
        {MenuPaths::kPbHard, 1, 1, 1, 1, PlayPaths::kLevel},
        {MenuPaths::kPbHard, 3, 2, 0, 0, PlayPaths::kLevel},
        {MenuPaths::kPbHard, 0, 1, 0, 1, PlayPaths::kLevel},  // the sound alone is a change too
        {"Cell0", 2, 0, 2, 0, PlayPaths::kMainGame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaveBy);
        FreshStore();
        OpenMenu();
        for (int i = 0; i < c.styleTaps; ++i) {
            menu->RunMainProc(MenuPaths::kPbStyleName);
            EXPECT_EQ(SpriteOf(MenuPaths::kPbStyle),
                      MenuPaths::kPatternSprites[MenuScript::SelStyle]);
        }
        for (int i = 0; i < c.soundTaps; ++i) menu->RunMainProc(MenuPaths::kPbSoundName);
        // Compared as strings, since comparing two const char pointers would compare addresses and
        // not names.
        const bool cell = std::string(c.leaveBy) != MenuPaths::kPbHard;
        if (cell) ToGrid();
        menu->RunMainProc(c.leaveBy);
        // A challenge cell opens its level by the next frame, while the level select first waits
        // its 0.3 s.
        driver.Step(cell ? 1 : 20);
        EXPECT_EQ(engine().ActiveScene(), c.wantScene);
        EXPECT_EQ(store().GetInt(StoreKeys::kSelStyle), c.wantStyle);
        EXPECT_EQ(store().GetInt(StoreKeys::kSelSound), c.wantSound);
        EXPECT_TRUE(store().HasKey(StoreKeys::kSelPage));
        if (cell) {
            EXPECT_EQ(MenuScript::SelChallengeMode, 1);
            EXPECT_EQ(MenuScript::SelLevel, 0);
            EXPECT_TRUE(StartScript::InterstitialShowFlag);
        } else {
            EXPECT_EQ(MenuScript::SelDiff, 1);
            EXPECT_EQ(MenuScript::SelChallengeMode, 0);
        }
    }
}

TEST_F(MenuTest, EscapeGoesBackToTheMainViewAndQuitsOnlyFromThereStoringNothing) {
    OpenMenu();
    menu->RunMainProc(MenuPaths::kPbStyleName);
    menu->RunMainProc(MenuPaths::kPbSoundName);
    ToGrid();
    menu->RunMainProc(MenuPaths::kPbRight);
    for (const char* view : {MenuPaths::kPbChallenge, MenuPaths::kPbHelp}) {
        SCOPED_TRACE(view);
        // On the first pass ToGrid has already opened the grid, so nothing is pressed. On the
        // second pass Escape has brought the menu back to the main view, and the help is opened
        // from there.
        if (menu->MainPage == MenuScript::kPageMain) menu->RunMainProc(view);
        ASSERT_NE(menu->MainPage, MenuScript::kPageMain);
        driver.Press(Key::Escape);
        driver.Step(30);  // one press acts once: the main view stays
        EXPECT_EQ(menu->MainPage, MenuScript::kPageMain);
        EXPECT_EQ(menu->MenuObjIdx, MenuScript::kViewMain);
        EXPECT_FALSE(driver.backend().QuitRequested());
        EXPECT_EQ(engine().ActiveScene(), PlayPaths::kMenu);
    }
    // Style, sound and page have all been changed by now. Leaving by Escape must drop them, unlike
    // leaving for a level, so none of the three keys may exist afterwards.
    driver.Press(Key::Escape);
    driver.Step(1);
    EXPECT_TRUE(driver.backend().QuitRequested());
    for (const char* key : {StoreKeys::kSelStyle, StoreKeys::kSelSound, StoreKeys::kSelPage})
        EXPECT_FALSE(store().HasKey(key)) << key;
}

TEST_F(MenuTest, ATapOnALockedCellShakesItAndStartsNothing) {
    OpenMenu();
    Settle();
    ToGrid();
    const std::string name = std::string(MenuPaths::kCellPrefix) + "5";
    GameObject* cell = Obj(std::string(MenuPaths::kCellsList) + "/" + name);
    ASSERT_TRUE(cell);
    // The rest position is copied before the tap. The offset is sideways only, so y must match it
    // exactly in every frame, and after 50 frames x must be back at exactly the same value, not
    // just near it.
    const Vec3 home = cell->localPosition;
    menu->RunMainProc(name);
    float widest = 0;
    for (int i = 0; i < 20; ++i) {
        driver.Step(1);
        widest = std::max(widest, std::abs(cell->localPosition.x - home.x));
        EXPECT_EQ(cell->localPosition.y, home.y);
    }
    EXPECT_GT(widest, 0.02f) << "the refused tap is seen";
    driver.Step(30);
    EXPECT_EQ(cell->localPosition.x, home.x) << "and the cell comes back to rest";
    EXPECT_EQ(engine().ActiveScene(), PlayPaths::kMenu);
    EXPECT_EQ(menu->MainPage, MenuScript::kPageGrid);
}

// ---- taps through the camera ----

TEST_F(MenuTest, EveryButtonIsTakenThroughTheMenuCameraInPortraitAndLandscape) {
    for (Vec2 screen : {Vec2{540, 960}, Vec2{1280, 720}}) {
        SCOPED_TRACE(std::to_string(screen.x));
        FreshStore();
        OpenMenu(screen);
        Settle();
        TapOn(MainButton(MenuPaths::kPbStyleName));
        EXPECT_EQ(MenuScript::SelStyle, 1);
        // The wait carries the next tap past the quarter second in which it would be ignored; with
        // the frame TapOn itself runs that makes 17. The same wait follows the other taps that do
        // not call Settle.
        driver.Step(16);
        TapOn(MainButton(MenuPaths::kPbSoundName));
        EXPECT_FALSE(MenuScript::SelSound);
        driver.Step(16);
        TapOn(MainButton(MenuPaths::kPbHelp));
        EXPECT_EQ(menu->MainPage, MenuScript::kPageHelp);
        Settle();
        // Unlike the main view and the grid, the help view closes on a tap that hits no object.
        driver.Tap({screen.x * 0.5f, screen.y * 0.5f});  // on the picture: no object there
        driver.Step(1);
        EXPECT_EQ(menu->MainPage, MenuScript::kPageMain);
        Settle();
        TapOn(MainButton(MenuPaths::kPbChallenge));
        EXPECT_EQ(menu->MainPage, MenuScript::kPageGrid);
        EXPECT_EQ(MenuScript::SelChallengeMode, 1);
        Settle();
        struct PageTap {
            const char* button;
            int page;
        };
        // The taps build on each other from page 0: one right to 1, five right to 6, one left to 5
        // and five left to 0, so their order matters.
        for (const PageTap& t :
             {PageTap{MenuPaths::kPbRight, 1}, PageTap{MenuPaths::kPbFastRight, 6},
              PageTap{MenuPaths::kPbLeft, 5}, PageTap{MenuPaths::kPbFastLeft, 0}}) {
            TapOn(GridButton(t.button));
            EXPECT_EQ(MenuScript::SelPage, t.page) << t.button;
            driver.Step(16);
        }
        TapOn(Obj(CellPath(1)));  // locked
        // SelLevel is set even by a tap on a locked cell, so it shows that the tap was received
        // but not that a level started. The following taps still work in the menu.
        EXPECT_EQ(MenuScript::SelLevel, 1);
        driver.Step(16);
        TapOn(GridButton(MenuPaths::kPbHome));
        EXPECT_EQ(menu->MainPage, MenuScript::kPageMain);
        Settle();
        TapOn(MainButton(MenuPaths::kPbHard));
        EXPECT_EQ(MenuScript::SelDiff, 1);
        driver.Step(20);
        EXPECT_EQ(engine().ActiveScene(), PlayPaths::kLevel);

        OpenMenu(screen);
        Settle();
        TapOn(MainButton(MenuPaths::kPbEasy));
        // The hand-over to the level select has begun but is not waited for. ResetMenu then clears
        // RunStep, which is static, before the menu is loaded again.
        EXPECT_EQ(MenuScript::RunStep, 2000);
        EXPECT_EQ(MenuScript::SelDiff, 0);
        ResetMenu();
        OpenMenu(screen);
        // Called in the first half second after the load, so the tap on cell 0 after Settle also
        // depends on the early choice of view being kept.
        menu->RunMainProc(MenuPaths::kPbChallenge);
        Settle();
        TapOn(Obj(CellPath(0)));
        EXPECT_EQ(engine().ActiveScene(), PlayPaths::kMainGame);
    }
}

TEST_F(MenuTest, ASecondTapWithinAQuarterSecondIsIgnored) {
    OpenMenu();
    Settle();
    TapOn(MainButton(MenuPaths::kPbStyleName));
    // The second tap lands 6 frames after the first and is ignored, leaving style 1. The third
    // comes 22 frames after the first and 16 after the second, long enough counted from either.
    driver.Step(5);
    TapOn(MainButton(MenuPaths::kPbStyleName));
    EXPECT_EQ(MenuScript::SelStyle, 1);
    driver.Step(15);
    TapOn(MainButton(MenuPaths::kPbStyleName));
    EXPECT_EQ(MenuScript::SelStyle, 2);
}

TEST_F(MenuTest, ATapOnEmptySpaceLeavesTheMainAndGridViews) {
    OpenMenu();
    Settle();
    for (int page : {MenuScript::kPageMain, MenuScript::kPageGrid}) {
        if (page == MenuScript::kPageGrid) {
            ToGrid();
            Settle();
        }
        // A point near the corner of the screen, away from the buttons of both views.
        driver.Tap({5, 5});
        driver.Step(1);
        EXPECT_EQ(menu->MainPage, page);
        driver.Step(16);
    }
}

// A tap in the first half second, before the view settles, keeps the view it chose: the camera
// must show the page whose buttons the taps now reach.
TEST_F(MenuTest, AnEarlyTapOnChallengeIsNotUndoneByTheViewSettling) {
    // OpenMenu has run just one frame, so the challenge button comes before the menu settles. The
    // 40 frames then pass that moment, and MenuObjIdx must still name the grid.
    OpenMenu();
    menu->RunMainProc(MenuPaths::kPbChallenge);
    driver.Step(40);
    EXPECT_EQ(MenuScript::RunStep, 1002);
    EXPECT_EQ(menu->MenuObjIdx, MenuScript::kViewGrid);
    Settle();
    // This tap goes through the camera, so it reaches the button only if the camera really shows
    // the grid and not just the index.
    TapOn(GridButton(MenuPaths::kPbRight));
    EXPECT_EQ(MenuScript::SelPage, 1);
}

// Once easy has sent the menu towards the level select, a tap on challenge must not turn the
// easy level select into a challenge one; easy or hard still choose again.
TEST_F(MenuTest, WhileHandingOverToTheLevelSelectOnlyEasyOrHardAreTaken) {
    OpenMenu();
    menu->RunMainProc(MenuPaths::kPbEasy);
    // One frame puts the menu into the hand-over, well before the 0.3 s are over, so the two calls
    // below come while it is waiting.
    driver.Step(1);
    menu->RunMainProc(MenuPaths::kPbChallenge);
    EXPECT_EQ(MenuScript::SelChallengeMode, 0);
    EXPECT_EQ(menu->MainPage, MenuScript::kPageMain);
    menu->RunMainProc(MenuPaths::kPbHard);
    EXPECT_EQ(MenuScript::SelDiff, 1);
    driver.Step(20);
    EXPECT_EQ(engine().ActiveScene(), PlayPaths::kLevel);
    EXPECT_EQ(MenuScript::SelChallengeMode, 0);
}

TEST_F(MenuTest, WithTheChineseFlagTheTitleAndHelpAreTheChineseOnes) {
    // Set before the load, as the menu picks its title and help pictures when it starts. ResetMenu
    // clears it again in TearDown.
    StartScript::LangZhFlag = true;
    OpenMenu();
    EXPECT_TRUE(menu->LangZhFlag);
    EXPECT_EQ(Obj(MenuPaths::kTitle)->GetComponent<UIImage>()->sprite->path,
              MenuPaths::kTitleZhSprite);
    EXPECT_EQ(SpriteOf(MenuPaths::kHelp), MenuPaths::kHelpZhSprite);
}

// Every button of the main view and the grid, and the help picture, stands wholly on the screen
// when the camera rests on its view, on a tall, a wide and a resized screen.
TEST_F(MenuTest, EveryViewFitsTheScreenAndFollowsAResize) {
    auto inside = [&](GameObject* obj, Vec2 screen) {
        auto* sr = obj->GetComponent<SpriteRenderer>();
        if (!sr || !sr->sprite) return false;
        const Vec3 s = obj->LossyScale();
        // Half the picture's size in world units: 200 pixels at 100 pixels per unit and scale 1
        // give a half width of 1. The offsets are added along the world's axes around the object's
        // position, so two opposite corners are enough to bound the picture on the screen.
        const Vec2 half{sr->sprite->sizePixels.x / sr->sprite->pixelsPerUnit * s.x * 0.5f,
                        sr->sprite->sizePixels.y / sr->sprite->pixelsPerUnit * s.y * 0.5f};
        for (Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, half.y}}) {
            const Vec3 p =
                Cam().WorldToScreenPoint(obj->Position() + Vec3{corner.x, corner.y, 0}, screen);
            if (p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y) return false;
        }
        return true;
    };
    // Any corner of the picture on the screen.
    auto seen = [&](GameObject* obj, Vec2 screen) {
        auto* sr = obj->GetComponent<SpriteRenderer>();
        if (!sr || !sr->sprite || !obj->activeInHierarchy()) return false;
        const Vec3 s = obj->LossyScale();
        const Vec2 half{sr->sprite->sizePixels.x / sr->sprite->pixelsPerUnit * s.x * 0.5f,
                        sr->sprite->sizePixels.y / sr->sprite->pixelsPerUnit * s.y * 0.5f};
        for (Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, half.y}, Vec2{-half.x, half.y},
                            Vec2{half.x, -half.y}}) {
            const Vec3 p =
                Cam().WorldToScreenPoint(obj->Position() + Vec3{corner.x, corner.y, 0}, screen);
            if (p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y) return true;
        }
        return false;
    };
    // Collects an object and everything below it that has a sprite. The lambda calls itself
    // through this variable, which is why it is a std::function captured by reference.
    std::function<void(GameObject*, std::vector<GameObject*>&)> pictures =
        [&](GameObject* o, std::vector<GameObject*>& out) {
            if (o->GetComponent<SpriteRenderer>()) out.push_back(o);
            for (GameObject* c : o->children()) pictures(c, out);
        };
    OpenMenu({540, 960});
    const float tallFov = Cam().fieldOfView;
    const int views[] = {MenuScript::kViewMain, MenuScript::kViewGrid, MenuScript::kViewHelp};
    // The narrower landscape screen last: its field of view is checked after the loop.
    for (Vec2 screen : {Vec2{540, 960}, Vec2{1280, 720}, Vec2{1080, 2340}, Vec2{2340, 1080},
                        Vec2{3440, 1440}, Vec2{970, 720}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        driver.backend().screen = screen;
        for (int view : views) {
            // The view is chosen directly, without a button, and SetMenuShapePos applies it. The
            // screen has just been changed under the open menu without a reload, so this checks
            // the resize too.
            menu->MenuObjIdx = view;
            menu->SetMenuShapePos();
            Settle();
            GameObject* group = menu->MenuObjects[static_cast<size_t>(view)].Get();
            ASSERT_TRUE(group);
            // Only the direct children of the group are taken. The cells' frames lie deeper, so
            // they are added by path for the grid.
            std::vector<GameObject*> parts(group->children().begin(), group->children().end());
            if (view == MenuScript::kViewGrid)
                for (int i = 0; i < 16; ++i)
                    parts.push_back(Obj(CellPath(i) + "/" + MenuPaths::kCellFrame));
            for (GameObject* o : parts)
                if (o->GetComponent<SpriteRenderer>()) {
                    EXPECT_TRUE(inside(o, screen)) << o->name;
                }
            // No picture of another view shows at the screen's edge: a view at rest is alone.
            for (int other : views) {
                if (other == view) continue;
                std::vector<GameObject*> theirs;
                pictures(menu->MenuObjects[static_cast<size_t>(other)].Get(), theirs);
                for (GameObject* o : theirs)
                    EXPECT_FALSE(seen(o, screen)) << o->name << " of view " << other;
            }
        }
    }
    // The camera still has the setting for 970 by 720, the last screen of the loop, to compare
    // with the one kept from the first load at 540 by 960.
    EXPECT_NE(Cam().fieldOfView, tallFov) << "the narrower screen shows more";
    // The title stands clear of the buttons: above them on a tall screen, left of them on a
    // wide one.
    for (Vec2 screen : {Vec2{540, 960}, Vec2{1280, 720}}) {
        driver.backend().screen = screen;
        menu->MenuObjIdx = MenuScript::kViewMain;
        menu->SetMenuShapePos();
        Settle();
        const ScreenRect title = UI::ComputeRect(*Obj(MenuPaths::kTitle), screen);
        GameObject* easy = MainButton(MenuPaths::kPbEasy);
        // One point serves both layouts: 3.2 units left of the easy button's centre and 1 above
        // it. The title's right edge must end before its x in landscape, and the title must begin
        // above its y in portrait, where y grows upwards.
        const Vec3 top = Cam().WorldToScreenPoint(easy->Position() + Vec3{-3.2f, 1, 0}, screen);
        if (MenuSceneLayout::Landscape(screen))
            EXPECT_LT(title.x + title.w, top.x);
        else
            EXPECT_GT(title.y, top.y);
        EXPECT_GT(Obj(MenuPaths::kTitle)->GetComponent<UIImage>()->color.a, 0.99f);
    }
    // Elsewhere the title is faded out.
    menu->MenuObjIdx = MenuScript::kViewGrid;
    menu->SetMenuShapePos();
    Settle();
    EXPECT_LT(Obj(MenuPaths::kTitle)->GetComponent<UIImage>()->color.a, 0.01f);
}

// The menu's grid as the challenge scene's: the current cell starts, the one after it is locked,
// and the page the cell was on is stored, also when the page buttons changed it in this visit.
TEST_F(MenuTest, TheCurrentCellStartsItsLevelAndThePageShownThenIsStored) {
    const struct {
        int run, rightTaps, cell;
        bool starts;
    } cases[] = {
        {0, 0, 0, true}, {0, 0, 1, false}, {40, 2, 8, true}, {40, 2, 9, false}, {40, 1, 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("run " + std::to_string(c.run) + ", page " + std::to_string(c.rightTaps) +
                     ", cell " + std::to_string(c.cell));
        FreshStore();
        store().SetInt(StoreKeys::RecordRunMaxC(), c.run);
        // The stored page starts at 0, so finding the number of right taps there afterwards shows
        // that the page reached in this visit was written.
        store().SetInt(StoreKeys::kSelPage, 0);
        OpenMenu();
        ToGrid();
        for (int i = 0; i < c.rightTaps; ++i) menu->RunMainProc(MenuPaths::kPbRight);
        menu->RunMainProc(MenuPaths::kCellPrefix + std::to_string(c.cell));
        driver.Step(1);
        EXPECT_EQ(engine().ActiveScene(), c.starts ? PlayPaths::kMainGame : PlayPaths::kMenu);
        if (!c.starts) continue;
        EXPECT_EQ(MenuScript::SelLevel, c.rightTaps * 16 + c.cell);
        EXPECT_EQ(store().GetInt(StoreKeys::kSelPage), c.rightTaps);
    }
}

}  // namespace
}  // namespace tessera
