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

#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/UI.h"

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
    void LayoutPausePanel(Vec2 screen);
    void FollowBoard(Vec2 screen, bool resized);
    std::vector<ScreenRect> HudRects(Vec2 screen) const;
    void FitBackground(Vec2 screen);
    void ShowBanner(Vec2 screen);

    Ref camera_, background_, mess_, ribbon_, tapToStart_, rig_, target_, play_;
    Vec2 laidOutFor_;
    bool framed_ = false;
    std::vector<Vec3> corners_;  // of the cubes' boxes, at their grid points
    float startDistance_ = 23;   // the distance the whole board was framed at
    Vec3 pivot_;                 // where the rig's target is put
    float turnFit_ = 0;          // tan(fov / 2) that keeps the board on the screen as it turns
    float fitTanHalf_ = 0;       // tan(fov / 2) of the view the board is framed in
    // The distance the cubes left are framed at, and where the follow has eased to.
    float wantedDistance_ = 23, followDistance_ = 23;
};

}  // namespace tessera
