/*
 * Ties scene names to the functions that build their content, so the engine can enter a scene by
 * name alone. Names left without a builder get a bare view with a camera, made by the same helper
 * that the builders share.
 */
#include "scenes/Scenes.h"

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "scenes/LevelChallengeScene.h"
#include "scenes/LevelScene.h"
#include "scenes/MainGameScene.h"
#include "scenes/MenuScene.h"
#include "scenes/StartScene.h"

namespace tessera {

GameObject* MakeMainCamera(Engine& engine, const char* name) {
    GameObject* cam = engine.CreateObject(name);
    // Code elsewhere can find the camera by this tag, whatever object name the caller chose.
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    cam->localPosition = {0, 0, -10};
    return cam;
}

namespace {
// A scene whose content has not been built yet: a camera, so it can be entered and rendered.
void BareScene(Engine& engine) {
    Log::Line("Scene \"", engine.ActiveScene(),
              "\" has no content yet: it shows an empty view with a camera");
    MakeMainCamera(engine);
}
}  // namespace

void RegisterScenes() {
    Engine::RegisterScene("Start", BuildStartScene);
    Engine::RegisterScene("MainGame", BuildMainGameScene);
    Engine::RegisterScene("MainGameVideo", BuildMainGameVideoScene);
    Engine::RegisterScene("Level", BuildLevelScene);
    Engine::RegisterScene("Menu", BuildMenuScene);
    Engine::RegisterScene("LevelChallenge", BuildLevelChallengeScene);
    // Has to come after the registrations above: SceneExists then holds for names with a builder,
    // and BareScene cannot replace them.
    for (const char* name :
         {"Start", "Menu", "Level", "LevelChallenge", "MainGame", "MainGameVideo"})
        if (!Engine::SceneExists(name)) Engine::RegisterScene(name, BareScene);
}

}  // namespace tessera
