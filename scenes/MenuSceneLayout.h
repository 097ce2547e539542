// Scene content of the main menu that follows the screen: the camera's field of view that fits
// one view's content on any screen, where the buttons of the main view and the challenge grid
// stand for a portrait or a landscape screen, the title picture over the main view (faded out
// while the camera is elsewhere), the help picture's size, the backdrop that fills the view and
// the grid's level range. A behaviour on "MenuSceneLayout"; its LateUpdate runs after the rig has
// moved the camera and redoes the layout whenever the screen's size changes.
//
// Reads: MenuScript::SelPage, SelPageMax, FrameMax (the range text); the camera rig's position.
// Writes only positions, sizes, the field of view, the title's alpha and the range text.
#pragma once

#include "menus/MenuScript.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace tessera {

class MenuSceneLayout : public Behaviour {
public:
    void Start() override;
    void LateUpdate() override;

    // World units from the camera to a view group's plane (the target's 17 and the rig's 5).
    static constexpr float kViewDistance =
        MenuScript::kTargetInFront + MenuScript::kViewingDistance;
    // True when the main view's title goes to the left of the buttons.
    static bool Landscape(Vec2 screen);
    // The vertical field of view, degrees, that shows a view's content box on this screen.
    static float FieldOfView(Vec2 screen);

private:
    void Arrange(Vec2 screen);
    void PlaceTitle(Vec2 screen);
    void FadeTitle();
    void ShowPageRange();
    void FitBackground(Vec2 screen);

    Ref camera_, rig_, target_, background_, title_, main_, grid_, help_, pageText_;
    Vec2 laidOutFor_;
    int shownPage_ = -1;
};

}  // namespace tessera
