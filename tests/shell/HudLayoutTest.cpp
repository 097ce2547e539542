// The HUD layout component at the widths its design names, and the house banner's room beside
// the play HUD's corner buttons on real play screens.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Log.h"
#include "platform/UI.h"
#include "scenes/StartScene.h"
#include "shell/UI_Script.h"
#include "tests/play/PlayFixture.h"

namespace tessera {
namespace {

// The smallest scene the component lays out: a canvas root and its seven objects.
void BuildHud(Engine& e) {
    GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    // The component finds its objects by path, so these names are part of the set-up: with another
    // name, an object would not be found.
    for (const char* name : {"TitleImage", "ProgressBarBack", "ProgressBar"})
        e.CreateObject(name, canvas)->AddComponent<UIRect>();
    for (const char* name : {"TextLevel", "TextTiles", "TextTime", "TextBest"}) {
        GameObject* t = e.CreateObject(name, canvas);
        t->AddComponent<UIRect>();
        t->AddComponent<UIText>();
    }
    e.CreateObject("Hud")->AddComponent<UI_Script>();
}

class HudLayoutTest : public ::testing::Test {
protected:
    // The statics outlive a scene. Three strings start as "old" so that a test can see the
    // component empty them; the best time is cleared here because the component's start does not
    // do it.
    void SetUp() override {
        Engine::RegisterScene("HudLayoutTest", BuildHud);
        UI_Script::UiTextLevelStr = UI_Script::UiTextTilesStr = UI_Script::UiTextTimeStr = "old";
        UI_Script::UiTextBestStr.clear();
        UI_Script::ProgressBarVal = 0;
    }
    // Puts the same known values back, so that nothing a test wrote stays in the statics.
    void TearDown() override { SetUp(); }
    // A missing object is recorded as a failure and yields an empty rectangle, so the test goes
    // on. ASSERT cannot be used in a function that returns a value.
    ScreenRect Rect(HeadlessDriver& d, const char* path) {
        GameObject* o = d.engine().Find(path);
        EXPECT_TRUE(o) << path;
        return o ? UI::ComputeRect(*o, d.engine().ScreenSize()) : ScreenRect{};
    }
    static Vec2 Centre(const ScreenRect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
};

TEST_F(HudLayoutTest, EverythingIsPlacedFromTheTopEdgeForTheScreensWidth) {
    struct Case {
        float width, height;
        float r;
        int fontPixels;
        float titleX;  // the integer half of the width
    };
    // The design is 1080 wide and r is width / 1080. The font is 44 * r cut to a whole number: 720
    // gives 29.33, so 29. The width 1081 shows the integer half: 540, not 540.5.
    const Case cases[] = {{1080, 1920, 1.0f, 44, 540},
                          {720, 1280, 2.0f / 3.0f, 29, 360},
                          {1081, 1920, 1081.0f / 1080.0f, 44, 540}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        HeadlessDriver d;
        // Set before the load, because the layout is worked out from the screen's size when the
        // component starts.
        d.backend().screen = {c.width, c.height};
        // Opened before the load so that it catches the line logged at the start.
        LogCapture lines;
        ASSERT_TRUE(d.Load("HudLayoutTest"));
        d.Step();
        const float h = c.height, r = c.r;
        auto* hud = d.engine().Find("Hud")->GetComponent<UI_Script>();
        EXPECT_FLOAT_EQ(hud->ScaleRateX, r);
        EXPECT_EQ(hud->TextFontPixels, c.fontPixels);
        const Vec2 title = Centre(Rect(d, UI_Script::kTitleImagePath));
        EXPECT_NEAR(title.x, c.titleX, 0.01f);
        // The design measures down from the top while rectangles measure up from the bottom, hence
        // the subtraction. At 720 x 1280 the title's centre is 1280 - 48.33 = 1231.67.
        EXPECT_NEAR(title.y, h - 72.5f * r, 0.01f);
        for (const char* bar : {UI_Script::kProgressBarBackPath, UI_Script::kProgressBarPath}) {
            const ScreenRect b = Rect(d, bar);
            // Bars are checked by their left edge rather than their centre, since the progress
            // bar's width changes with its value and is 0 here.
            EXPECT_NEAR(b.x, 35 * r, 0.01f);
            EXPECT_NEAR(b.y + b.h / 2, h - 135 * r, 0.01f);
        }
        const ScreenRect back = Rect(d, UI_Script::kProgressBarBackPath);
        EXPECT_NEAR(back.w, 900 * r, 0.01f);
        EXPECT_NEAR(back.h, 22 * r, 0.01f);
        EXPECT_NEAR(Rect(d, UI_Script::kProgressBarPath).h, 20 * r, 0.01f);
        const char* texts[] = {UI_Script::kTextLevelPath, UI_Script::kTextTilesPath,
                               UI_Script::kTextTimePath, UI_Script::kTextBestPath};
        // Centres in design pixels, x from the left and y down from the top, in the same order as
        // the paths above.
        const Vec2 at[] = {{167, 60}, {540, 60}, {167, 125}, {540, 125}};
        for (int i = 0; i < 4; ++i) {
            const Vec2 t = Centre(Rect(d, texts[i]));
            EXPECT_NEAR(t.x, at[i].x * r, 0.01f) << texts[i];
            EXPECT_NEAR(t.y, h - at[i].y * r, 0.01f) << texts[i];
            // The font draws the layout's pixel size, within the rounding of a whole size.
            const int size = d.engine().Find(texts[i])->GetComponent<UIText>()->fontSize;
            EXPECT_NEAR(static_cast<float>(size) * UI::ScaleFactor({c.width, c.height}),
                        static_cast<float>(c.fontPixels), 0.5f);
        }
        EXPECT_TRUE(lines.Contains("Screen = "));
    }
}

TEST_F(HudLayoutTest, TheGuiPassCopiesTheStringsAndScalesTheBarFromItsLeftEnd) {
    HeadlessDriver d;
    d.backend().screen = {720, 1280};
    ASSERT_TRUE(d.Load("HudLayoutTest"));
    d.Step();
    // The start emptied three strings; nothing sets them, so the display stays empty.
    auto text = [&](const char* path) {
        return d.engine().Find(path)->GetComponent<UIText>()->text;
    };
    EXPECT_EQ(text(UI_Script::kTextLevelPath), "");
    EXPECT_EQ(Rect(d, UI_Script::kProgressBarPath).w, 0);
    // Written after the first frame, because the component's start would empty the level string
    // again.
    UI_Script::UiTextLevelStr = "Level 1-3";
    UI_Script::UiTextBestStr = "Best 01:02";
    // At this width the full bar is 900 * 720 / 1080 = 600, so the widths are 600, 300 and 0,
    // while the left end stays at 23.33.
    for (const float val : {1.0f, 0.5f, 0.0f}) {
        UI_Script::ProgressBarVal = val;
        d.Step();
        const ScreenRect bar = Rect(d, UI_Script::kProgressBarPath);
        EXPECT_NEAR(bar.w, 900 * 720 / 1080.0f * val, 0.01f);
        EXPECT_NEAR(bar.x, 35 * 720 / 1080.0f, 0.01f);
    }
    EXPECT_EQ(text(UI_Script::kTextLevelPath), "Level 1-3");
    EXPECT_EQ(text(UI_Script::kTextBestPath), "Best 01:02");
}

TEST_F(HudLayoutTest, AMissingLevelTextLeavesTheGuiPassIdle) {
    // The text is destroyed while the scene is being built, so the component never finds it.
    Engine::RegisterScene("HudLayoutTestNoLevel", [](Engine& e) {
        BuildHud(e);
        e.Destroy(e.Find("/Canvas/TextLevel"));
    });
    HeadlessDriver d;
    ASSERT_TRUE(d.Load("HudLayoutTestNoLevel"));
    UI_Script::UiTextTilesStr = "Tiles 12";
    d.Step(2);
    // The tiles text exists and its string was set, yet it stays empty: one missing text stops the
    // whole pass, not just its own line.
    EXPECT_EQ(d.engine().Find("/Canvas/TextTiles")->GetComponent<UIText>()->text, "");
}

// ---- the house banner beside the play HUD ----

class BannerRoomTest : public PlayFixture {};

TEST_F(BannerRoomTest, TheBannerSitsAtTheBottomAndNeverCoversThePlayHudsButtons) {
    // Upright, wide and square screens, as the room beside the corner buttons depends on the shape
    // as well as the size.
    for (const Vec2 screen : {Vec2{540, 960}, Vec2{1080, 1920}, Vec2{720, 1280}, Vec2{1080, 2400},
                              Vec2{1280, 720}, Vec2{960, 960}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        Open(0, 0, screen);
        // The area function is called directly, with no advert service, so this checks the room
        // itself and not the shrinking a service may add.
        const ScreenRect banner = BannerArea(screen, 6.4f);
        EXPECT_NEAR(banner.y, 0, 0.01f);
        EXPECT_NEAR(banner.x + banner.w / 2, screen.x / 2, 0.5f);
        // A lower limit, so that a banner cannot pass the overlap check by having almost no size.
        EXPECT_GT(banner.h, 20);
        for (const char* path : {PlayPaths::kHintButton, PlayPaths::kReshuffleButton}) {
            const ScreenRect b = UI::ComputeRect(*engine().Find(path), screen);
            // No tolerance here: edges may touch, but any overlap fails.
            const bool apart = banner.x + banner.w <= b.x || b.x + b.w <= banner.x ||
                               banner.y + banner.h <= b.y || b.y + b.h <= banner.y;
            EXPECT_TRUE(apart) << path;
        }
    }
}

}  // namespace
}  // namespace tessera
