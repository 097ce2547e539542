// What the browser page may ask of the running game, for its tests: the scene's objects and
// where one is on the screen. The browser build only.
#if defined(__EMSCRIPTEN__)

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/SceneDump.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/UI.h"

namespace tessera {
namespace {
std::string answer;  // the last answer's text, kept until the next question
}  // namespace
}  // namespace tessera

extern "C" {

// The scene, one object a line, as --dump prints it.
EMSCRIPTEN_KEEPALIVE const char* tessera_dump() {
    tessera::answer = tessera::Engine::CurrentOrNull()
                          ? tessera::SceneDump(*tessera::Engine::CurrentOrNull())
                          : "";
    return tessera::answer.c_str();
}

// Where the active object at `path` is on the screen: "x y w h" as shares of the screen's width
// and height from its top left (for an object in the world without a sprite, w and h are 0 and
// x y its centre), or "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* tessera_where(const char* path) {
    using namespace tessera;
    answer.clear();
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return answer.c_str();
    GameObject* obj = engine->Find(path);
    if (!obj || !obj->activeInHierarchy()) return answer.c_str();
    const Vec2 screen = engine->ScreenSize();
    float x = 0, y = 0, w = 0, h = 0;
    if (obj->GetComponent<UIRect>()) {
        const ScreenRect r = UI::ComputeRect(*obj, screen);
        x = r.x, y = r.y + r.h, w = r.w, h = r.h;
    } else if (Camera* cam = engine->MainCamera()) {
        const Vec3 p = cam->WorldToScreenPoint(obj->Position(), screen);
        if (p.z <= 0) return answer.c_str();
        x = p.x, y = p.y;
        // A sprite in the world: the screen's box round its corners (an upright sprite's
        // picture, as the menus' buttons are).
        auto* sprite = obj->GetComponent<SpriteRenderer>();
        if (sprite && sprite->sprite) {
            const SpriteResource& r = *sprite->sprite;
            const Vec3 scale = obj->LossyScale();
            const Vec2 size = {r.sizePixels.x / r.pixelsPerUnit * scale.x,
                               r.sizePixels.y / r.pixelsPerUnit * scale.y};
            const Vec3 o = obj->Position();
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (float u : {-r.pivot.x, 1 - r.pivot.x})
                for (float v : {-r.pivot.y, 1 - r.pivot.y}) {
                    const Vec3 c = cam->WorldToScreenPoint(
                        o + obj->Rotation() * Vec3{u * size.x, v * size.y, 0}, screen);
                    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
                    y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
                }
            x = x0, y = y1, w = x1 - x0, h = y1 - y0;
        }
    } else {
        return answer.c_str();
    }
    char text[128];
    std::snprintf(text, sizeof text, "%.5f %.5f %.5f %.5f", x / screen.x, 1 - y / screen.y,
                  w / screen.x, h / screen.y);
    answer = text;
    return answer.c_str();
}

// The frames run so far, or -1 without a game.
EMSCRIPTEN_KEEPALIVE long tessera_frame() {
    const tessera::Engine* engine = tessera::Engine::CurrentOrNull();
    return engine ? engine->time.frameCount : -1;
}
}

#endif
