// The demo view of one built-in level: its board with faces, turning slowly, for screenshots
// and the render benchmark. Builds into the current (empty) scene.
#pragma once

#include <string>

namespace tessera {

class Engine;

// set: a LevelSet's name; false (with a message on stderr) for an unknown set or
// an index outside it.
[[nodiscard]] bool BuildLevelDemo(Engine& engine, const std::string& set, int index);

}  // namespace tessera
