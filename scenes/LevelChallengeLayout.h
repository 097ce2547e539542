// Scene content of the challenge level grid that follows the screen: where the title, the 15
// cells with their parts and the five buttons sit on a portrait screen (three columns, the
// buttons in a row below) or a landscape one (five columns, the page buttons beside the grid),
// and the background that covers the screen. A behaviour on "LevelChallengeLayout"; its
// LateUpdate redoes the layout whenever the screen's size changes. Writes only positions, sizes
// and font sizes.
#pragma once

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace tessera {

class LevelChallengeLayout : public Behaviour {
public:
    void Start() override;
    void LateUpdate() override;

    // True when the grid goes five columns wide (a screen clearly wider than high).
    static bool Landscape(Vec2 screen);
    // The share of a cell's side that its frame's inner face takes, centred (the current
    // cell's frame has the widest rim); every text of a cell stays inside it.
    static constexpr float kCellFace = 0.72f;

private:
    void Layout(Vec2 screen);
    Vec2 laidOutFor_;
};

}  // namespace tessera
