// The screen-space canvas: rectangles laid out from a reference screen 1080 pixels wide,
// images, texts and buttons that call a named operation of a controller when tapped.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/GameObject.h"
#include "platform/Resources.h"

namespace tessera {

constexpr float kReferenceWidth = 1080;
constexpr float kReferenceHeight = 1920;

// Marks the root of a canvas; its children with a UIRect are laid out on the screen.
class Canvas : public Component {
public:
    int sortingOrder = 0;
};

// A rectangle relative to its parent's rectangle, in reference pixels. Anchors are fractions
// of the parent (0,0 bottom left); with equal anchors the size is sizeDelta.
class UIRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
};

class UIImage : public Component {
public:
    std::shared_ptr<const SpriteResource> sprite;
    Color color = Color::White();
    bool preserveAspect = false;
};

class UIText : public Component {
public:
    enum class Align { Left, Center, Right };
    std::string text;
    int fontSize = 48;  // reference pixels
    Color color = Color::White();
    Align align = Align::Center;
    bool bold = false;
};

// Calls `operation` on the behaviours of `target` (by-name, like a message) when a press that
// began on the button ends on it. `onClick`, when set, is called instead.
class UIButton : public Component {
public:
    Ref target;
    std::string operation;
    std::function<void()> onClick;
    bool interactable = true;
    bool pressed = false;  // a press began on it and has not ended
};

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;  // pixels, origin bottom left
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

namespace UI {
// Pixels per reference pixel for a screen (the canvas scales with the screen width).
float ScaleFactor(Vec2 screen);
// The on-screen rectangle of an object under a canvas; the whole screen for the canvas root.
ScreenRect ComputeRect(const GameObject& obj, Vec2 screen);
// Layouts think in screen pixels; these put an object under a canvas with its centre at a
// point and a size given in pixels. PlaceAtPixels counts from the parent's bottom left corner
// (the parent covering the screen, or placed relative to it); PlaceFromParentCentre counts
// from the parent's centre. An object without a UIRect, or none at all, is left alone.
void PlaceAtPixels(GameObject* obj, Vec2 screen, Vec2 centerPx, Vec2 sizePx);
void PlaceFromParentCentre(GameObject* obj, Vec2 screen, Vec2 offsetPx, Vec2 sizePx);
}  // namespace UI

}  // namespace tessera
