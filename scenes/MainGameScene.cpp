#include "scenes/MainGameScene.h"

#include "board/MakeCube.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "scenes/Scenes.h"

namespace tessera {

MakeCube& BuildBoardObjects(Engine& engine) {
    // The board root and the path root share the world frame, so a path that ends at its own
    // origin leaves every cube on its grid point.
    engine.CreateObject("MjMastObj");
    engine.CreateObject("PathMastObj");
    GameObject* pivot = engine.CreateObject("Pivot");
    GameObject* cam = MakeMainCamera(engine);
    cam->SetParent(pivot, false);
    cam->localPosition = {0, 0, -16};
    GameObject* view = engine.CreateObject("View Camera");
    view->localPosition = {0, 0, -16};
    return engine.CreateObject("Scripts")->AddComponent<MakeCube>();
}

void BuildMainGameScene(Engine& engine) {
    BuildBoardObjects(engine);
}

}  // namespace tessera
