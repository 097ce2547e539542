// The main menu's controller. Until the menu scene lands this holds only the cross-scene
// selections that the board and the play scene read: one copy for the process, set by the
// menus before they load a play scene.
#pragma once

#include "platform/GameObject.h"

namespace tessera {

class MenuScript : public Behaviour {
public:
    // -- cross-scene selections (writers: the main menu, level select, challenge grid) --
    inline static int SelDiff = 0;           // 0 easy, 1 hard
    inline static int SelChallengeMode = 0;  // 1 when the challenge set is chosen
    inline static int SelLevel = 0;          // 0-based level index in the chosen set
    inline static int SelStyle = 0;          // 0 mahjong, 1 plant, 2 oracle
    inline static bool SelSound = false;     // sound on
    inline static int MaxLevel[5] = {150, 200, 100, 100, 100};  // elements 2–4 are never read
    inline static int MaxLevelC[5] = {240, 30, 40, 80, 120};    // elements 1–4 are never read
    inline static int RecordRunMax = 300;  // open-level limit of the set in play
    inline static int SelPage = 0;
    inline static int SelPageMax = 0;
    inline static int RunStep = 0;
};

}  // namespace tessera
