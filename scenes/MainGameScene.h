// The play scenes "MainGame" and "MainGameVideo".
#pragma once

namespace tessera {

class Engine;
class MakeCube;

void BuildMainGameScene(Engine& engine);
void BuildMainGameVideoScene(Engine& engine);  // the play scene with the demo showcase
// The objects the board controller works with: "Scripts" (the board), "MjMastObj",
// "PathMastObj", "Pivot" with "Main Camera", and "View Camera". Returns the board.
MakeCube& BuildBoardObjects(Engine& engine);

}  // namespace tessera
