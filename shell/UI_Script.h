// A heads-up display laid out for the screen's width: a title at the top centre, a progress bar
// on its background and four texts (level, tiles, time, best), all placed from the top edge and
// scaled from a design 1080 pixels wide. A behaviour of the scene that holds "/Canvas/…" below;
// it places everything when the scene starts and copies the shared strings and the bar value
// into the display in every GUI pass. Nothing in the game writes those statics today, so the
// texts stay empty and the bar has no width unless something sets them.
//
// Shared fields read: UiTextLevelStr, UiTextTilesStr, UiTextTimeStr, UiTextBestStr,
// ProgressBarVal (writers: none in the game). Written at start: the first three strings (empty).
#pragma once

#include <array>
#include <string>

#include "platform/GameObject.h"

namespace tessera {

class UI_Script : public Behaviour {
public:
    inline static std::string UiTextLevelStr;
    inline static std::string UiTextTilesStr;
    inline static std::string UiTextTimeStr;
    inline static std::string UiTextBestStr;
    inline static float ProgressBarVal = 0;  // the bar's width as a share of its full width

    // The scene objects, by path from the root.
    static constexpr const char* kTitleImagePath = "/Canvas/TitleImage";
    static constexpr const char* kProgressBarBackPath = "/Canvas/ProgressBarBack";
    static constexpr const char* kProgressBarPath = "/Canvas/ProgressBar";
    static constexpr const char* kTextLevelPath = "/Canvas/TextLevel";
    static constexpr const char* kTextTilesPath = "/Canvas/TextTiles";
    static constexpr const char* kTextTimePath = "/Canvas/TextTime";
    static constexpr const char* kTextBestPath = "/Canvas/TextBest";

    static constexpr float kDesignWidth = 1080;

    // ---- engine entry points ----
    void Start() override;  // finds and places the seven objects
    void OnGUI() override;  // copies the strings and the bar value

    // ---- button handlers ----
    void BottonProc1();  // (sic) only logs "B1 OK"

    // Pixel size of the texts' font: 44 r, cut toward zero. The canvas counts in pixels of the
    // 1080-wide design, so the texts get the size that draws this many pixels.
    int TextFontPixels = 0;

    float ScaleRateX = 1;  // screen width / 1080
    // (x, distance from the top) of level, tiles, time and best, in design pixels; the fifth
    // pair is not used.
    std::array<float, 10> TextLocXY{167, 60, 540, 60, 167, 125, 540, 125, 0, 0};

    Ref UiTitleImageObject, UiProgressBarBackObject, UiProgressBarObject, UiTextLevelObject,
        UiTextTilesObject, UiTextTimeObject, UiTextBestObject;

private:
    void SetBarWidth();
    float barWidthPixels_ = 0;  // the bar's full width, 900 r
};

}  // namespace tessera
