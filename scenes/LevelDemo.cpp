#include "scenes/LevelDemo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "board/MakeCube.h"
#include "levels/LevelSets.h"
#include "menus/MenuScript.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "play/PlayScenePaths.h"
#include "scenes/BackdropFit.h"
#include "scenes/MainGameScene.h"

namespace tessera {

namespace {

// Starts the level at the scene start, right after the board's own (the board is made first),
// shows every cube on its grid point without the opening flight, then turns the camera slowly
// around the board. The first picture already shows the board: the board deals in its update
// of the first frame, and the cubes are placed in the same frame instead of after the
// placement delay, which only matters to a player watching the deal.
class LevelDemoDirector : public Behaviour {
public:
    LevelDemoDirector(MakeCube& board, int diff, int index)
        : board_(&board), diff_(diff), index_(index) {}

    void Start() override {
        Engine& engine = gameObject().engine();
        engine.SendMessage(board_->Owner(), "Start" + std::to_string(diff_), index_);
        // A set flag makes the opening skip a slot: the placement step then leaves each cube on
        // its grid point, which is what a still picture wants.
        for (size_t s = 0; s < board_->PathRunFlag.size(); ++s) board_->PathRunFlag[s] = true;
        for (const Ref& cube : board_->childCubeObj)
            if (cube)
                if (auto* mr = cube->GetComponent<MeshRenderer>()) mr->enabled = true;
    }

    void Update() override {
        Engine& engine = gameObject().engine();
        if (!placed_ && board_->MoveTime > 0) {
            // The deal of this frame's board update waits for its placement step: run it now,
            // with the delay as good as over.
            placed_ = true;
            board_->MoveTime = std::numeric_limits<float>::min();
            board_->MoveRandom();
        }
        if (!framed_) framed_ = Frame(engine);
        angle_ += 12.0f * engine.time.deltaTime;
        if (GameObject* pivot = engine.Find(PlayPaths::kPivot))
            pivot->localRotation = Quat::Euler(32, 25 + angle_, 0);
    }

private:
    // Once the cubes stand on their grid points: the pivot goes to the board's centre and the
    // camera back just far enough that the board, turned any way, fills the narrow side of the
    // screen. False while the cubes still wait below.
    bool Frame(Engine& engine) {
        Vec3 sum;
        std::vector<Vec3> points;
        for (const Ref& cube : board_->childCubeObj)
            if (cube && cube->Position().y > -100) points.push_back(cube->Position());
        if (points.empty()) return false;
        for (Vec3 p : points) sum += p;
        Vec3 center = sum / static_cast<float>(points.size());
        float radius = 0;
        for (Vec3 p : points) radius = std::max(radius, Distance(p, center));
        radius += 0.55f;  // a cube's half diagonal
        GameObject* pivot = engine.Find(PlayPaths::kPivot);
        GameObject* cam = engine.Find(PlayPaths::kMainCamera);
        auto* camera = cam ? cam->GetComponent<Camera>() : nullptr;
        if (!pivot || !camera) return true;
        pivot->localPosition = center;
        Vec2 screen = engine.ScreenSize();
        float aspect = screen.y > 0 ? screen.x / screen.y : 1.0f;
        float tanHalfY = std::tan(camera->fieldOfView * kDegToRad * 0.5f);
        float tanHalf = std::min(tanHalfY, tanHalfY * aspect);
        float halfAngle = std::atan(tanHalf);
        float distance = radius / std::sin(halfAngle) * 0.92f;
        cam->localPosition = {0, 0, -distance};
        if (GameObject* back = engine.Find("Background")) {
            // The picture behind the board stays at the far end of the view, filling it.
            float far = distance + 40;
            back->localPosition = {0, 0, far};
            CoverView(*back, far, camera->fieldOfView, screen);
        }
        return true;
    }

public:
private:
    MakeCube* board_;
    int diff_, index_;
    bool placed_ = false;
    bool framed_ = false;
    float angle_ = 0;
};

}  // namespace

bool BuildLevelDemo(Engine& engine, const std::string& set, int index) {
    const LevelSet* found = FindLevelSet(set);
    if (!found) {
        std::fprintf(stderr, "tessera: unknown level set \"%s\" (%s)\n", set.c_str(),
                     LevelSetNames().c_str());
        return false;
    }
    const int diff = found->diff, challenge = found->challengeMode, count = found->Count();
    if (index < 0 || index >= count) {
        std::fprintf(stderr, "tessera: the %s set has levels 0 to %d\n", set.c_str(), count - 1);
        return false;
    }
    MenuScript::SelDiff = diff;
    MenuScript::SelChallengeMode = challenge;
    MenuScript::SelLevel = index;
    MakeCube& board = BuildBoardObjects(engine);
    GameObject* cam = engine.Find(PlayPaths::kMainCamera);
    if (cam) cam->localPosition = {0, 0, -17};
    // The same pairing of style and backdrop as the play scene.
    const int style = MenuScript::SelStyle;
    const bool knownStyle = style >= 0 && style < 3;
    if (auto bg = knownStyle ? Resources::Load(PlayPaths::PlayBackground(style)) : nullptr) {
        GameObject* back = engine.Instantiate(bg, {0, 0, 0}, {}, cam);
        if (back) {
            back->name = "Background";
            back->localPosition = {0, 0, 60};
            back->localRotation = {};
            float s = 60 * 1.2f / 9.6f;  // fill the view at that distance
            back->localScale = {s, s, 1};
            if (auto* sr = back->GetComponent<SpriteRenderer>()) sr->sortingOrder = -100;
        }
    }
    engine.CreateObject("LevelDemo")->AddComponent<LevelDemoDirector>(board, diff, index);
    return true;
}

}  // namespace tessera
