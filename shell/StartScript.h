// The start scene's controller, which outlives every scene load. Until the start scene lands
// this holds only the advert request flags that the other scenes raise: a raised flag is a
// request, taken (and cleared) by the advertising side at most one a frame.
#pragma once

#include "platform/GameObject.h"

namespace tessera {

class StartScript : public Behaviour {
public:
    inline static bool LangZhFlag = false;  // the system language is Chinese

    // -- advert requests (writers: the play scene, the menus; reader: the advertising side) --
    inline static bool InterstitialShowFlag = false;
    inline static bool InterstitialReloadFlag = false;
    inline static bool InterstitialCloseFlag = false;
    inline static bool BannerViewReloadFlag = false;
    inline static bool BannerViewCloseFlag = false;
    inline static bool RewarShowFlag = false;  // (sic)
    inline static bool RewarReloadFlag = false;
    inline static bool RewarCloseFlag = false;
};

}  // namespace tessera
