// Every shown word comes from the text table of the language in force: a player's road through
// every scene (menu with its grid and help, level select, challenge grid, a level from its start
// to its end panel, the house adverts) in English and in Chinese, where no text holds a word
// outside the table and every picture with words shows the version of the language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "board/MakeCube.h"
#include "menus/LevelScript.h"
#include "menus/StoreKeys.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "play/PlayScenePaths.h"
#include "play/PlayScript.h"
#include "scenes/StartScene.h"
#include "shell/Say.h"
#include "tests/shell/ShellFixture.h"

namespace tessera {
namespace {

constexpr const char* kQuickStart = "StartQuickTexts";

}  // namespace

void PrintTo(Language l, std::ostream* os) {
    *os << (l == Language::Chinese ? "Chinese" : "English");
}

namespace {

bool HoldsLetters(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c >= 0x80 || std::isalpha(c);
    });
}

// What is left of `text` once the table's texts of `language` and the challenge labels'
// "C-" are taken out: numbers, times and signs only, unless a word came from elsewhere.
std::string Leftover(std::string text, Language language) {
    std::vector<std::string> words;
    for (const TextEntry& e : Texts::Table(language)) words.emplace_back(e.Text);
    std::sort(words.begin(), words.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const std::string& w : words)
        for (size_t at; !w.empty() && (at = text.find(w)) != std::string::npos;)
            text.erase(at, w.size());
    for (size_t at = 0; (at = text.find("C-", at)) != std::string::npos;)
        if (at + 2 < text.size() && std::isdigit(static_cast<unsigned char>(text[at + 2])))
            text.erase(at, 2);
        else
            ++at;
    return text;
}

TEST(TextTable, LeftoverKeepsOnlyWhatNoTableSpells) {
    struct Case {
        const char* text;
        Language language;
        bool clean;
    } cases[] = {
        {"Level: 1-5\nBest:01:20  Wins:3", Language::English, true},
        {"Level C-12", Language::English, true},
        {"关卡 C-12", Language::Chinese, true},
        {"(12)", Language::Chinese, true},
        {"Level 1-1", Language::Chinese, false},  // an English word on a Chinese screen
        {"关卡 1-1", Language::English, false},
        {"Score: 10", Language::English, false},  // a word of no table
    };
    for (const Case& c : cases)
        EXPECT_EQ(!HoldsLetters(Leftover(c.text, c.language)), c.clean) << c.text;
}

class ShownTextsTest : public ShellFixture, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        StartScript::Launch.houseService = true;
        StartScript::Launch.language =
            GetParam() == Language::Chinese ? StartNames::kChineseSimplified : StartNames::kEnglish;
        Engine::RegisterScene(kQuickStart, [](Engine& e) {
            BuildStartScene(e);
            auto* s = e.Find(StartNames::kStartObject)->GetComponent<StartScript>();
            s->HouseOptions.initMilliseconds = 0;
            s->HouseOptions.minLoadMilliseconds = s->HouseOptions.maxLoadMilliseconds = 0;
            s->HouseOptions.failPercent = 0;
            s->HouseOptions.interstitialGapSeconds = 0;  // a card at every chance
        });
    }

    void Settle() {
        for (int i = 0; i < 4; ++i) {
            if (HouseAds* h = start ? start->House() : nullptr) {
                ASSERT_TRUE(h->WaitIdle());
            }
            driver.Step();
        }
    }

    // Every text of the scene, shown or waiting to show, and every picture.
    void CheckScene(const std::string& where) {
        const Language language = GetParam();
        int pictures = 0;
        for (GameObject* o : engine().Objects()) {
            std::vector<std::string> texts;
            if (auto* t = o->GetComponent<UIText>()) texts.push_back(t->text);
            if (auto* m = o->GetComponent<TextMesh>()) texts.push_back(m->text);
            for (const std::string& t : texts)
                EXPECT_FALSE(HoldsLetters(Leftover(t, language)))
                    << where << ": \"" << t << "\" on " << o->name;
            std::shared_ptr<const SpriteResource> sprite;
            if (auto* i = o->GetComponent<UIImage>()) sprite = i->sprite;
            if (auto* r = o->GetComponent<SpriteRenderer>()) sprite = r->sprite;
            if (!sprite) continue;
            ++pictures;
            const std::string& path = sprite->path;
            const bool chinese = path.size() > 3 && path.compare(path.size() - 3, 3, "_zh") == 0;
            if (language == Language::English)
                EXPECT_FALSE(chinese) << where << ": " << path << " on " << o->name;
            else
                EXPECT_FALSE(!chinese && Resources::Exists(path + StartNames::kChineseVariant))
                    << where << ": " << path << " on " << o->name << " has a Chinese version";
        }
        EXPECT_GT(pictures, 0) << where;
    }
};

TEST_P(ShownTextsTest, EveryScreenSpeaksOnlyTheLanguageInForce) {
    // Records, so that best times and win counts show wherever a screen shows them.
    driver.engine().Store().SetFloat(StoreKeys::RecordTime(0, 0), 80);
    driver.engine().Store().SetInt(StoreKeys::RecordCount(0, 0), 3);
    driver.engine().Store().SetFloat(StoreKeys::RecordTimeC(0), 95);
    driver.engine().Store().SetInt(StoreKeys::RecordCountC(0), 2);
    driver.engine().Store().SetInt(StoreKeys::RecordRunMaxC(), 1);

    ASSERT_TRUE(driver.Load(kQuickStart));
    start = engine().Find(StartNames::kStartObject)->GetComponent<StartScript>();
    EXPECT_EQ(StartScript::LangZhFlag, GetParam() == Language::Chinese);
    CheckScene("start");
    driver.backend().frameSeconds = 0.5f;
    driver.Step(3);
    ASSERT_EQ(engine().ActiveScene(), StartNames::kMenuScene);
    driver.backend().frameSeconds = 1 / 60.0f;
    Settle();
    CheckScene("menu");  // its three views and the banner are all in the scene

    engine().LoadScene(PlayPaths::kLevel);
    driver.Step(3);
    CheckScene("level select");
    engine().LoadScene("LevelChallenge");
    driver.Step(3);
    CheckScene("challenge grid");

    // A level: the interstitial card over its start, the banner of its name, the end panel.
    engine().LoadScene(PlayPaths::kLevel);
    driver.Step(3);
    LevelScript* level = nullptr;
    for (GameObject* o : engine().Objects())
        if (auto* l = o->GetComponent<LevelScript>()) level = l;
    ASSERT_TRUE(level);
    level->OnButtoReshuffle();
    driver.Step(3);
    ASSERT_EQ(engine().ActiveScene(), PlayPaths::kMainGame);
    if (HouseAds* house = start->House(); house && !house->InterstitialView() &&
                                          StartScript::interstitialAd &&
                                          StartScript::interstitialAd->IsLoaded())
        StartScript::interstitialAd->Show();
    driver.Step();
    ASSERT_TRUE(start->House() && start->House()->InterstitialView());
    CheckScene("interstitial");
    start->House()->CloseInterstitial();
    driver.Step(2);

    auto* play = engine().Find(PlayPaths::kPlayScript)->GetComponent<PlayScript>();
    driver.Tap({270, 480});
    ASSERT_TRUE(driver.StepUntil([&] { return play->RunStep == 1103; }, 60 * 8));
    driver.Step(2);
    CheckScene("level banner");
    ASSERT_TRUE(driver.StepUntil([&] { return play->StartRunFlag; }, 60 * 8));
    driver.Step(60);
    MakeCube::FinalFlag = true;
    driver.Step(3);
    Settle();
    CheckScene("end panel");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ShownTextsTest,
                         ::testing::Values(Language::English, Language::Chinese),
                         [](const ::testing::TestParamInfo<Language>& i) {
                             return i.param == Language::Chinese ? "Chinese" : "English";
                         });

}  // namespace
}  // namespace tessera
