#include "scenes/LevelDemo.h"

#include <cstdio>

#include "board/MakeCube.h"
#include "menus/MenuScript.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "scenes/MainGameScene.h"

namespace tessera {

namespace {

// Starts the level once the board has had its scene start, shows every cube on its grid point
// without the opening flight, then turns the camera slowly around the board.
class LevelDemoDirector : public Behaviour {
public:
    LevelDemoDirector(MakeCube& board, int diff, int index) : board_(&board), diff_(diff), index_(index) {}

    void Update() override {
        Engine& engine = gameObject().engine();
        if (!started_) {
            started_ = true;
            engine.SendMessage(board_->Owner(), "Start" + std::to_string(diff_), index_);
            // A set flag makes the opening skip a slot: the placement step then leaves each
            // cube on its grid point, which is what a still picture wants.
            for (size_t s = 0; s < board_->PathRunFlag.size(); ++s) board_->PathRunFlag[s] = true;
            for (const Ref& cube : board_->childCubeObj)
                if (cube)
                    if (auto* mr = cube->GetComponent<MeshRenderer>()) mr->enabled = true;
        }
        angle_ += 12.0f * engine.time.deltaTime;
        if (GameObject* pivot = engine.Find("Pivot"))
            pivot->localRotation = Quat::Euler(32, 25 + angle_, 0);
    }

private:
    MakeCube* board_;
    int diff_, index_;
    bool started_ = false;
    float angle_ = 0;
};

}  // namespace

bool BuildLevelDemo(Engine& engine, const std::string& set, int index) {
    int diff = 0, challenge = 0, count = 0;
    if (set == "easy") {
        count = MenuScript::MaxLevel[0];
    } else if (set == "hard") {
        diff = 1;
        count = MenuScript::MaxLevel[1];
    } else if (set == "challenge") {
        challenge = 1;
        count = MenuScript::MaxLevelC[0];
    } else {
        std::fprintf(stderr, "tessera: unknown level set \"%s\" (easy, hard or challenge)\n", set.c_str());
        return false;
    }
    if (index < 0 || index >= count) {
        std::fprintf(stderr, "tessera: the %s set has levels 0 to %d\n", set.c_str(), count - 1);
        return false;
    }
    MenuScript::SelDiff = diff;
    MenuScript::SelChallengeMode = challenge;
    MenuScript::SelLevel = index;
    MakeCube& board = BuildBoardObjects(engine);
    GameObject* cam = engine.Find("Main Camera");
    if (cam) cam->localPosition = {0, 0, -17};
    if (auto bg = Resources::Load("Main/play_back0" + std::to_string(MenuScript::SelStyle + 1))) {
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
