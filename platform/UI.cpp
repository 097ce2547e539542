/*
 * Converts between reference pixels and screen pixels in both directions. ComputeRect resolves an
 * object's rectangle from its ancestors' down, while the two Place functions store pixel values
 * divided by the same scale factor, so that ComputeRect gives them back.
 */
#include "platform/UI.h"

namespace tessera {

float UI::ScaleFactor(Vec2 screen) {
    return screen.x > 0 ? screen.x / kReferenceWidth : 1.0f;
}

namespace {

void PlaceAnchored(GameObject* obj, Vec2 screen, Vec2 anchor, Vec2 pointPx, Vec2 sizePx) {
    auto* r = obj ? obj->GetComponent<UIRect>() : nullptr;
    if (!r) return;
    const float k = UI::ScaleFactor(screen);
    r->anchorMin = r->anchorMax = anchor;
    r->pivot = {0.5f, 0.5f};
    // On a 540 pixel wide screen k is 0.5, so a 100 pixel size is stored as 200.
    r->anchoredPosition = pointPx * (1.0f / k);
    r->sizeDelta = sizePx * (1.0f / k);
}

}  // namespace

void UI::PlaceAtPixels(GameObject* obj, Vec2 screen, Vec2 centerPx, Vec2 sizePx) {
    PlaceAnchored(obj, screen, {0, 0}, centerPx, sizePx);
}

void UI::PlaceFromParentCentre(GameObject* obj, Vec2 screen, Vec2 offsetPx, Vec2 sizePx) {
    PlaceAnchored(obj, screen, {0.5f, 0.5f}, offsetPx, sizePx);
}

ScreenRect UI::ComputeRect(const GameObject& obj, Vec2 screen) {
    const auto* rect = obj.GetComponent<UIRect>();
    if (obj.GetComponent<Canvas>() || !rect) return {0, 0, screen.x, screen.y};
    // The recursion climbs until it meets a Canvas, an object without a UIRect or the top of the
    // tree, each of which counts as the whole screen.
    ScreenRect parent =
        obj.parent() ? ComputeRect(*obj.parent(), screen) : ScreenRect{0, 0, screen.x, screen.y};
    float k = ScaleFactor(screen);
    float ax0 = parent.x + parent.w * rect->anchorMin.x;
    float ay0 = parent.y + parent.h * rect->anchorMin.y;
    float ax1 = parent.x + parent.w * rect->anchorMax.x;
    float ay1 = parent.y + parent.h * rect->anchorMax.y;
    float w = (ax1 - ax0) + rect->sizeDelta.x * k;
    float h = (ay1 - ay0) + rect->sizeDelta.y * k;
    // The pivot sits at the anchor centre moved by anchoredPosition.
    float px = (ax0 + ax1) * 0.5f + rect->anchoredPosition.x * k;
    float py = (ay0 + ay1) * 0.5f + rect->anchoredPosition.y * k;
    // On a stretched axis the pivot's fraction of the anchor span replaces the centre: anchors 0
    // and 1 in a 400 pixel parent with pivot 0 give 0, not 200.
    if (rect->anchorMin.x != rect->anchorMax.x)
        px = ax0 + (ax1 - ax0) * rect->pivot.x + rect->anchoredPosition.x * k;
    if (rect->anchorMin.y != rect->anchorMax.y)
        py = ay0 + (ay1 - ay0) * rect->pivot.y + rect->anchoredPosition.y * k;
    return {px - w * rect->pivot.x, py - h * rect->pivot.y, w, h};
}

}  // namespace tessera
