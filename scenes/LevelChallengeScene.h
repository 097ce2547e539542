// The challenge level grid scene "LevelChallenge": a canvas with the title, the 15 cells with
// their frame, lock and four texts, the page and home buttons, the grid's controller and the
// layout that places it all for the screen.
#pragma once

namespace tessera {

class Engine;

void BuildLevelChallengeScene(Engine& engine);

}  // namespace tessera
