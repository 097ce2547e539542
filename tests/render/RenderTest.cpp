// The sdl_gl backend drawing offscreen (SDL's offscreen video driver, set by the test main):
// pictures of a small board and of the other renderers, read back and checked where things
// stand; canvas buttons pressed through SDL mouse events. Set TESSERA_RENDER_TEST_OUT to a
// folder to keep the pictures for looking at.
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/Assets.h"
#include "assets/CubeModels.h"
#include "board/BoardNames.h"
#include "levels/LevelSets.h"
#include "menus/MenuScript.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/backends/sdl_gl/GlRendererLocal.h"
#include "platform/backends/sdl_gl/GlShaders.h"
#include "platform/backends/sdl_gl/SdlGlBackend.h"
#include "scenes/LevelDemo.h"
#include "tests/render/TestMaterials.h"

namespace tessera {
namespace {

constexpr int kWidth = 270, kHeight = 480;
constexpr Color kBackground{0.1f, 0.1f, 0.12f, 1};

struct Rgb {
    float r = 0, g = 0, b = 0;
};

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAssetsAndTestMaterials();
        SdlGlOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.offscreen = true;
        o.fixedFrameSeconds = 1.0f / 60;
        std::string error;
        backend_ = SdlGlBackend::Create(o, &error);
        ASSERT_TRUE(backend_) << error;
        engine_ = std::make_unique<Engine>(*backend_);
        GameObject* cam = engine_->CreateObject("Main Camera");
        cam->tag = "MainCamera";
        camera_ = &cam->AddComponent<Camera>();
        camera_->backgroundColor = kBackground;
        cam->localPosition = {0, 0, -5};
    }
    void TearDown() override {
        engine_.reset();
        backend_.reset();
        Resources::Clear();
    }

    GameObject* Cube(Vec3 at, const std::string& slot0, const std::string& slot1) {
        GameObject* c = engine_->Instantiate(Resources::Load(BoardNames::ModelPath("CubeTriSa0")),
                                             at, Quat::Euler(270, 0, 0));
        auto* mr = c->GetComponent<MeshRenderer>();
        mr->sharedMaterials = {Resources::Load<MaterialResource>(slot0),
                               Resources::Load<MaterialResource>(slot1)};
        return c;
    }

    // Renders `frames` frames and reads the picture back (top row first).
    void Snap(const char* name, int frames = 1) {
        engine_->RunFrames(frames);
        ASSERT_TRUE(backend_->ReadPicture(pixels_, w_, h_));
        if (const char* dir = std::getenv("TESSERA_RENDER_TEST_OUT")) {
            std::string error;
            (void)backend_->SavePicture(std::string(dir) + "/" + name + ".png", &error);
        }
    }
    // Mean colour of a square around a screen point (pixels from the bottom left).
    Rgb At(Vec2 p, int radius = 3) const {
        Rgb sum;
        int n = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                int x = static_cast<int>(p.x) + dx, y = h_ - 1 - (static_cast<int>(p.y) + dy);
                if (x < 0 || y < 0 || x >= w_ || y >= h_) continue;
                const unsigned char* px = &pixels_[static_cast<size_t>((y * w_ + x) * 4)];
                sum.r += px[0] / 255.0f, sum.g += px[1] / 255.0f, sum.b += px[2] / 255.0f;
                ++n;
            }
        return {sum.r / static_cast<float>(n), sum.g / static_cast<float>(n),
                sum.b / static_cast<float>(n)};
    }
    Vec2 ScreenOf(Vec3 world) const {
        Vec3 s = camera_->WorldToScreenPoint(
            world, {static_cast<float>(kWidth), static_cast<float>(kHeight)});
        return {s.x, s.y};
    }
    static float Difference(Rgb a, Rgb b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }

    std::unique_ptr<SdlGlBackend> backend_;
    std::unique_ptr<Engine> engine_;
    Camera* camera_ = nullptr;
    std::vector<unsigned char> pixels_;
    int w_ = 0, h_ = 0;
};

TEST_F(RenderTest, EveryShaderBuildsAsDesktopAndAsEmbeddedGlsl) {
    int count = 0;
    const gl::ShaderPair* all = gl::AllShaders(&count);
    // The desktop context of the test machine also compiles GLSL ES 3.00, so both are checked.
    for (gl::Dialect d : {gl::Dialect::Core330, gl::Dialect::Es300})
        for (int i = 0; i < count; ++i) {
            std::string log;
            GLuint p = gl::BuildProgram(all[i].vertex, all[i].fragment, d, &log);
            EXPECT_NE(p, 0u) << all[i].name
                             << (d == gl::Dialect::Es300 ? " (ES 3.00): " : " (3.30): ") << log;
            if (p) glDeleteProgram(p);
        }
}

TEST_F(RenderTest, ASmallBoardShowsEachCubesFaceWhereTheCubeStandsAndTheSelectedLookDiffers) {
    Vec3 left{-0.9f, 0, 0}, right{0.9f, 0, 0}, middle{0, 1, 0};
    Cube(left, "Test/Red", "Test/Red");
    Cube(right, "Test/Blue", "Test/Blue");
    GameObject* face = Cube(middle, BoardNames::BlankMaterialPath(CubeLook::Normal),
                            BoardNames::FaceMaterialPath(CubeLook::Normal, 0, "mjpng_w1"));
    Snap("board_normal");

    Rgb red = At(ScreenOf(left)), blue = At(ScreenOf(right));
    EXPECT_GT(red.r, red.g + 0.25f);
    EXPECT_GT(red.r, red.b + 0.25f);
    EXPECT_GT(blue.b, blue.r + 0.25f);
    Rgb corner = At({4, 4});
    EXPECT_LT(Difference(corner, {kBackground.r, kBackground.g, kBackground.b}), 0.03f)
        << "nothing drawn there";
    // The face picture is ivory with a mark: bright, and not the background.
    Vec2 faceAt = ScreenOf(middle);
    Rgb normal = At(faceAt, 8);
    EXPECT_GT(normal.r + normal.g + normal.b, 1.5f);

    face->GetComponent<MeshRenderer>()->sharedMaterials = {
        Resources::Load<MaterialResource>(BoardNames::BlankMaterialPath(CubeLook::Selected)),
        Resources::Load<MaterialResource>(
            BoardNames::FaceMaterialPath(CubeLook::Selected, 0, "mjpng_w1"))};
    Snap("board_selected");
    Rgb selected = At(faceAt, 8);
    EXPECT_GT(Difference(normal, selected), 0.15f);
    EXPECT_GT(selected.r - selected.b, normal.r - normal.b) << "the selected look is warmer";
    // The other cubes keep their look.
    EXPECT_LT(Difference(red, At(ScreenOf(left))), 0.02f);
}

TEST_F(RenderTest, ASwitchedOffRendererOrAnInactiveObjectDrawsNothing) {
    GameObject* a = Cube({-0.9f, 0, 0}, "Test/Red", "Test/Red");
    GameObject* b = Cube({0.9f, 0, 0}, "Test/Red", "Test/Red");
    a->GetComponent<MeshRenderer>()->enabled = false;
    b->SetActive(false);
    Snap("switched_off");
    Rgb bg{kBackground.r, kBackground.g, kBackground.b};
    EXPECT_LT(Difference(At(ScreenOf({-0.9f, 0, 0})), bg), 0.03f);
    EXPECT_LT(Difference(At(ScreenOf({0.9f, 0, 0})), bg), 0.03f);
    EXPECT_EQ(backend_->Renderer().stats.meshInstances, 0);
}

// Every picture is made from the scene as it stands: nothing of the one before (a batch, a
// count, the kept shadow or backdrop) may show in it, not even after a picture without a camera.
TEST_F(RenderTest, EachPictureShowsTheSceneAsItIsNowAndWithoutACameraOnlyTheCanvas) {
    const Vec3 left{-0.9f, 0, 0}, right{0.9f, 0, 0};
    GameObject* red = Cube(left, "Test/Red", "Test/Red");
    Cube(right, "Test/Blue", "Test/Blue");
    GameObject* canvas = engine_->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = engine_->CreateObject("Panel", canvas);
    auto& r = panel->AddComponent<UIRect>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.sizeDelta = {160, 160};  // 40 × 40 pixels here, bottom left
    panel->AddComponent<UIImage>().color = {0.1f, 0.8f, 0.3f, 1};
    const Rgb bg{kBackground.r, kBackground.g, kBackground.b};
    const gl::RenderStats& stats = backend_->Renderer().stats;
    auto isBlue = [](Rgb c) { return c.b > c.r + 0.25f; };
    auto isGreen = [](Rgb c) { return c.g > 0.7f && c.r < 0.2f; };

    Snap("now_both");
    EXPECT_GT(At(ScreenOf(left)).r, At(ScreenOf(left)).b + 0.25f);
    EXPECT_EQ(stats.meshInstances, 2);

    red->GetComponent<MeshRenderer>()->enabled = false;
    Snap("now_one");
    // A second picture of the same meshes keeps the shadow map the first drew (the background
    // differs, or nothing would be drawn at all).
    camera_->backgroundColor.b += 0.002f;
    Snap("now_one_again");
    EXPECT_LT(Difference(At(ScreenOf(left)), bg), 0.03f) << "the red cube is gone";
    EXPECT_TRUE(isBlue(At(ScreenOf(right))));
    EXPECT_TRUE(isGreen(At({20, 20})));
    EXPECT_EQ(stats.meshInstances, 1);
    const int drawCalls = stats.drawCalls;
    const gl::PixelRect meshes = stats.meshes;
    EXPECT_FALSE(meshes.Empty());

    camera_->enabled = false;
    Snap("now_no_camera");
    EXPECT_FALSE(isBlue(At(ScreenOf(right)))) << "no world without a camera";
    EXPECT_TRUE(isGreen(At({20, 20})));
    EXPECT_EQ(stats.meshInstances, 0);
    EXPECT_TRUE(stats.meshes.Empty());

    camera_->enabled = true;
    Snap("now_camera_again");
    EXPECT_TRUE(isBlue(At(ScreenOf(right))));
    EXPECT_LT(Difference(At(ScreenOf(left)), bg), 0.03f);
    EXPECT_TRUE(isGreen(At({20, 20})));
    EXPECT_EQ(stats.meshInstances, 1);
    // Counts of one picture, and no shadow map drawn again: nothing moved since it was drawn.
    EXPECT_EQ(stats.drawCalls, drawCalls);
    EXPECT_EQ(stats.meshes.x, meshes.x);
    EXPECT_EQ(stats.meshes.width, meshes.width);
}

// The depth pass from the models' inner boxes only saves shading: were a box to poke out of
// its model, or be wound or placed wrongly, it would cut into what stands in front of it.
TEST_F(RenderTest, ACubeOutsideTheViewStillShadowsOneInItAndALitFaceIsEven) {
    // A narrow view of one cube's front face; the light comes from over the viewer's left
    // shoulder, so a cube placed towards it, well outside the view, shades that face.
    camera_->fieldOfView = 16;
    Cube({0, 0, 0}, "Test/Red", "Test/Red");
    const Vec3 face{0, 0, -cubemodels::kCubeEdge * 0.5f};
    Snap("shadow_alone", 2);
    const Rgb lit = At(ScreenOf(face));
    // Even: no step between neighbouring pixels across the middle of the face, as acne makes.
    const Vec2 c = ScreenOf(face);
    float steepest = 0;
    for (int dy = -20; dy <= 20; dy += 4)
        for (int dx = -20; dx < 20; ++dx)
            steepest = std::max(
                steepest,
                Difference(
                    At({c.x + static_cast<float>(dx), c.y + static_cast<float>(dy)}, 0),
                    At({c.x + static_cast<float>(dx + 1), c.y + static_cast<float>(dy)}, 0)));
    EXPECT_LT(steepest, 0.05f);

    const Vec3 toLight = gl::render::kLightInView.Normalized();
    GameObject* caster = Cube(face + toLight * 3, "Test/Blue", "Test/Blue");
    const Vec3 s = camera_->WorldToScreenPoint(caster->Position(), {kWidth, kHeight});
    ASSERT_TRUE(s.x < -40 || s.y > kHeight + 40) << "the caster stands outside the view";
    Snap("shadow_from_outside", 2);
    EXPECT_LT(At(c).r, lit.r * 0.8f) << "the face lies in the caster's shadow";
}

TEST_F(RenderTest, FillingDepthFromTheInnerBoxesFirstLeavesThePictureAsItWas) {
    int k = 0;
    for (const cubemodels::ModelInfo& info : cubemodels::kModels) {
        const Vec3 at{-0.85f + 0.85f * static_cast<float>(k % 3), k < 3 ? 0.5f : -0.5f, 0};
        for (float z : {0.0f, 0.9f})  // each model again, half hidden behind the first
            engine_->Instantiate(Resources::Load(BoardNames::ModelPath(info.name)),
                                 at + Vec3{0.3f, 0.3f, 1} * z, Quat::Euler(270.0f + 25 * z, 35, 0));
        ++k;
    }
    backend_->Renderer().settings.occluders = false;
    Snap("occluders_off");
    const std::vector<unsigned char> without = pixels_;
    backend_->Renderer().settings.occluders = true;
    Snap("occluders_on");
    EXPECT_EQ(pixels_, without);
}

// A solid backdrop behind every mesh is drawn before them and with no colour clear; one in front
// of a mesh must still hide it.
TEST_F(RenderTest, ASolidBackdropShowsBehindTheCubesAndHidesThoseBehindIt) {
    GameObject* back = engine_->Instantiate(Resources::Load("Main/play_back01"), {0, 0, 6}, {});
    ASSERT_TRUE(back);
    back->localScale = {4, 4, 1};
    Cube({-0.6f, 0.8f, 0}, "Test/Red", "Test/Red");
    Cube({0.6f, -0.8f, 0}, "Test/Blue", "Test/Blue");
    GameObject* screen =
        engine_->Instantiate(Resources::Load("Main/play_back01"), {0.6f, -0.8f, -1.5f}, {});
    ASSERT_TRUE(screen);
    screen->localScale = {0.08f, 0.05f, 1};
    Snap("backdrop", 2);  // the second picture takes the backdrop from the copy kept of it
    Rgb red = At(ScreenOf({-0.6f, 0.8f, -0.4f}));
    EXPECT_GT(red.r, red.b + 0.2f) << "the cube in front of the backdrop";
    Rgb hidden = At(ScreenOf({0.6f, -0.8f, -1.5f}));
    EXPECT_LT(hidden.b, hidden.r + 0.1f) << "the cube behind the small sprite";
    const Rgb bg{kBackground.r, kBackground.g, kBackground.b};
    for (Vec2 corner : {Vec2{2, 2}, Vec2{kWidth - 3.0f, kHeight - 3.0f}})
        EXPECT_GT(Difference(At(corner, 1), bg), 0.1f) << "the backdrop fills the screen";
    // The same picture as drawing the backdrop in its place among the blended things, and
    // after it moved, a new one.
    const std::vector<unsigned char> first = pixels_;
    gl::RenderSettings& settings = backend_->Renderer().settings;
    settings.backdropsFirst = false;
    Snap("backdrop_in_order");
    EXPECT_EQ(pixels_, first);
    back->localPosition = {1.5f, 0.5f, 6};
    Snap("backdrop_moved_in_order");
    const std::vector<unsigned char> moved = pixels_;
    EXPECT_NE(moved, first);
    settings.backdropsFirst = true;
    Snap("backdrop_moved", 2);
    EXPECT_EQ(pixels_, moved);
}

// Every layer of the material array is memory whether a face fills it or not: the first board
// makes it just as large as its faces need, and a face seen later grows it, keeping the others.
TEST_F(RenderTest, TheMaterialArrayIsAsLargeAsTheFirstBoardsFacesAndGrowsForANewOne) {
    auto face = [](const char* name) {
        return BoardNames::FaceMaterialPath(CubeLook::Normal, 0, name);
    };
    // The blank of both looks is one picture: three pictures in all.
    Cube({-0.6f, 0.8f, 0}, face("mjpng_w7"), BoardNames::BlankMaterialPath(CubeLook::Normal));
    Cube({0.6f, -0.8f, 0}, face("mjpng_ee"), BoardNames::BlankMaterialPath(CubeLook::Selected));
    const gl::TextureCache& textures = backend_->Renderer().Textures();
    Snap("three_pictures", 2);
    EXPECT_EQ(textures.LayerCapacity(), 3);
    const Rgb first = At(ScreenOf({-0.6f, 0.8f, -0.4f}));

    Cube({0.6f, 0.8f, 0}, face("mjpng_w1"), BoardNames::BlankMaterialPath(CubeLook::Normal));
    Snap("a_fourth_picture", 2);
    EXPECT_GT(textures.LayerCapacity(), 3);
    EXPECT_LT(Difference(At(ScreenOf({-0.6f, 0.8f, -0.4f})), first), 0.02f)
        << "the first cube keeps its face";
}

// A page slid aside, in the world or on a canvas, costs no memory until it comes into view;
// then it shows as any other.
TEST_F(RenderTest, APictureBesideTheViewIsReadOnlyOnceItShows) {
    auto home = Resources::Load<SpriteResource>("Menu/pb_home");
    auto left = Resources::Load<SpriteResource>("Menu/pb_left");
    ASSERT_TRUE(home && left);
    GameObject* sprite = engine_->Instantiate(Resources::Load("Menu/pb_home"), {6, 0, 0}, {});
    ASSERT_TRUE(sprite);
    GameObject* canvas = engine_->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* image = engine_->CreateObject("Page", canvas);
    auto& r = image->AddComponent<UIRect>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.sizeDelta = {200, 200};
    r.anchoredPosition = {-201, 0};  // just beyond the left edge
    image->AddComponent<UIImage>().sprite = left;
    gl::TextureCache& textures = backend_->Renderer().Textures();
    const Rgb bg{kBackground.r, kBackground.g, kBackground.b};

    Snap("beside_the_view");
    EXPECT_FALSE(textures.Holds(home->texture)) << "the sprite beside the view";
    EXPECT_FALSE(textures.Holds(left->texture)) << "the image beside the screen";
    EXPECT_LT(Difference(At({10, 10}), bg), 0.03f);

    sprite->localPosition = {0, 0, 0};
    r.anchoredPosition = {-150, 0};  // a quarter of it on the screen
    Snap("in_view");
    EXPECT_TRUE(textures.Holds(home->texture));
    EXPECT_TRUE(textures.Holds(left->texture));
    EXPECT_GT(Difference(At(ScreenOf({0, 0, 0}), 1), bg), 0.1f) << "the sprite";
    float seen = 0;  // the most any pixel of its quarter differs from the background
    for (int y = 0; y < 200; y += 4)
        for (int x = 0; x < 50; x += 4)
            seen = std::max(seen,
                            Difference(At({static_cast<float>(x), static_cast<float>(y)}, 0), bg));
    EXPECT_GT(seen, 0.1f) << "the image's edge on the screen";
}

TEST_F(RenderTest, SpritesTextsParticlesAndTheCanvasDrawWhereTheyAreLaidOut) {
    GameObject* sprite =
        engine_->Instantiate(Resources::Load("Menu/pb_home"), {-0.8f, 1.2f, 0}, {});
    ASSERT_TRUE(sprite);
    GameObject* text = engine_->CreateObject("Label");
    text->localPosition = {0, -1.2f, 0};
    auto& tm = text->AddComponent<TextMesh>();
    tm.text = "Level C-12 方块";
    tm.characterSize = 0.05f;
    tm.fontSize = 64;
    tm.color = {1, 0.8f, 0.2f, 1};
    // A carrier that moves: its particles must travel with it.
    GameObject* carrier = engine_->CreateObject("Carrier");
    carrier->localPosition = {1.0f, 1.2f, 0};
    GameObject* fx =
        engine_->Instantiate(Resources::Load(BoardNames::kPathParticle), {}, {}, carrier);
    ASSERT_TRUE(fx);
    fx->localPosition = {};

    GameObject* canvas = engine_->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = engine_->CreateObject("Panel", canvas);
    auto& r = panel->AddComponent<UIRect>();
    r.anchorMin = r.anchorMax = {0.5f, 0};
    r.pivot = {0.5f, 0};
    r.anchoredPosition = {0, 40};
    r.sizeDelta = {400, 120};
    panel->AddComponent<UIImage>().color = {0.1f, 0.8f, 0.3f, 1};
    Snap("everything", 20);

    Rgb bg{kBackground.r, kBackground.g, kBackground.b};
    EXPECT_GT(Difference(At(ScreenOf({-0.8f, 1.2f, 0}), 5), bg), 0.3f) << "the sprite";
    // The panel: 400 × 120 reference pixels, 40 above the bottom, centred; 1/4 scale here.
    Rgb green = At({kWidth * 0.5f, 10 + 15}, 4);
    EXPECT_GT(green.g, 0.7f);
    EXPECT_LT(green.r, 0.2f);
    // The text's row holds bright yellow pixels somewhere.
    Vec2 t = ScreenOf({0, -1.2f, 0});
    float best = 0;
    for (int x = 0; x < kWidth; x += 2)
        best = std::max(best, At({static_cast<float>(x), t.y}, 1).r);
    EXPECT_GT(best, 0.6f) << "the text";
    Rgb around = At(ScreenOf({1.0f, 1.2f, 0}), 10);
    EXPECT_GT(Difference(around, bg), 0.05f) << "the particles";

    carrier->localPosition = {1.0f, -0.2f, 0};
    Snap("everything_moved", 2);
    EXPECT_GT(Difference(At(ScreenOf({1.0f, -0.2f, 0}), 10), bg), 0.05f) << "the particles follow";
    EXPECT_LE(backend_->Renderer().stats.drawCalls, 12);
}

// A screen at rest costs no picture: one is drawn when anything it shows changes, and while a
// particle effect runs, and then no more.
TEST_F(RenderTest, APictureIsDrawnOnlyWhenWhatItShowsChanges) {
    GameObject* cube = Cube({0, 0, 0}, "Test/Red", "Test/Red");
    GameObject* sign = engine_->Instantiate(Resources::Load("Menu/pb_home"), {-0.8f, 1.2f, 0}, {});
    ASSERT_TRUE(sign);
    GameObject* canvas = engine_->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = engine_->CreateObject("Panel", canvas);
    auto& r = panel->AddComponent<UIRect>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.sizeDelta = {160, 160};
    auto& image = panel->AddComponent<UIImage>();
    image.color = {0.1f, 0.8f, 0.3f, 1};
    GameObject* label = engine_->CreateObject("Label", canvas);
    label->AddComponent<UIRect>().sizeDelta = {400, 80};
    auto& text = label->AddComponent<UIText>();
    text.text = "00:01";

    Snap("rest_first");
    const long first = backend_->PicturesDrawn();
    engine_->RunFrames(5);
    EXPECT_EQ(backend_->PicturesDrawn(), first) << "nothing changed";

    const struct {
        const char* what;
        std::function<void()> change;
    } kChanges[] = {
        {"a cube moves", [&] { cube->localPosition.x += 0.1f; }},
        {"a cube's look", [&] { cube->GetComponent<MeshRenderer>()->color.g = 0.5f; }},
        {"a cube goes", [&] { cube->SetActive(false); }},
        {"the camera turns", [&] { camera_->gameObject().localRotation = Quat::Euler(0, 3, 0); }},
        {"the background", [&] { camera_->backgroundColor.r += 0.1f; }},
        {"a world sprite's colour", [&] { sign->GetComponent<SpriteRenderer>()->color.a = 0.5f; }},
        {"a text of the canvas", [&] { text.text = "00:02"; }},
        {"an image of the canvas",
         [&] {
             image.color = {0.9f, 0.1f, 0.1f, 1};
         }},
        {"a canvas node moves", [&] { r.anchoredPosition.x += 8; }},
        {"a canvas node hides", [&] { label->SetActive(false); }},
    };
    for (const auto& c : kChanges) {
        const long before = backend_->PicturesDrawn();
        c.change();
        engine_->RunFrames(3);
        EXPECT_EQ(backend_->PicturesDrawn(), before + 1) << c.what;
    }
    // The last picture shows the last state: the red panel, drawn once.
    Snap("rest_last");
    Rgb panelColour = At({22, 20});
    EXPECT_GT(panelColour.r, 0.7f);
    EXPECT_LT(panelColour.g, 0.2f);

    GameObject* fx = engine_->Instantiate(Resources::Load(BoardNames::kEliminateParticle),
                                          {0, 0, 0}, Quat::Euler(270, 0, 0));
    ASSERT_TRUE(fx);
    long before = backend_->PicturesDrawn();
    engine_->RunFrames(10);
    EXPECT_EQ(backend_->PicturesDrawn(), before + 10) << "a running effect moves in every frame";
    int frames = 0;
    for (before = -1; backend_->PicturesDrawn() != before && frames < 60 * 20; ++frames) {
        before = backend_->PicturesDrawn();
        engine_->RunFrame();
    }
    EXPECT_LT(frames, 60 * 20) << "the effect never settles";
    engine_->RunFrames(5);
    EXPECT_EQ(backend_->PicturesDrawn(), before) << "a settled effect shows nothing new";
}

// A second of play at rest costs one canvas: the world's picture is kept once it holds still,
// and a picture in which only the canvas changed is that copy with the canvas over it, the
// same pixels as the world drawn again.
TEST_F(RenderTest, WhenOnlyTheCanvasChangesItIsDrawnOverTheKeptWorldPicture) {
    GameObject* cube = Cube({-0.9f, 0, 0}, "Test/Red", "Test/Red");
    Cube({0.9f, 0, 0}, "Test/Blue", "Test/Blue");
    GameObject* canvas = engine_->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = engine_->CreateObject("Panel", canvas);
    auto& r = panel->AddComponent<UIRect>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.sizeDelta = {160, 160};  // 40 × 40 pixels, bottom left
    auto& image = panel->AddComponent<UIImage>();
    const gl::RenderStats& stats = backend_->Renderer().stats;
    auto outsidePanelDiffers = [&](const std::vector<unsigned char>& a,
                                   const std::vector<unsigned char>& b) {
        int differing = 0;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                if (x < 48 && y >= h_ - 48) continue;  // the panel, and a margin
                const size_t i = static_cast<size_t>((y * w_ + x) * 4);
                differing += std::memcmp(&a[i], &b[i], 3) != 0;
            }
        return differing;
    };

    const struct {
        const char* what;
        Color panel;
        bool moveCube;
        bool worldKept;
    } kPictures[] = {
        {"the first picture", {0.1f, 0.8f, 0.3f, 0.6f}, false, false},
        {"the canvas changes: the still world is drawn once more, and kept",
         {0.9f, 0.1f, 0.1f, 1},
         false,
         false},
        {"the canvas changes again: over the kept world", {0.1f, 0.1f, 0.9f, 0.6f}, false, true},
        {"and again", {0.9f, 0.9f, 0.1f, 0.6f}, false, true},
        {"the world changes: drawn whole", {0.9f, 0.9f, 0.1f, 0.6f}, true, false},
        {"the canvas changes: drawn whole, the world kept", {0.1f, 0.8f, 0.3f, 0.6f}, false, false},
        {"the canvas changes: over the kept world", {0.9f, 0.1f, 0.1f, 0.6f}, false, true},
    };
    std::vector<unsigned char> last;
    for (const auto& c : kPictures) {
        image.color = c.panel;
        if (c.moveCube) cube->localPosition.y += 0.2f;
        Snap("canvas_only");
        EXPECT_EQ(stats.worldKept, c.worldKept) << c.what;
        // See-through, so that a canvas drawn over the last picture instead of the world's would
        // show the panels before it too.
        const float a = c.panel.a;
        const Rgb over{c.panel.r * a + kBackground.r * (1 - a),
                       c.panel.g * a + kBackground.g * (1 - a),
                       c.panel.b * a + kBackground.b * (1 - a)};
        EXPECT_LT(Difference(At({20, 20}), over), 0.05f) << c.what;
        if (!last.empty() && !c.moveCube) {
            EXPECT_EQ(outsidePanelDiffers(last, pixels_), 0) << c.what;
        }
        last = pixels_;
    }
    EXPECT_EQ(stats.meshInstances, 2) << "the counts are those of the picture shown";
}

// A click through SDL: window points from the top left, as SDL reports them.
void Click(float x, float yFromTop) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<Sint32>(x);
        e.button.y = static_cast<Sint32>(yFromTop);
        SDL_PushEvent(&e);
    }
}

TEST_F(RenderTest, ACanvasButtonIsHitByATapAtItsCentreAndMissedBesideIt) {
    GameObject* canvas = engine_->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* button = engine_->CreateObject("Hint", canvas);
    auto& r = button->AddComponent<UIRect>();
    r.sizeDelta = {200, 100};  // at the screen's centre; 50 × 25 pixels here
    button->AddComponent<UIImage>();
    int clicks = 0;
    button->AddComponent<UIButton>().onClick = [&] { ++clicks; };

    Click(kWidth / 2.0f, kHeight / 2.0f);
    engine_->RunFrame();
    EXPECT_EQ(clicks, 1);
    Click(kWidth / 2.0f + 40, kHeight / 2.0f);
    engine_->RunFrame();
    EXPECT_EQ(clicks, 1);
    Click(kWidth / 2.0f + 20, kHeight / 2.0f - 10);  // inside, near a corner
    engine_->RunFrame();
    EXPECT_EQ(clicks, 2);
}

// ---- input mapping, without a window ----

SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x, e.motion.y = y, e.motion.xrel = dx, e.motion.yrel = dy;
    return e;
}

TEST(SdlInputTest, WithoutATouchScreenTheHeldMouseIsOneTouchInPixelsFromTheBottomLeft) {
    // A high-density window: 540 × 960 points, 1080 × 1920 pixels.
    const SdlInputMapper::Screen screen{{540, 960}, {1080, 1920}};
    SdlInputMapper mapper;
    InputState in;
    auto frame = [&](std::vector<SDL_Event> events, bool touchDevice = false) {
        in.BeginFrame();
        mapper.BeginFrame(in);
        for (const SDL_Event& e : events) mapper.Handle(e, in, screen);
        mapper.EndFrame(in, touchDevice);
    };

    frame({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200)});
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(0).position, (Vec2{200, 1520}));
    EXPECT_TRUE(in.GetMouseButtonDown(0));

    frame({MouseMotion(110, 190, 10, -10)});
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{20, 20}));
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 20 * kMouseXAxisPerPixel);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse Y"), 20 * kMouseYAxisPerPixel);

    frame({});
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);

    frame({MouseButton(SDL_MOUSEBUTTONUP, 110, 190)});
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(in.GetMouseButtonUp(0));

    frame({});
    EXPECT_EQ(in.touchCount(), 0);

    // With a touch screen the mouse stays a mouse.
    frame({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200)}, true);
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_TRUE(in.GetMouseButton(0));
}

TEST(SdlInputTest, AFingerThatGoesDownAndUpInOneFrameEndsInTheNext) {
    const SdlInputMapper::Screen screen{{540, 960}, {540, 960}};
    SdlInputMapper mapper;
    InputState in;
    SDL_Event down{}, up{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 7;
    down.tfinger.x = 0.5f, down.tfinger.y = 0.25f;
    up = down;
    up.type = SDL_FINGERUP;
    in.BeginFrame();
    mapper.BeginFrame(in);
    mapper.Handle(down, in, screen);
    mapper.Handle(up, in, screen);
    mapper.EndFrame(in, true);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(0).position, (Vec2{270, 720}));
    in.BeginFrame();
    mapper.BeginFrame(in);
    mapper.EndFrame(in, true);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
}

TEST(SdlLanguageTest, PreferredLocalesBecomeTheEnginesLanguageNames) {
    struct Case {
        const char* language;
        const char* country;
        const char* name;
    } cases[] = {{"zh", "CN", "ChineseSimplified"},
                 {"zh", nullptr, "ChineseSimplified"},
                 {"zh", "TW", "ChineseTraditional"},
                 {"zh", "hk", "ChineseTraditional"},
                 {"en", "US", "English"},
                 {"FR", "", "French"},
                 {"xx", "YY", "Unknown"},
                 {nullptr, nullptr, "Unknown"}};
    for (const Case& c : cases)
        EXPECT_EQ(LanguageName(c.language, c.country), c.name)
            << (c.language ? c.language : "null");
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

// The written PNG decoded to RGBA, top row first; empty when the file cannot be read.
std::vector<unsigned char> DecodePng(const std::string& path, int& width, int& height) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return {};
    png.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&png);
        return {};
    }
    width = static_cast<int>(png.width);
    height = static_cast<int>(png.height);
    return rgba;
}

// The command line's picture of a level, with the drivers left for the program to choose:
// with no display it must pick the offscreen one itself. The file must hold the picture this
// process reads back after drawing the same level with the same options, so a file of the right
// size but of the wrong pixels (black, channels swapped, rows turned over) is caught too.
TEST(ScreenshotCommandTest, ALevelPictureIsWrittenWithoutADisplayOrSoundCard) {
    // Test processes run side by side, from more than one build folder.
    std::string out =
        ::testing::TempDir() + "tessera_screenshot_test_" + std::to_string(getpid()) + ".png";
    std::remove(out.c_str());
    std::string cmd = "env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER -u DISPLAY -u WAYLAND_DISPLAY " +
                      std::string(TESSERA_BINARY) + " --screenshot " + out +
                      " --level challenge 1 --frames 10 --size 108x192 --samples 0 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int w = 0, h = 0;
    std::vector<unsigned char> written = DecodePng(out, w, h);
    std::remove(out.c_str());
    ASSERT_FALSE(written.empty()) << out << " is not a PNG";
    EXPECT_EQ(w, 108);
    EXPECT_EQ(h, 192);

    RegisterAssetsAndTestMaterials();
    SdlGlOptions o;
    o.width = 108;
    o.height = 192;
    o.samples = 0;
    o.offscreen = true;
    o.fixedFrameSeconds = 1.0f / 60;
    std::string error;
    auto backend = SdlGlBackend::Create(o, &error);
    ASSERT_TRUE(backend) << error;
    std::vector<unsigned char> drawn;
    int dw = 0, dh = 0;
    {
        Engine engine(*backend);
        engine.random.Seed(1);
        MenuScript::SelStyle = 0;
        bool built = false;
        Engine::RegisterScene("ScreenshotTestLevel", [&built](Engine& e) {
            built = BuildLevelDemo(e, kChallengeSet.name, 1);
        });
        ASSERT_TRUE(engine.LoadSceneNow("ScreenshotTestLevel") && built);
        engine.RunFrames(10);
        ASSERT_TRUE(backend->ReadPicture(drawn, dw, dh));
    }
    backend.reset();
    Resources::Clear();
    ASSERT_EQ(dw, w);
    ASSERT_EQ(dh, h);
    size_t differing = 0;
    int largest = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        int d = std::abs(drawn[i] - written[i]);
        differing += d != 0;
        largest = std::max(largest, d);
    }
    EXPECT_EQ(differing, 0u) << "largest difference " << largest;

    EXPECT_NE(std::system((std::string(TESSERA_BINARY) + " --screenshot " + out +
                           " --level challenge 999 --frames 1 2>/dev/null")
                              .c_str()),
              0);
}

}  // namespace
}  // namespace tessera
