// The scene tree as text, for whoever inspects the game from outside (tests, bug reports): one
// line an object in tree order,
//   obj <path> active <0|1> [text "<UI or 3D text>"] [sprite <path>] [material <path>]
//       [pos <x> <y> <z>]
// with the path as the game finds the object ("MenuPanel/Canvas/MenuPanel/LevelText"), the
// resource paths of its picture or first material and its world position (3 decimals).
#pragma once

#include <cstdio>
#include <string>

namespace tessera {

class Engine;

std::string SceneDump(const Engine& engine);
void PrintSceneDump(const Engine& engine, std::FILE* out);

}  // namespace tessera
