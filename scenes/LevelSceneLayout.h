// Scene content of the level select that follows the screen: where the level line, the "tap to
// start" picture and the six buttons sit for a portrait or a landscape screen, the rig's pivot
// at the height of the preview's middle, the field of view that lets each level's preview fill
// the room the buttons leave, and the background that fills the view. A behaviour on
// "LevelSceneLayout"; its LateUpdate runs after the controllers and the rig have moved things
// and redoes the layout when the screen's size changes or the preview is rebuilt.
//
// Reads: the slot's QuickShowProc (its cubes and build count). Writes only positions, sizes,
// font sizes, the pivot's height and the camera's field of view.
#pragma once

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace tessera {

class QuickShowProc;

class LevelSceneLayout : public Behaviour {
public:
    void Start() override;
    void LateUpdate() override;

    // The on-screen room left for the preview, in pixels, centred on the screen.
    static Vec2 PreviewRoom(Vec2 screen);

private:
    void LayoutUi(Vec2 screen);
    void FramePreview(Vec2 screen);
    void FitBackground(Vec2 screen);

    Ref camera_, pivot_, background_, hint_;
    QuickShowProc* preview_ = nullptr;
    Vec2 laidOutFor_;
    int framedBuild_ = -1;
    float radius_ = 4;  // world units the view must hold around the preview's middle
};

}  // namespace tessera
