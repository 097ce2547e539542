// The start scene, headless, with the generated art and the start-up statics reset. By default
// the adverts run on the engine's recording service (HeadlessAds), so that every advert action
// is one line in its call list; a test may ask for the house service instead.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "assets/Assets.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/backends/headless/HeadlessDriver.h"
#include "scenes/Scenes.h"
#include "shell/StartNames.h"
#include "shell/StartScript.h"

namespace tessera {

inline void ResetStartStatics() {
    StartScript::Launch = {};
    StartScript::UseLanguage(false);
    StartScript::InterstitialShowFlag = StartScript::InterstitialReloadFlag = false;
    StartScript::InterstitialCloseFlag = false;
    StartScript::BannerViewReloadFlag = StartScript::BannerViewCloseFlag = false;
    StartScript::RewarShowFlag = StartScript::RewarReloadFlag = StartScript::RewarCloseFlag = false;
    StartScript::RewardType.clear();
    StartScript::RewardAmount = 0;
    StartScript::RewardStatus = 0;
    StartScript::GetRewardAmountFlag = false;
    StartScript::InterstitialStatus = StartScript::ST_NONE;
}

// The statics and content alone, for tests that make an engine of their own per case.
class ShellStatics : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Resources::Exists(StartNames::kTitle)) {
            Resources::SetAssetDirectory(TESSERA_ASSET_DIR);
            RegisterAssets();
        }
        RegisterScenes();
        ResetStartStatics();
        StartScript::Launch.houseService = false;
    }
    void TearDown() override { ResetStartStatics(); }
};

class ShellFixture : public ShellStatics {
protected:
    Engine& engine() { return driver.engine(); }
    HeadlessAds& recorder() { return static_cast<HeadlessAds&>(engine().Ads()); }

    // Loads "Start" (or a variant of it) and finds its controller; `stay` keeps the menu from
    // opening.
    void OpenStart(bool stay = true, const char* scene = StartNames::kStartScene) {
        ASSERT_TRUE(driver.Load(scene));
        GameObject* obj = engine().Find(StartNames::kStartObject);
        ASSERT_TRUE(obj);
        start = obj->GetComponent<StartScript>();
        ASSERT_TRUE(start);
        if (stay) start->StartTime = 1e6f;
    }

    HeadlessDriver driver;
    StartScript* start = nullptr;
};

}  // namespace tessera
