#include "scenes/BackdropFit.h"

#include <algorithm>
#include <cmath>

#include "platform/Render.h"

namespace tessera {

void CoverView(GameObject& backdrop, float distance, float fieldOfView, Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return;
    // A backdrop whose picture is not loaded yet is taken at the size of the phone-sized art.
    Vec2 size{10.8f, 19.2f};
    if (auto* sr = backdrop.GetComponent<SpriteRenderer>(); sr && sr->sprite)
        size = sr->sprite->sizePixels * (1.0f / sr->sprite->pixelsPerUnit);
    const float viewH = 2 * distance * std::tan(fieldOfView * kDegToRad * 0.5f);
    const float viewW = viewH * screen.x / screen.y;
    const float k = std::max(viewH / size.y, viewW / size.x) * 1.02f;
    backdrop.localScale = {k, k, 1};
}

}  // namespace tessera
