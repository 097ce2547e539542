// The back key (Escape) goes one step back on every screen, and one press acts once: in the
// scene and view where it was pressed, never again in the scene it leads to.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "menus/MenuNames.h"
#include "menus/MenuScript.h"
#include "tests/play/PlayFixture.h"

namespace tessera {
namespace {

class BackKeyTest : public PlayFixture {
public:  // for the table's steps
    using PlayFixture::engine;
    using PlayFixture::Play;
    using PlayFixture::StartPlay;
};

MenuScript* Menu(Engine& e) {
    GameObject* o = e.Find(MenuPaths::kMenuScript);
    return o ? o->GetComponent<MenuScript>() : nullptr;
}

TEST_F(BackKeyTest, OnePressGoesOneStepBackAndActsNowhereElse) {
    const struct {
        const char* what;
        const char* scene;
        std::function<void(BackKeyTest&)> into;  // to the view where the key is pressed
        const char* wantScene;
        std::function<bool(BackKeyTest&)> there;  // what shows after the press
    } cases[] = {
        {"level select", PlayPaths::kLevel, nullptr, PlayPaths::kMenu,
         [](BackKeyTest& t) {
             MenuScript* m = Menu(t.engine());
             return m && m->MainPage == MenuScript::kPageMain;
         }},
        {"challenge screen", PlayPaths::kLevelChallenge, nullptr, PlayPaths::kMenu,
         [](BackKeyTest& t) {
             MenuScript* m = Menu(t.engine());
             return m && m->MainPage == MenuScript::kPageMain;
         }},
        {"menu's challenge grid", PlayPaths::kMenu,
         [](BackKeyTest& t) { Menu(t.engine())->RunMainProc(MenuPaths::kPbChallenge); },
         PlayPaths::kMenu,
         [](BackKeyTest& t) { return Menu(t.engine())->MainPage == MenuScript::kPageMain; }},
        {"menu's help card", PlayPaths::kMenu,
         [](BackKeyTest& t) { Menu(t.engine())->RunMainProc(MenuPaths::kPbHelp); },
         PlayPaths::kMenu,
         [](BackKeyTest& t) { return Menu(t.engine())->MainPage == MenuScript::kPageMain; }},
        {"level in play", PlayPaths::kMainGame, [](BackKeyTest& t) { t.StartPlay(); },
         PlayPaths::kMainGame, [](BackKeyTest& t) { return t.Play()->PauseFlag; }},
        {"pause panel", PlayPaths::kMainGame,
         [](BackKeyTest& t) {
             t.StartPlay();
             t.Play()->OnButtonPause();
         },
         PlayPaths::kMainGame,
         [](BackKeyTest& t) { return !t.Play()->PauseFlag && t.Play()->StartRunFlag; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetPlayStatics();
        ASSERT_TRUE(driver.Load(c.scene));
        play = nullptr;
        driver.Step(100);  // the screen settles
        if (c.into) c.into(*this);
        driver.Step(30);
        const int loads = engine().SceneLoads();
        driver.Press(Key::Escape);
        driver.Step(120);
        EXPECT_EQ(engine().ActiveScene(), c.wantScene);
        EXPECT_LE(engine().SceneLoads(), loads + 1);
        EXPECT_FALSE(driver.backend().QuitRequested());
        EXPECT_TRUE(c.there(*this));
    }
    // Only the menu's main view quits.
    ASSERT_TRUE(driver.Load(PlayPaths::kMenu));
    driver.Step(100);
    driver.Press(Key::Escape);
    driver.Step(1);
    EXPECT_TRUE(driver.backend().QuitRequested());
}

}  // namespace
}  // namespace tessera
