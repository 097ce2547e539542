// The picture behind a scene's world hangs at the far end of its camera's view and must fill it
// on any screen: every layout scales it the same way.
#pragma once

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace tessera {

// Scales `backdrop`, a sprite `distance` in front of a camera of `fieldOfView` degrees, so that
// it covers that camera's whole view on `screen`, with 2 % to spare so that no edge shows.
void CoverView(GameObject& backdrop, float distance, float fieldOfView, Vec2 screen);

}  // namespace tessera
