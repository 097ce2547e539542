// The pause panel and the back key. While the panel is open the engine's time scale is 0, so
// the clock (engine time minus the start), the board's timers, the fly-in and the camera all
// stand still; the board is hidden so that a pause is no free look at it.
#include "menus/MenuScript.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "play/OrbitCameraRig.h"
#include "play/PlayScenePaths.h"
#include "play/PlayScript.h"
#include "shell/StartScript.h"

namespace tessera {

bool PlayScript::HandleBackKey() {
    Engine& engine = gameObject().engine();
    const bool back = engine.input.GetKeyDown(Key::Escape);
    if (PauseFlag) {
        if (back) OnButtonResume();
        return true;  // the frame that closes the panel moves nothing either
    }
    if (!back) return false;
    // On the end panel (once its step has written the records) the back key goes home.
    if (RunStep > 10000) {
        OnButtonHome();
        return true;
    }
    OnButtonPause();
    return PauseFlag;
}

bool PlayScript::OnPauseButton(Vec2 point) const {
    const GameObject* button = PauseButtonObj.Get();
    if (!button || !button->activeInHierarchy()) return false;
    return UI::ComputeRect(*button, gameObject().engine().ScreenSize()).Contains(point);
}

void PlayScript::OnButtonPause() {
    // A level that is over has its end panel; from step 10000 on there is nothing to pause.
    if (PauseFlag || GameOverType != 0 || RunStep >= 10000) return;
    Engine& engine = gameObject().engine();
    Log::Write("GUI Pause");
    PauseFlag = true;
    PausedTimeScale = engine.time.timeScale > 0 ? engine.time.timeScale : 1;
    engine.time.timeScale = 0;
    engine.time.deltaTime = 0;
    PausedRotXVal = OrbitCameraRig::RotXVal;
    PausedRotYVal = OrbitCameraRig::RotYVal;
    OrbitCameraRig::RotXVal = 0;
    OrbitCameraRig::RotYVal = 0;
    MouseDownFlag = false;  // the press that was held ends under the panel
    if (GameObject* board = engine.Find(PlayPaths::kBoardRoot)) board->SetActive(false);
    if (PauseObjects) PauseObjects->SetActive(true);
}

void PlayScript::ClosePause() {
    Engine& engine = gameObject().engine();
    PauseFlag = false;
    engine.time.timeScale = PausedTimeScale;
    if (GameObject* board = engine.Find(PlayPaths::kBoardRoot)) board->SetActive(true);
    if (PauseObjects) PauseObjects->SetActive(false);
}

void PlayScript::OnButtonResume() {
    if (!PauseFlag) return;
    Log::Write("GUI Resume");
    ClosePause();
    OrbitCameraRig::RotXVal = PausedRotXVal;
    OrbitCameraRig::RotYVal = PausedRotYVal;
}

void PlayScript::OnButtonRestart() {
    if (!PauseFlag) return;
    Log::Write("GUI Restart");
    ClosePause();
    StartScript::InterstitialShowFlag = true;
    gameObject().engine().LoadScene(PlayPaths::kMainGame);
}

void PlayScript::OnButtonPauseHome() {
    if (!PauseFlag) return;
    Log::Write("GUI Pause Home");
    ClosePause();
    StartScript::InterstitialShowFlag = true;
    StartScript::BannerViewReloadFlag = true;
    gameObject().engine().LoadScene(PlayPaths::kMenu);
}

}  // namespace tessera
