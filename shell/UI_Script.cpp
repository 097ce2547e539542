/*
 * Places a title, a progress bar and four texts on the canvas, then refreshes the bar and the
 * texts from static fields. Start finds the objects and turns design lengths into screen pixels by
 * the factor screen width / 1080; the helpers divide those by the canvas scale before writing to a
 * UIRect. OnGUI uses the references and the full bar width that Start stored, so Start has to run
 * first. An object or component that is not found is skipped.
 */
#include "shell/UI_Script.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/UI.h"

namespace tessera {

namespace {

// The canvas counts in reference pixels (the screen's width is 1080 of them); this layout is
// given in screen pixels, from the bottom left, with `pivot` on the point.
void PlacePixels(GameObject* obj, Vec2 screen, Vec2 point, Vec2 pivot) {
    auto* rect = obj ? obj->GetComponent<UIRect>() : nullptr;
    if (!rect) return;
    const float k = UI::ScaleFactor(screen);
    // With both anchors on the corner, anchoredPosition counts from the bottom left; at k = 0.5 a
    // point at x = 270 is stored as 540.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = pivot;
    rect->anchoredPosition = point * (1.0f / k);
}

void SizePixels(GameObject* obj, Vec2 screen, Vec2 size) {
    auto* rect = obj ? obj->GetComponent<UIRect>() : nullptr;
    if (!rect) return;
    rect->sizeDelta = size * (1.0f / UI::ScaleFactor(screen));
}

void SetText(const Ref& obj, const std::string& text) {
    if (auto* t = obj ? obj->GetComponent<UIText>() : nullptr) t->text = text;
}

}  // namespace

void UI_Script::Start() {
    Engine& engine = gameObject().engine();
    const Vec2 screen = engine.ScreenSize();
    const int width = static_cast<int>(screen.x), height = static_cast<int>(screen.y);
    const float r = static_cast<float>(width) / kDesignWidth;
    const float h = static_cast<float>(height);
    ScaleRateX = r;
    // These strings are static and outlive the scene, so old values would show again.
    // UiTextBestStr is not cleared and carries over.
    UiTextLevelStr.clear();
    UiTextTilesStr.clear();
    UiTextTimeStr.clear();

    UiTitleImageObject = engine.Find(kTitleImagePath);
    UiProgressBarBackObject = engine.Find(kProgressBarBackPath);
    UiProgressBarObject = engine.Find(kProgressBarPath);
    UiTextLevelObject = engine.Find(kTextLevelPath);
    UiTextTilesObject = engine.Find(kTextTilesPath);
    UiTextTimeObject = engine.Find(kTextTimePath);
    UiTextBestObject = engine.Find(kTextBestPath);

    // The canvas already scales every size by r; the local scales are kept as the layout
    // gives them, and the bar's horizontal one is applied as its width (SetBarWidth).
    if (GameObject* title = UiTitleImageObject.Get()) {
        title->localScale = {r, r, 1};
        PlacePixels(title, screen, {static_cast<float>(width / 2), h - 72.5f * r}, {0.5f, 0.5f});
    }
    Log::Line("Screen = ", width, " ", height, " ", r, " ", 135 * r);
    // Bar and background share this point and a left-centre pivot, so their left ends coincide.
    const Vec2 barAt{35 * r, h - 135 * r};
    if (GameObject* back = UiProgressBarBackObject.Get()) {
        back->localScale = {1, r, 2};
        SizePixels(back, screen, {900 * r, 22 * r});
        PlacePixels(back, screen, barAt, {0, 0.5f});
    }
    barWidthPixels_ = 900 * r;
    if (GameObject* bar = UiProgressBarObject.Get()) {
        bar->localScale = {1, r, 2};
        SizePixels(bar, screen, {barWidthPixels_, 20 * r});
        PlacePixels(bar, screen, barAt, {0, 0.5f});
    }
    const Ref* texts[] = {&UiTextLevelObject, &UiTextTilesObject, &UiTextTimeObject,
                          &UiTextBestObject};
    // Cut here, then rounded to nearest after dividing by k: at width 800, 44 r is 32.59, kept as
    // 32, and 32 / 0.741 gives font size 43.
    TextFontPixels = static_cast<int>(44 * r);
    const float k = UI::ScaleFactor(screen);
    for (size_t i = 0; i < 4; ++i) {
        GameObject* t = texts[i]->Get();
        if (!t) continue;
        PlacePixels(t, screen, {TextLocXY[2 * i] * r, h - TextLocXY[2 * i + 1] * r}, {0.5f, 0.5f});
        if (auto* text = t->GetComponent<UIText>())
            text->fontSize = static_cast<int>(std::lround(static_cast<float>(TextFontPixels) / k));
    }
}

void UI_Script::OnGUI() {
    // Without the level text the whole pass is skipped, the bar included.
    if (!UiTextLevelObject) return;
    SetText(UiTextLevelObject, UiTextLevelStr);
    SetText(UiTextTilesObject, UiTextTilesStr);
    SetText(UiTextTimeObject, UiTextTimeStr);
    SetText(UiTextBestObject, UiTextBestStr);
    if (GameObject* bar = UiProgressBarObject.Get()) {
        // Replaces the {1, r, 2} set by Start.
        bar->localScale = {ProgressBarVal, 1, 1};
        SetBarWidth();
    }
}

void UI_Script::SetBarWidth() {
    GameObject* bar = UiProgressBarObject.Get();
    auto* rect = bar ? bar->GetComponent<UIRect>() : nullptr;
    if (!rect) return;
    // Grows from its left end (the pivot), which stays where the start put it.
    const float k = UI::ScaleFactor(gameObject().engine().ScreenSize());
    // A negative value counts as 0, but nothing caps it above 1. At width 540 a value of 0.5 gives
    // 450 * 0.5 / 0.5 = 450 reference pixels.
    rect->sizeDelta.x = barWidthPixels_ * std::max(ProgressBarVal, 0.0f) / k;
}

void UI_Script::BottonProc1() {
    Log::Line("B1 OK");
}

}  // namespace tessera
