// A tap picks the cube the player sees under it: random taps over boards of the play scene,
// each pick (the camera's ray and the physics cast the play scene makes) compared with the
// renderer's own picture. A picked cube owns the pixel under the tap when the pixel changes as
// that cube alone is hidden; a tap that picks nothing must land on a pixel no cube covers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "board/MakeCube.h"
#include "menus/MenuScript.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/backends/sdl_gl/SdlGlBackend.h"
#include "play/PlayScenePaths.h"
#include "play/PlayScript.h"
#include "scenes/Scenes.h"
#include "tests/play/PlayFixture.h"
#include "tests/render/TestMaterials.h"

namespace tessera {
namespace {

constexpr int kWidth = 360, kHeight = 640;
constexpr int kTapsPerBoard = 70;

// Pixel (x, y) counted from the bottom left, in a picture stored top row first.
bool SamePixel(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int x,
               int y) {
    const size_t i = (static_cast<size_t>(kHeight - 1 - y) * kWidth + static_cast<size_t>(x)) * 4;
    int d = 0;
    for (int c = 0; c < 3; ++c) d += std::abs(int{a[i + c]} - int{b[i + c]});
    return d <= 3;
}

class PickingTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAssetsAndTestMaterials();
        RegisterScenes();
        ResetPlayStatics();
        SdlGlOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.offscreen = true;
        o.samples = 0;  // a pixel is one surface's, not a blend of two
        o.openAudio = false;
        o.fixedFrameSeconds = 1.0f / 20;
        std::string error;
        backend_ = SdlGlBackend::Create(o, &error);
        ASSERT_TRUE(backend_) << error;
        // A shadow falls on the cubes round the one that casts it: hiding a cube would change
        // pixels it does not own.
        backend_->Renderer().settings.shadows = false;
        engine_ = std::make_unique<Engine>(*backend_);
    }
    void TearDown() override {
        engine_.reset();
        backend_.reset();
        ResetPlayStatics();
        Resources::Clear();
    }

    // The play scene of one level in play, the cubes on their places, nothing but the board
    // and a plain background drawn.
    void OpenBoard(int diff, int index, float yaw, float tilt) {
        ResetPlayStatics();
        MenuScript::SelDiff = diff;
        MenuScript::SelLevel = index;
        ASSERT_TRUE(engine_->LoadSceneNow(PlayPaths::kMainGame));
        auto* play = engine_->Find(PlayPaths::kPlayScript)->GetComponent<PlayScript>();
        engine_->RunFrame();
        play->TapStartFlag = true;
        for (int i = 0; i < 20 * 10 && !play->StartRunFlag; ++i) engine_->RunFrame();
        ASSERT_TRUE(play->StartRunFlag);
        OrbitCameraRig::RotXVal = yaw / 1.5f;  // one frame of turn
        OrbitCameraRig::RotYVal = -tilt / 1.5f;
        engine_->RunFrame();
        OrbitCameraRig::RotXVal = OrbitCameraRig::RotYVal = 0;
        play->StartRunFlag = false;  // no input from here on
        engine_->RunFrames(60);      // the last cubes land, the rig settles, the sparks go
        for (const char* name : {"Background", "MenuPanel", "LevelMessCanvas", "LevelMessBanner",
                                 PlayPaths::kFinalPanel, PlayPaths::kFinal1Panel})
            if (GameObject* obj = engine_->Find(name)) engine_->Destroy(obj);
        engine_->RunFrame();
        for (GameObject* obj : engine_->Objects())
            if (obj->GetComponent<ParticleSystem>()) obj->SetActive(false);
        board_ = engine_->Find(PlayPaths::kBoard)->GetComponent<MakeCube>();
    }

    std::vector<unsigned char> Picture() {
        backend_->Render(*engine_);
        std::vector<unsigned char> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(backend_->ReadPicture(rgba, w, h));
        EXPECT_EQ(w, kWidth);
        return rgba;
    }
    // Whether the cube's surface is what the pixel shows: darkened, the cube changes every
    // pixel it owns but those of black ink; hidden, it changes them but where the cube behind
    // looks the same there (a plain face turned the same way).
    bool Owns(MeshRenderer& mr, const std::vector<unsigned char>& all, int x, int y) {
        const Color color = mr.color;
        mr.color = {0.25f, 0.25f, 0.25f, 1};
        bool owns = !SamePixel(all, Picture(), x, y);
        mr.color = color;
        if (owns) return true;
        mr.enabled = false;
        owns = !SamePixel(all, Picture(), x, y);
        mr.enabled = true;
        return owns;
    }
    std::vector<MeshRenderer*> Cubes() {
        std::vector<MeshRenderer*> out;
        for (const Ref& c : board_->childCubeObj)
            if (c)
                if (auto* mr = c->GetComponent<MeshRenderer>()) out.push_back(mr);
        return out;
    }

    std::unique_ptr<SdlGlBackend> backend_;
    std::unique_ptr<Engine> engine_;
    MakeCube* board_ = nullptr;
};

}  // namespace

TEST_F(PickingTest, TheCubeATapPicksOwnsThePixelUnderTheTap) {
    // Boards with rounded cubes, turned and tilted so that the cubes' rounded edges and the
    // gaps between them face the camera.
    const struct {
        int diff, index;
        float yaw, tilt;
    } boards[] = {
        {0, 0, 0, 0}, {0, 82, 35, 20}, {1, 20, -50, -25}, {1, 119, 140, 40}, {0, 104, 75, -10}};
    std::mt19937 random(20261229);
    int taps = 0, agree = 0;
    for (const auto& b : boards) {
        SCOPED_TRACE(std::to_string(b.diff) + "/" + std::to_string(b.index));
        OpenBoard(b.diff, b.index, b.yaw, b.tilt);
        Camera* cam = engine_->MainCamera();
        ASSERT_TRUE(cam);
        const std::vector<unsigned char> all = Picture();
        std::vector<MeshRenderer*> cubes = Cubes();
        for (MeshRenderer* mr : cubes) mr->enabled = false;
        const std::vector<unsigned char> none = Picture();
        for (MeshRenderer* mr : cubes) mr->enabled = true;
        // Taps where the board is: within the box of the pixels it covers.
        int x0 = kWidth, y0 = kHeight, x1 = 0, y1 = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (!SamePixel(all, none, x, y))
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x),
                    y1 = std::max(y1, y);
        ASSERT_LT(x0, x1);
        for (int t = 0; t < kTapsPerBoard; ++t) {
            const int x = std::uniform_int_distribution<int>(x0, x1)(random);
            const int y = std::uniform_int_distribution<int>(y0, y1)(random);
            const Vec2 point{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const auto hit = Physics::Raycast(
                *engine_, cam->ScreenPointToRay(point, engine_->ScreenSize()), 200);
            auto* mr = hit ? hit->object->GetComponent<MeshRenderer>() : nullptr;
            bool owns;
            if (!mr) {
                owns = SamePixel(all, none, x, y);
            } else {
                owns = Owns(*mr, all, x, y);
            }
            ++taps;
            if (owns)
                ++agree;
            else
                ADD_FAILURE() << "tap at " << x << "," << y << " picked "
                              << (hit ? hit->object->name : std::string("nothing"))
                              << ", which is not what the pixel shows";
        }
    }
    std::printf("picking: %d of %d taps picked the cube that owns the pixel under them\n", agree,
                taps);
    RecordProperty("taps", taps);
    RecordProperty("agree", agree);
}

}  // namespace tessera
