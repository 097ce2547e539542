// The main menu scene "Menu": a small world of sprite buttons in four view groups under
// "TarMenuObjects", the camera rig that glides after "CamTarget", the title on a canvas, the
// controller MenuScript and the layout that follows the screen (MenuSceneLayout).
#pragma once

namespace tessera {

class Engine;

void BuildMenuScene(Engine& engine);

}  // namespace tessera
