// The start controller's own work: the start delay, the language and its one controller for the
// whole run.
#include <gtest/gtest.h>

#include <vector>

#include "shell/StartScript.h"
#include "tests/shell/ShellFixture.h"

namespace tessera {
namespace {

class StartScriptTest : public ShellStatics {};
class StartScriptRunTest : public ShellFixture {};

TEST_F(StartScriptTest, TheMenuOpensOnTheFirstFrameByWhichOneAndAHalfSecondsHavePassed) {
    struct Case {
        const char* name;
        std::vector<float> frames;  // durations in seconds
        int opensOn;                // 1-based frame whose end loads the menu
    };
    const Case cases[] = {
        {"a first frame of exactly 1.5 s", {1.5f}, 1},
        {"a first frame longer than 1.5 s", {4.0f}, 1},
        {"frames adding up to exactly 1.5 s", {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, 6},
        {"just short of 1.5 s, then one more", {0.5f, 0.5f, 0.499f, 0.01f}, 4},
        {"frames that last nothing do not count", {0, 0, 0, 0.75f, 0, 0.75f}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessDriver d;
        ASSERT_TRUE(d.Load(StartNames::kStartScene));
        for (size_t i = 0; i < c.frames.size(); ++i) {
            d.backend().frameSeconds = c.frames[i];
            d.Step();
            const bool last = static_cast<int>(i) + 1 == c.opensOn;
            EXPECT_EQ(d.engine().ActiveScene(), last || static_cast<int>(i) + 1 > c.opensOn
                                                    ? StartNames::kMenuScene
                                                    : StartNames::kStartScene)
                << "after frame " << i + 1;
        }
    }
}

TEST_F(StartScriptTest, OnlyTheTwoChineseLanguageNamesSetTheFlag) {
    struct Case {
        const char* system;
        const char* chosen;  // --lang, as its language name; "" keeps the system's
        bool zh;
    };
    const Case cases[] = {
        {"ChineseSimplified", "", true},
        {"ChineseTraditional", "", true},
        {"Chinese", "", false},
        {"chinesesimplified", "", false},
        {"English", "", false},
        {"Japanese", "", false},
        {"", "", false},
        {"English", "ChineseSimplified", true},    // --lang zh
        {"ChineseTraditional", "English", false},  // --lang en
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.system) + " / " + c.chosen);
        StartScript::LangZhFlag = !c.zh;  // decided anew, never left from before
        StartScript::Launch.language = c.chosen;
        HeadlessDriver d;
        d.backend().language = c.system;
        ASSERT_TRUE(d.Load(StartNames::kStartScene));
        EXPECT_EQ(StartScript::LangZhFlag, c.zh);
    }
    EXPECT_EQ(StartScript::LanguageOfCode("zh"), StartNames::kChineseSimplified);
    EXPECT_EQ(StartScript::LanguageOfCode("en"), StartNames::kEnglish);
    EXPECT_EQ(StartScript::LanguageOfCode("fr"), "");
}

TEST_F(StartScriptRunTest, LaterScenesKeepTheOneControllerAndNeverRunTheStartAgain) {
    driver.backend().language = "ChineseSimplified";
    OpenStart(false);
    driver.backend().frameSeconds = 0.5f;
    driver.Step(3);
    ASSERT_EQ(engine().ActiveScene(), StartNames::kMenuScene);
    // The system language changes and the player goes on through the scenes.
    driver.backend().language = "English";
    for (const char* scene : {"MainGame", "Menu", "MainGame", "Menu"}) {
        engine().LoadScene(scene);
        driver.Step();
        ASSERT_EQ(engine().ActiveScene(), scene);
        driver.Step(8);  // 4 s: a start delay that ran again would have left this scene
        EXPECT_EQ(engine().ActiveScene(), scene);
        std::vector<StartScript*> found;
        for (GameObject* o : engine().Objects())
            if (auto* s = o->GetComponent<StartScript>()) found.push_back(s);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0], start);
        EXPECT_TRUE(StartScript::LangZhFlag);
    }
}

}  // namespace
}  // namespace tessera
