// Scene content of the play scene that follows the screen: where the HUD, the end panels and
// the level ribbon sit for a portrait or a landscape screen, the camera's field of view that
// lets the level's board fill the short side between them, the rig's target at the board's
// centre and the background that fills the view. A behaviour on "PlaySceneLayout"; its
// LateUpdate runs after the controllers have moved things and before the frame is drawn, and
// redoes the layout whenever the screen's size changes.
//
// Reads: MakeCube::DefMaxX/Y/Z and the board's cubes (once the level is built),
// CameraClipGuard::closestDistance1 (the distance the board is framed for), the banner's world
// position (PlayHintLevelMess). Writes only positions, sizes and the camera's field of view.
#pragma once

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace tessera {

class MakeCube;

class PlaySceneLayout : public Behaviour {
public:
    void Start() override;
    void LateUpdate() override;

    MakeCube* Board = nullptr;  // set by the scene builder

    // Design units: a portrait screen 1080 units wide; one unit is this many pixels.
    static float UnitPixels(Vec2 screen);
    // True when the HUD goes to the sides (a screen clearly wider than high).
    static bool Landscape(Vec2 screen);

private:
    void LayoutHud(Vec2 screen);
    void LayoutFinalPanel(const char* panel, Vec2 screen);
    void FrameBoard(Vec2 screen);
    void FitBackground(Vec2 screen);
    void ShowBanner(Vec2 screen);

    Ref camera_, background_, mess_, ribbon_, tapToStart_;
    Vec2 laidOutFor_;
    bool framed_ = false;
    float boardRadius_ = 6;  // world units the view must hold around the centre
    float framedDistance_ = 23;
};

}  // namespace tessera
