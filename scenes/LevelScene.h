// The level select "Level": the preview slot "L1 Camera" (its camera and preview builder) on an
// orbit rig that turns around "MjMastObj", the level line and six buttons under
// "UiPanel/Canvas", the controller "LevelScript", and the layout that follows the screen.
#pragma once

namespace tessera {

class Engine;

void BuildLevelScene(Engine& engine);

}  // namespace tessera
