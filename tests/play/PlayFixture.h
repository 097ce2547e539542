// The real play scene, headless, with the generated art and the shared fields reset: a level is
// entered as the menus enter it and driven by taps and drags through the engine's input.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "assets/Assets.h"
#include "board/MakeCube.h"
#include "menus/MenuScript.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/backends/headless/HeadlessDriver.h"
#include "play/CameraClipGuard.h"
#include "play/OrbitCameraRig.h"
#include "play/PlayHintLevelMess.h"
#include "play/PlayScenePaths.h"
#include "play/PlayScript.h"
#include "scenes/Scenes.h"
#include "shell/StartScript.h"

namespace tessera {

inline void ResetPlayStatics() {
    MakeCube::DefMaxX = MakeCube::DefMaxY = MakeCube::DefMaxZ = 0;
    MakeCube::RepTime = MakeCube::BusyTime = 0;
    MakeCube::FinalFlag = MakeCube::RunPathFlag = false;
    MakeCube::SeledCount = 0;
    MakeCube::CardDefAmount = MakeCube::CardAmount = 0;
    MenuScript::SelDiff = MenuScript::SelChallengeMode = MenuScript::SelStyle = 0;
    MenuScript::SelLevel = 0;
    MenuScript::SelSound = true;
    MenuScript::RecordRunMax = 300;
    PlayScript::DemoVideo = false;
    PlayScript::PlaySoundIdx = 0;
    PlayScript::HintCount = PlayScript::ReshuffleCount = 0;
    OrbitCameraRig::RotXVal = OrbitCameraRig::RotYVal = 0;
    CameraClipGuard::closestDistance1 = 0.5f;
    PlayHintLevelMess::StartFlag = false;
    PlayHintLevelMess::String.clear();
    StartScript::InterstitialShowFlag = StartScript::InterstitialReloadFlag = false;
    StartScript::BannerViewReloadFlag = StartScript::BannerViewCloseFlag = false;
}

class PlayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Other suites of this process may have cleared the registry.
        if (!Resources::Exists(PlayPaths::kFinalParticle)) {
            Resources::SetAssetDirectory(TESSERA_ASSET_DIR);
            RegisterAssets();
        }
        RegisterScenes();
        ResetPlayStatics();
    }
    void TearDown() override { ResetPlayStatics(); }

    // Opens "MainGame" for level `index` of easy (0), hard (1) or challenge (2) and runs its
    // first frame.
    void Open(int set, int index, Vec2 screen = {540, 960}) {
        driver.backend().screen = screen;
        MenuScript::SelDiff = set == 1 ? 1 : 0;
        MenuScript::SelChallengeMode = set == 2 ? 1 : 0;
        MenuScript::SelLevel = index;
        ASSERT_TRUE(driver.Load(PlayPaths::kMainGame));
        play = engine().Find(PlayPaths::kPlayScript)->GetComponent<PlayScript>();
        board = engine().Find(PlayPaths::kBoard)->GetComponent<MakeCube>();
        driver.Step(1);
    }
    // Taps to start and runs until input is on (step 1112).
    void StartPlay() {
        if (!play) Play();
        driver.Tap({270, 480});
        ASSERT_TRUE(driver.StepUntil([&] { return play->StartRunFlag; }, 60 * 8));
    }
    // Taps the centre of an on-screen button.
    void TapButton(const char* path) {
        GameObject* b = engine().Find(path);
        ASSERT_TRUE(b);
        ScreenRect r = UI::ComputeRect(*b, engine().ScreenSize());
        driver.Tap({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    }
    Engine& engine() { return driver.engine(); }
    // The play controller of the scene now open (a reload makes a new one).
    PlayScript* Play() {
        GameObject* o = engine().Find(PlayPaths::kPlayScript);
        play = o ? o->GetComponent<PlayScript>() : nullptr;
        return play;
    }

    HeadlessDriver driver{3};
    PlayScript* play = nullptr;
    MakeCube* board = nullptr;
};

}  // namespace tessera
