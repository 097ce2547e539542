// The play scenes "MainGame" and "MainGameVideo".
#pragma once

namespace tessera {

class Engine;
class MakeCube;

void BuildMainGameScene(Engine& engine);
// The objects the board controller works with: "Scripts" (the board), "MjMastObj",
// "PathMastObj", "Pivot" with "Main Camera", and "View Camera". Returns the board.
MakeCube& BuildBoardObjects(Engine& engine);

}  // namespace tessera
