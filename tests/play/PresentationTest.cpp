// The play scene's presentation components on the headless backend: the level banner's path and
// its restart, the floating texts, the final effects and the one fire helper. A tiny scene holds
// one object per component; time runs in fixed 1/60 s frames. One picture on the sdl_gl backend
// checks that the fire's sorting order decides what covers it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "assets/Assets.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/backends/headless/HeadlessDriver.h"
#include "play/FinalProc.h"
#include "play/PlayBottonScript.h"
#include "play/PlayHintLevelMess.h"
#include "play/PlayNames.h"
#include "play/PlayScenePaths.h"
#include "play/SpecialEffectsScript.h"
#include "play/TextProc.h"

#if TESSERA_HAS_WINDOW
#include "platform/Camera.h"
#include "platform/backends/sdl_gl/SdlGlBackend.h"
#endif

namespace tessera {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr const char* kFirePath = PlayPaths::kFireEffect;

int Frames(float seconds) {
    return static_cast<int>(std::lround(seconds * kFramesPerSecond));
}

// A template that makes a 3D text, standing in for the scene's new-record and game-over texts.
std::shared_ptr<Resource> TextTemplate(const std::string& path, const std::string& text) {
    auto prefab = std::make_shared<PrefabResource>();
    prefab->path = path;
    // The text is captured by copy because the builder runs when the template is instantiated,
    // after this function has returned.
    prefab->build = [text](GameObject& obj) { obj.AddComponent<TextMesh>().text = text; };
    return prefab;
}

// These statics belong to no engine and can outlive a test. A raised StartFlag would restart the
// next test's banner, and a leftover Instance would make its fire helper report a second one.
void ResetStatics() {
    PlayHintLevelMess::StartFlag = false;
    PlayHintLevelMess::String.clear();
    SpecialEffectsScript::Instance = nullptr;
}

// Copies both arguments first, so each is evaluated once. A braced vector needs parentheses around
// it at the call, because the preprocessor splits arguments at the commas inside braces.
#define EXPECT_VEC3_NEAR(a, b, tol)    \
    do {                               \
        const Vec3 va = (a), vb = (b); \
        EXPECT_NEAR(va.x, vb.x, tol);  \
        EXPECT_NEAR(va.y, vb.y, tol);  \
        EXPECT_NEAR(va.z, vb.z, tol);  \
    } while (0)

// Gives each test its own engine and scene. The component pointers are filled by Build and are
// good only while their objects live, so tests that wait for an object to go hold a Ref instead.
class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStatics();
        Resources::Clear();
        Resources::SetAssetDirectory(TESSERA_ASSET_DIR);
        RegisterAssets();
        // The callback goes through the virtual Build, so a derived fixture can swap the scene and
        // keep this SetUp. It holds this, so the scene must not be loaded once the fixture is
        // gone.
        Engine::RegisterScene("PresentationTest", [this](Engine& e) { Build(e); });
        ASSERT_TRUE(driver.Load("PresentationTest"));
        driver.Step();  // scene start
    }
    // Leaves the registry empty, so a later suite has to register the assets itself, as
    // PlayFixture does when its particle is missing.
    void TearDown() override {
        ResetStatics();
        Resources::Clear();
    }

    // The level text and the banner sit on one object, which BannerText finds by name. The button
    // script is not kept in a member, since its test reaches it by message.
    virtual void Build(Engine& e) {
        GameObject* mess = e.CreateObject(kLevelMessObject);
        mess->AddComponent<TextMesh>();
        banner = &mess->AddComponent<PlayHintLevelMess>();
        texts = &e.CreateObject("Texts")->AddComponent<TextProc>();
        texts->NewRecordObj = TextTemplate("Test/NewRecord", "New Record!");
        texts->GemaOverObj = TextTemplate("Test/GameOver", "Game Over");
        finalFx = &e.CreateObject("Final")->AddComponent<FinalProc>();
        effects = &e.CreateObject("Effects")->AddComponent<SpecialEffectsScript>();
        effects->fireEffect = Resources::Load(kFirePath);
        e.CreateObject("Buttons")->AddComponent<PlayBottonScript>();
    }

    void RunSeconds(float seconds) { driver.Step(Frames(seconds)); }
    float BannerY() const { return banner->gameObject().Position().y; }
    const std::string& BannerText() const {
        return engine.Find(kLevelMessObject)->GetComponent<TextMesh>()->text;
    }
    // The text is set before the flag and both before the step, so the restart picks up the new
    // text. Times in the tests count from the end of that one frame.
    void StartBanner(const std::string& text) {
        PlayHintLevelMess::String = text;
        PlayHintLevelMess::StartFlag = true;
        driver.Step();  // the restart acts in the frame it is seen
    }

    HeadlessDriver driver;
    // Bound to the engine inside driver, so driver has to be declared first: members are
    // initialised in order of declaration.
    Engine& engine = driver.engine();
    PlayHintLevelMess* banner = nullptr;
    TextProc* texts = nullptr;
    FinalProc* finalFx = nullptr;
    SpecialEffectsScript* effects = nullptr;
};

// ---- level banner ----

TEST_F(PresentationTest, TheBannerDropsFiveUnitsRestsRisesBackAndStaysWhereItStarted) {
    StartBanner("Level C-12");
    EXPECT_FALSE(PlayHintLevelMess::StartFlag);
    EXPECT_EQ(BannerText(), "Level C-12");
    EXPECT_EQ(banner->gameObject().Position(), PlayHintLevelMess::kTopPosition);

    // Seconds after the restart: 4.5 units a second down, at rest from about 1.1 s to 1.75 s,
    // then 7 a second up (within a frame of the turn), back at the top by about 2.5 s.
    struct Case {
        // Times must rise, as the loop runs only the difference to the previous case. From -92 at
        // 4.5 a second, 0.5 s gives -94.25, and the 5 units to -97 take 1.11 s. Rising at 7 a
        // second from 1.75 s gives -97 + 3.5 = -93.5 at 2.25 s; a frame is worth 0.117 units
        // there, hence the wide tolerance.
        float at;
        float y;
        float tolerance;
    } cases[] = {{0.5f, -94.25f, 1e-3f}, {1.0f, -96.5f, 1e-3f},  {1.2f, -97, 1e-4f},
                 {1.7f, -97, 1e-4f},     {2.25f, -93.5f, 0.15f}, {2.6f, -92, 1e-4f},
                 {6.0f, -92, 1e-4f}};
    float now = 0;
    for (const Case& c : cases) {
        RunSeconds(c.at - now);
        now = c.at;
        EXPECT_NEAR(BannerY(), c.y, c.tolerance) << "at " << c.at << " s";
        EXPECT_FLOAT_EQ(banner->gameObject().Position().x, -100);
        EXPECT_FLOAT_EQ(banner->gameObject().Position().z, 210);
    }
    EXPECT_EQ(banner->RunStep, 1003);
}

TEST_F(PresentationTest, TheFlagRestartsARisingBannerFromTheTopWithTheNewText) {
    StartBanner("Level 1-5");
    RunSeconds(2.0f);
    ASSERT_EQ(banner->RunStep, 1002);
    ASSERT_GT(BannerY(), -97.0f);
    ASSERT_LT(BannerY(), -92.0f);

    StartBanner("Level C-12");
    EXPECT_EQ(BannerText(), "Level C-12");
    EXPECT_EQ(banner->gameObject().Position(), PlayHintLevelMess::kTopPosition);
    RunSeconds(0.5f);
    EXPECT_NEAR(BannerY(), -94.25f, 1e-3f);
}

TEST_F(PresentationTest, AFlagRaisedEveryFrameHoldsTheBannerAtTheTopAndItRunsFromTheLastOne) {
    // StartBanner runs one frame, so the flag is raised in 30 frames in a row. None of that time
    // counts: 1 s after the last one the banner is at -92 - 4.5 = -96.5.
    for (int i = 0; i < Frames(0.5f); ++i) StartBanner("Level 2-120");
    EXPECT_EQ(banner->gameObject().Position(), PlayHintLevelMess::kTopPosition);
    RunSeconds(1.0f);
    EXPECT_NEAR(BannerY(), -96.5f, 1e-3f);
    RunSeconds(0.7f);
    EXPECT_FLOAT_EQ(BannerY(), -97);
}

// ---- new-record text ----

TEST_F(PresentationTest, ANewRecordTextRestsThreeSecondsThenSinksTenASecondUntilItGoesAt5_5s) {
    LogCapture log;
    engine.SendMessage("Texts", kOpCreateNewRecord, std::string("ignored"));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Create new record text!\n"});
    // The Ref turns false once its object is destroyed, so the removal can be checked below
    // without touching a dead pointer.
    Ref text = texts->childNewRecordObj;
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetComponent<TextMesh>()->text, "New Record!");
    // The all-zero rotation is taken as none, so "its own y" is the world's.
    EXPECT_EQ(text->Rotation(), Quat::Identity());

    const Vec3 start{0, 0, -8};
    struct Case {
        // Three seconds of rest and then 10 units a second give -(4 - 3) * 10 = -10 at 4 s and
        // -24.5 at 5.45 s. A frame is worth 0.17 units, so the tolerance of 0.2 forgives one.
        float at;
        float y;
        const char* line;  // the line logged in that frame, "" for none
    } cases[] = {{0.5f, 0, "p1!\n"}, {0.99f, 0, "p1!\n"},  {2.0f, 0, ""},
                 {2.95f, 0, ""},     {4.0f, -10, "p2!\n"}, {5.45f, -24.5f, "p2!\n"}};
    float now = 0;
    for (const Case& c : cases) {
        // Stops one frame short so that, after the clear, the log holds only what the frame at
        // c.at wrote. For 0.5 s that is 29 frames and then 1.
        RunSeconds(c.at - now - 1.0f / kFramesPerSecond);
        now = c.at;
        log.Clear();
        driver.Step();
        ASSERT_TRUE(text) << "at " << c.at << " s";
        EXPECT_VEC3_NEAR(text->Position(), (Vec3{start.x, c.y, start.z}), 0.2f);
        std::vector<std::string> expected;
        if (*c.line) expected.push_back(c.line);
        EXPECT_EQ(log.Lines(), expected) << "at " << c.at << " s";
    }
    log.Clear();
    RunSeconds(0.1f);
    EXPECT_FALSE(text);
    EXPECT_TRUE(log.Contains("p3!\n"));

    // The age is not reset: a second text in the same scene is past 5.5 s on its first frame.
    engine.SendMessage("Texts", kOpCreateNewRecord, std::string());
    ASSERT_TRUE(texts->childNewRecordObj);
    driver.Step();
    EXPECT_FALSE(texts->childNewRecordObj);
}

// ---- game-over text ----

TEST_F(PresentationTest, AGameOverTextAtOrBelowItsEndIsPlacedThereAndOneAboveMovesByItsSpeed) {
    // The end is {0, 0, -8}. A text not above that height is put there in one frame, whatever its
    // speed; one above it moves by speed / 60 a frame. From 1 at -10 a second, 3 frames give 0.5,
    // and 8 would give -0.33, so the text is put at the end instead.
    struct Case {
        const char* name;
        Vec3 start;
        Vec2 speed;
        int frames;
        Vec3 expected;
    } cases[] = {
        {"at the end height", {0, 0, -8}, {10, 10}, 1, {0, 0, -8}},
        {"below it, elsewhere", {5, -3, -2}, {10, 10}, 1, {0, 0, -8}},
        {"above it, falling", {0, 1, -8}, {0, -10}, 3, {0, 0.5f, -8}},
        {"above it, fallen past", {0, 1, -8}, {0, -10}, 8, {0, 0, -8}},
        {"above it, drifting", {0, 1, -8}, {6, -6}, 5, {0.5f, 0.5f, -8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        texts->GemaOverObjStartPosition = c.start;
        texts->GemaOverObjSpeed = c.speed;
        LogCapture log;
        texts->CreateGameOver("");
        EXPECT_TRUE(log.Contains("Create game over!\n"));
        Ref text = texts->childGemaOverObj;
        ASSERT_TRUE(text);
        EXPECT_EQ(text->Position(), c.start);
        driver.Step(c.frames);
        EXPECT_VEC3_NEAR(text->Position(), c.expected, 1e-4f);
        engine.SendMessage("Texts", kOpDestroyGameOver, std::string());
        driver.Step();
        EXPECT_FALSE(text);
    }
    LogCapture log;
    texts->DestroyGameOver("");  // with none: nothing
    driver.Step();
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PresentationTest, ATextWithoutATemplateIsReportedAndNothingMoves) {
    texts->GemaOverObj = nullptr;
    LogCapture log;
    texts->CreateGameOver("");
    EXPECT_FALSE(texts->childGemaOverObj);
    EXPECT_TRUE(log.Contains("game-over"));
    driver.Step();
}

// ---- final effects and the fire ----

TEST_F(PresentationTest, TheFinalGameOverPictureIsHalfSeeThroughAndFallsToTheBoardsHeight) {
    engine.SendMessage("Final", kOpCreateGameOver, std::string());
    Ref text = finalFx->resobj[0];
    ASSERT_TRUE(text);
    auto* sprite = text->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(sprite) << "\"" << kGameOverTextPath << "\" must make something visible";
    ASSERT_TRUE(sprite->sprite);
    EXPECT_EQ(sprite->sprite->path, kGameOverTextPath);
    EXPECT_EQ(sprite->color, (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(text->Position(), FinalProc::kGameOverStart);
    EXPECT_TRUE(finalFx->StartGameOverAni);

    RunSeconds(0.3f);
    EXPECT_VEC3_NEAR(text->Position(), (Vec3{0, 4, -4.9f}), 1e-3f);
    RunSeconds(0.5f);
    EXPECT_EQ(text->Position(), (Vec3{0, 0, -4.9f}));
    RunSeconds(1.0f);
    EXPECT_EQ(text->Position(), (Vec3{0, 0, -4.9f}));
}

TEST_F(PresentationTest, TheFinalTimeShowsTheFireInItsLayerForItsStartLifetimeThenRemovesIt) {
    // FinalProc gets its fire through SpecialEffectsScript::Instance, here the helper made in
    // Build, so the fire appears although finalFx holds no template for it.
    finalFx->CreateFinalTime("");
    GameObject* fire = engine.Find("Fire");
    ASSERT_TRUE(fire);
    // Taken while the fire exists. The raw pointers fire and ps go stale with it, so the lifetime
    // is copied below too.
    Ref fireRef(fire);
    auto* ps = fire->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps) << "\"" << kFirePath << "\" must make a particle effect";
    EXPECT_EQ(fire->Position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(fire->Rotation(), Quat::Identity());
    EXPECT_EQ(ps->sortingLayerName, kFireSortingLayer);
    EXPECT_EQ(ps->sortingOrder, -50);
    const float lifetime = ps->startLifetime;
    EXPECT_GT(lifetime, 0.5f);
    EXPECT_EQ(finalFx->quatAng, Quat::Euler(-90, 180, 0));

    // The two waits end 0.1 s before and 0.1 s after the lifetime, so they bracket the removal.
    RunSeconds(lifetime - 0.1f);
    EXPECT_TRUE(fireRef);
    RunSeconds(0.2f);
    EXPECT_FALSE(fireRef);
}

TEST_F(PresentationTest, ASecondFireHelperReportsTheErrorAndTakesOverAndAGoneOneLeavesNone) {
    ASSERT_EQ(SpecialEffectsScript::Instance, effects);
    LogCapture log;
    auto& second = engine.CreateObject("Effects2")->AddComponent<SpecialEffectsScript>();
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Multiple instances of SpecialEffectsHelper!"});
    EXPECT_EQ(SpecialEffectsScript::Instance, &second);

    // The first going must not empty the second's claim; the second going leaves none behind.
    engine.Destroy(&effects->gameObject());
    driver.Step();
    EXPECT_EQ(SpecialEffectsScript::Instance, &second);
    engine.Destroy(&second.gameObject());
    driver.Step();
    EXPECT_EQ(SpecialEffectsScript::Instance, nullptr);
    log.Clear();
    // With no helper left, the call has to make no fire and log one line instead of crashing.
    finalFx->CreateFinalTime("");
    EXPECT_EQ(engine.Find("Fire"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(PresentationTest, EveryOperationTheSceneMayBindHasAReceiverByItsName) {
    // The result tells whether a component took the message. kOpCreateGameOver goes to both
    // objects below, because TextProc and FinalProc each answer to it.
    EXPECT_TRUE(engine.SendMessage("Buttons", kOpBottonProc1));
    for (const char* op : {kOpCreateNewRecord, kOpCreateGameOver, kOpDestroyGameOver})
        EXPECT_TRUE(engine.SendMessage("Texts", op, std::string())) << op;
    for (const char* op : {kOpCreateGameOver, kOpCreateFinalTime})
        EXPECT_TRUE(engine.SendMessage("Final", op, std::string())) << op;
}

// ---- a banner without its text ----

class PresentationWithoutLevelMessTest : public PresentationTest {
protected:
    // Makes only the banner, so texts, finalFx and effects stay null, and BannerText has no object
    // to find.
    void Build(Engine& e) override {
        // The capture starts before the banner is created, so it also holds what the banner
        // reports as the scene starts.
        log = std::make_unique<LogCapture>();
        banner = &e.CreateObject("Banner")->AddComponent<PlayHintLevelMess>();
    }
    std::unique_ptr<LogCapture> log;
};

TEST_F(PresentationWithoutLevelMessTest, TheBannerReportsTheMissingTextAndStillMoves) {
    EXPECT_TRUE(log->Contains(kLevelMessObject));
    StartBanner("Level 1-1");
    RunSeconds(1.5f);
    EXPECT_FLOAT_EQ(BannerY(), -97);
}

#if TESSERA_HAS_WINDOW
// ---- drawing order ----

// A picture behind the fire, of the default sorting order: the fire's order -50 puts it under
// the picture, where order 0 would have drawn it on top (the farther first within one order).
TEST(PresentationDrawingTest, TheFireAtOrderMinus50IsCoveredByAPictureOfTheDefaultOrderBehindIt) {
    ResetStatics();
    Resources::Clear();
    Resources::SetAssetDirectory(TESSERA_ASSET_DIR);
    RegisterAssets();
    SdlGlOptions o;
    o.width = 120;
    o.height = 160;
    o.offscreen = true;
    o.fixedFrameSeconds = 1.0f / kFramesPerSecond;
    std::string error;
    auto backend = SdlGlBackend::Create(o, &error);
    ASSERT_TRUE(backend) << error;
    {
        // The inner block ends the engine before the resources are cleared and before the backend
        // it was built on goes.
        Engine engine(*backend);
        GameObject* cam = engine.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        // Seen from z = -5, the fire at 0 is 5 away and the picture at 2 is 7 away, so by distance
        // alone the fire would be drawn last, on top.
        cam->localPosition = {0, 0, -5};
        ASSERT_TRUE(engine.Instantiate(Resources::Load("Main/play_back01"), {0, 0, 2}, {}));
        auto& effects = engine.CreateObject("Effects")->AddComponent<SpecialEffectsScript>();
        effects.fireEffect = Resources::Load(kFirePath);

        auto centre = [&] {
            engine.RunFrames(3);
            std::vector<unsigned char> px;
            int w = 0, h = 0;
            EXPECT_TRUE(backend->ReadPicture(px, w, h));
            // Start of the centre pixel at 4 bytes a pixel: for 120 by 160 it is (80 * 120 + 60) *
            // 4 = 38640. The fourth byte is not compared.
            const size_t at =
                (static_cast<size_t>(h / 2) * static_cast<size_t>(w) + static_cast<size_t>(w / 2)) *
                4;
            return std::vector<int>{px[at], px[at + 1], px[at + 2]};
        };
        auto apart = [](const std::vector<int>& a, const std::vector<int>& b) {
            return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
        };
        // The picture has to be read before there is a fire; the same fire is then read under both
        // orders. It has run 6 frames by the last reading, 0.1 s, well inside the lifetime that
        // another test requires to be above 0.5 s.
        const std::vector<int> pictureAlone = centre();
        effects.Explosion({0, 0, 0});
        const std::vector<int> fireUnder = centre();
        engine.Find("Fire")->GetComponent<ParticleSystem>()->sortingOrder = 0;
        const std::vector<int> fireOver = centre();
        EXPECT_LE(apart(fireUnder, pictureAlone), 3);
        EXPECT_GT(apart(fireOver, pictureAlone), 30);
    }
    Resources::Clear();
    ResetStatics();
}
#endif

}  // namespace
}  // namespace tessera
