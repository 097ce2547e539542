/*
 * Drives the engine through a headless driver and checks frame order, object lifetime, messages,
 * scene loads, lookup and transforms, then maths, random numbers, ray picking, mouse-as-touch
 * input and log capture. The engine tests share a fixture that owns the driver and a trace; Tracer
 * behaviours reach that trace through a global pointer, so the order of calls across objects ends
 * up in one list. The physics tests build on the same fixture, while the maths, random, input and
 * log tests need no engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/backends/headless/HeadlessDriver.h"

namespace tessera {
namespace {

// Points at the running test's trace between SetUp and TearDown and is null otherwise, when notes
// are dropped.
std::vector<std::string>* gTrace = nullptr;

class Tracer : public Behaviour {
public:
    explicit Tracer(std::string tag) : tag_(std::move(tag)) {
        // Registered in the constructor, so the handlers answer messages before any frame has run.
        OnMessage("Ping", [this](int v) { Note("Ping " + std::to_string(v)); });
        OnMessage("Name", [this](const std::string& s) { Note("Name " + s); });
    }
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnGUI() override { Note("OnGUI"); }

private:
    void Note(const std::string& what) {
        if (gTrace) gTrace->push_back(tag_ + ":" + what);
    }
    std::string tag_;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { gTrace = &trace; }
    // The trace is declared after the driver and so is destroyed before it. Clearing the pointer
    // here keeps a Tracer still alive in the engine from writing to a dead vector.
    void TearDown() override { gTrace = nullptr; }
    HeadlessDriver driver;
    // Bound to the driver's own engine, so it must stay declared after the driver.
    Engine& engine = driver.engine();
    std::vector<std::string> trace;
};

TEST_F(EngineTest, FrameRunsItsPhasesInTheWrittenOrder) {
    std::vector<FramePhase> phases;
    engine.phaseHook = [&](FramePhase p) { phases.push_back(p); };
    engine.RunFrame();
    // Other tests here lean on two places in this order: FixedStep comes before SceneStart, and
    // SceneLoad comes last.
    EXPECT_EQ(phases, (std::vector<FramePhase>{
                          FramePhase::Input, FramePhase::FixedStep, FramePhase::SceneStart,
                          FramePhase::Update, FramePhase::LateUpdate, FramePhase::Destroy,
                          FramePhase::Gui, FramePhase::Render, FramePhase::SceneLoad}));
}

TEST_F(EngineTest, BehaviourEntryPointsRunAwakeStartThenTheFrameHooks) {
    driver.backend().frameSeconds = 0.02f;  // exactly one fixed step a frame
    engine.CreateObject("A")->AddComponent<Tracer>("A");
    engine.RunFrames(2);
    // The first frame has no FixedUpdate although its time covers one step: the fixed phase runs
    // before SceneStart, when A has not started yet. From the second frame on it leads the frame.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"A:Awake", "A:Start", "A:Update", "A:LateUpdate", "A:OnGUI",
                                        "A:FixedUpdate", "A:Update", "A:LateUpdate", "A:OnGUI"}));
}

TEST_F(EngineTest, InactiveObjectsAndDisabledBehavioursDoNotRun) {
    GameObject* parent = engine.CreateObject("P");
    engine.CreateObject("C", parent)->AddComponent<Tracer>("C");
    auto& off = engine.CreateObject("D")->AddComponent<Tracer>("D");
    // Two separate reasons not to run: D is disabled on an active object, while C is enabled under
    // a parent that is switched off.
    off.enabled = false;
    parent->SetActive(false);
    // Drops what was noted while the objects were built, so the empty trace speaks for the frame
    // alone.
    trace.clear();
    engine.RunFrame();
    EXPECT_TRUE(trace.empty());
}

TEST_F(EngineTest, DelayedDestroyEmptiesHandlesWhenItComesDue) {
    GameObject* parent = engine.CreateObject("Parent");
    GameObject* child = engine.CreateObject("Child", parent);
    // Handles rather than raw pointers, because they can still be asked once their objects are
    // gone.
    Ref p(parent), c(child);
    engine.Destroy(parent, 0.5f);
    driver.Step(29);  // 29/60 s: not yet
    EXPECT_TRUE(p);
    EXPECT_TRUE(c);
    // Now 31/60 s, about 0.517. Two steps instead of one keep the check off the exact 0.5 s mark,
    // where rounding in the summed frame times could decide it.
    driver.Step(2);
    EXPECT_FALSE(p);
    EXPECT_FALSE(c) << "children go with their parent";
    EXPECT_EQ(engine.Find("Child"), nullptr);
}

TEST_F(EngineTest, ImmediateDestroyTakesEffectAtTheDestroyPhase) {
    Ref r(engine.CreateObject("Gone"));
    engine.Destroy(r.Get());
    EXPECT_TRUE(r) << "still there until the destroy phase";
    engine.RunFrame();
    EXPECT_FALSE(r);
}

TEST_F(EngineTest, ByNameMessagesReachEveryHandlerAndNeedNoReceiver) {
    GameObject* obj = engine.CreateObject("Receiver");
    obj->AddComponent<Tracer>("1");
    obj->AddComponent<Tracer>("2");
    trace.clear();
    // The result tells whether a handler took the message. A missing handler and a missing object
    // both give false, without an error, and handlers run in the order their components were
    // added.
    EXPECT_TRUE(engine.SendMessage("Receiver", "Ping", 7));
    EXPECT_TRUE(engine.SendMessage(obj, "Name", std::string("MJ:0:1:2:3")));
    EXPECT_FALSE(engine.SendMessage(obj, "Nobody"));
    EXPECT_FALSE(engine.SendMessage("Missing", "Ping", 1));
    EXPECT_EQ(trace, (std::vector<std::string>{"1:Ping 7", "2:Ping 7", "1:Name MJ:0:1:2:3",
                                               "2:Name MJ:0:1:2:3"}));
}

TEST_F(EngineTest, SceneLoadKeepsOnlySurvivingObjectsAndHappensAtFrameEnd) {
    Engine::RegisterScene("TestA", [](Engine& e) { e.CreateObject("InA"); });
    Engine::RegisterScene("TestB",
                          [](Engine& e) { e.CreateObject("InB")->AddComponent<Tracer>("B"); });
    ASSERT_TRUE(driver.Load("TestA"));
    GameObject* keeper = engine.CreateObject("Keeper");
    engine.CreateObject("KeeperChild", keeper);
    // Only the parent is marked; the child has to survive through it.
    engine.DontDestroyOnLoad(keeper);
    engine.LoadScene("TestB");
    EXPECT_NE(engine.Find("InA"), nullptr) << "the load waits for the end of the frame";
    engine.RunFrame();
    EXPECT_EQ(engine.ActiveScene(), "TestB");
    EXPECT_EQ(engine.Find("InA"), nullptr);
    EXPECT_NE(engine.Find("/Keeper/KeeperChild"), nullptr);
    EXPECT_NE(engine.Find("InB"), nullptr);
    // Start is absent because the load is the frame's last phase; it has to wait for the next
    // frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"B:Awake"}));
}

TEST_F(EngineTest, FindsObjectsByNamePathAndTag) {
    GameObject* panel = engine.CreateObject("MenuPanel");
    GameObject* canvas = engine.CreateObject("Canvas", panel);
    GameObject* inner = engine.CreateObject("MenuPanel", canvas);
    GameObject* text = engine.CreateObject("LevelText", inner);
    GameObject* top = engine.CreateObject("Canvas");
    GameObject* title = engine.CreateObject("TitleImage", top);
    title->tag = "Player";
    // Both MenuPanel and Canvas occur twice in this tree. "Canvas/TitleImage" must therefore look
    // past the Canvas inside the panel, which has no such child, and a leading slash admits root
    // objects only.
    struct Case {
        const char* query;
        GameObject* want;
    } cases[] = {
        {"MenuPanel/Canvas/MenuPanel/LevelText", text},
        {"/Canvas/TitleImage", title},
        {"Canvas/TitleImage", title},
        {"/Canvas/MenuPanel", nullptr},  // that Canvas is not a root
        {"LevelText", text},
        {"Nothing/Here", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(engine.Find(c.query), c.want) << c.query;
    EXPECT_EQ(engine.FindWithTag("Player"), title);
}

TEST_F(EngineTest, TransformsComposeThroughParents) {
    GameObject* root = engine.CreateObject("Root");
    root->localPosition = {1, 2, 3};
    root->localRotation = Quat::Euler(0, 90, 0);
    GameObject* child = engine.CreateObject("Child", root);
    child->localPosition = {0, 0, 1};
    // The child's offset (0, 0, 1) turns into (1, 0, 0), and the root's position (1, 2, 3) brings
    // it to (2, 2, 3).
    Vec3 p = child->Position();
    EXPECT_NEAR(p.x, 2, 1e-5);  // +Z turned 90° about Y points to +X in a left-handed frame
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 3, 1e-5);
    // Sets a world position, so the parent's transform has to be undone: (5, 5, 5) less (1, 2, 3)
    // is (4, 3, 2), which turned back by 90° gives a local (-2, 3, 4).
    child->SetPosition({5, 5, 5});
    EXPECT_NEAR(child->Position().x, 5, 1e-4);
    EXPECT_NEAR(child->Position().z, 5, 1e-4);
}

TEST(MathTest, EulerAnglesApplyZThenXThenYAndRoundTrip) {
    Quat q = Quat::Euler(270, 0, 90);
    // The rightmost factor acts first. (1, 0, 0) goes to (0, 1, 0) by Z and to (0, 0, -1) by X;
    // with X first it would end at (0, 1, 0), so this vector tells the orders apart.
    Quat manual = Quat::AngleAxis(0, Vec3::Up()) * Quat::AngleAxis(270, Vec3::Right()) *
                  Quat::AngleAxis(90, Vec3::Forward());
    Vec3 v = q * Vec3{1, 0, 0}, w = manual * Vec3{1, 0, 0};
    EXPECT_NEAR(v.x, w.x, 1e-5);
    EXPECT_NEAR(v.y, w.y, 1e-5);
    EXPECT_NEAR(v.z, w.z, 1e-5);
    const Vec3 angles[] = {{270, 0, 90}, {0, 180, 0}, {180, 270, 0}, {90, 0, 270}, {30, 40, 50}};
    for (Vec3 e : angles) {
        // Rotations are compared, not angles: with X at 90 or 270 many triples describe the same
        // rotation, and the one that comes back may differ from the one put in.
        Quat a = Quat::Euler(e);
        Quat b = Quat::Euler(a.EulerAngles());
        EXPECT_LT(AngleBetween(a, b), 0.01f) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(RandomTest, RangeIsHalfOpenAndAnEmptyRangeGivesLow) {
    Random r(42);
    for (int i = 0; i < 1000; ++i) {
        int v = r.Range(0, 34);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 34);
    }
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    Random a(7), b(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

class PhysicsTest : public EngineTest {
protected:
    GameObject* Box(const char* name, Vec3 pos) {
        GameObject* o = engine.CreateObject(name);
        o->localPosition = pos;
        o->AddComponent<BoxCollider>().size = {0.76f, 0.76f, 0.76f};
        return o;
    }
};

TEST_F(PhysicsTest, ARayPicksTheNearerOfTwoBoxesAndMissesBesideThem) {
    // The far box is made first, so that creation order cannot pass for nearness.
    Box("Far", {0, 0, 5});
    Box("Near", {0, 0, 2});
    Ray ray{{0, 0, -10}, {0, 0, 1}};
    auto hit = Physics::Raycast(engine, ray, 200);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name, "Near");
    // The near face lies half a side before the centre, at 2 - 0.38 = 1.62, and the ray starts at
    // -10.
    EXPECT_NEAR(hit->distance, 11.62f, 1e-3);
    EXPECT_EQ(Physics::RaycastAll(engine, ray, 200).size(), 2u);
    EXPECT_FALSE(Physics::Raycast(engine, {{0.5f, 0, -10}, {0, 0, 1}}, 200)) << "beside them";
    EXPECT_FALSE(Physics::Raycast(engine, ray, 5)) << "beyond the ray's length";
    // The sphere's lowest point is at y 0.3, below the box top at 0.38; the far box starts at z
    // 4.62, out of reach.
    EXPECT_EQ(Physics::OverlapSphere(engine, {0, 0.6f, 2}, 0.3f).size(), 1u);
    // The line that missed at x 0.5 hits both boxes once it is 0.2 thick, since 0.5 - 0.2 = 0.3 is
    // inside 0.38.
    EXPECT_EQ(Physics::SphereCastAll(engine, {{0.5f, 0, -10}, {0, 0, 1}}, 0.2f, 200).size(), 2u);
}

TEST_F(PhysicsTest, CameraRayThroughTheScreenCentrePicksWhatItLooksAt) {
    GameObject* cam = engine.CreateObject("Main Camera");
    cam->AddComponent<Camera>();
    cam->localPosition = {0, 0, -10};
    Box("Cube", {0, 0, 0});
    Vec2 screen = engine.ScreenSize();
    Ray ray = cam->GetComponent<Camera>()->ScreenPointToRay(screen * 0.5f, screen);
    auto hit = Physics::Raycast(engine, ray, 200);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name, "Cube");
    Vec3 sp = cam->GetComponent<Camera>()->WorldToScreenPoint({0, 0, 0}, screen);
    EXPECT_NEAR(sp.x, screen.x / 2, 1e-3);
    EXPECT_NEAR(sp.y, screen.y / 2, 1e-3);
}

TEST(InputTest, AHeldLeftButtonIsReportedAsOneTouchWithoutATouchScreen) {
    InputState in;
    in.mousePosition = {100, 200};
    in.mouseDown[0] = in.mouseHeld[0] = true;
    // The flag passed in these four frames is true where the button was held in the frame before.
    MapMouseAsTouch(in, false);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    in.BeginFrame();
    // Only what is new in this frame is set; mouseHeld carries over from the first frame, which
    // makes this a move and not a new touch.
    in.mouseDelta = {10, 0};
    in.mousePosition = {110, 200};
    MapMouseAsTouch(in, true);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 10 * kMouseXAxisPerPixel);
    in.BeginFrame();
    in.mouseHeld[0] = false;
    in.mouseUp[0] = true;
    MapMouseAsTouch(in, true);
    // The touch is still reported in the frame of the release and is gone in the next.
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    in.BeginFrame();
    MapMouseAsTouch(in, false);
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(LogTest, CaptureSeesLinesWrittenWhileItLives) {
    LogCapture cap;
    // The parts are joined with nothing between them; the space comes from the first string.
    Log::Line("Amount204 ", 138);
    EXPECT_TRUE(cap.Contains("Amount204 138"));
}

}  // namespace
}  // namespace tessera
