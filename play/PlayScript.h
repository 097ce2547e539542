// The play scene's controller. Until the play scene lands this holds only the shared fields
// that the board writes: the aid counters and the queued sound cue.
#pragma once

#include "platform/GameObject.h"

namespace tessera {

class PlayScript : public Behaviour {
public:
    // Sound cue numbers.
    static constexpr int SD_Start = 1;
    static constexpr int SD_Paired = 2;
    static constexpr int SD_Final = 3;
    static constexpr int SD_Hint = 4;
    static constexpr int SD_Reshuffle = 5;
    static constexpr int SD_Clicked = 6;
    static constexpr int SD_Error = 7;
    static constexpr int SD_OhOh = 8;
    static constexpr int SD_Good = 9;

    inline static bool DemoVideo = false;  // the demonstration variant "MainGameVideo"
    inline static int PlaySoundIdx = 0;    // one queued cue; writers: the board (hint, quick match)
    inline static int HintCount = 0;       // hints left in this level; the board lowers it
    inline static int ReshuffleCount = 0;  // reshuffles left in this level; the board lowers it
};

}  // namespace tessera
