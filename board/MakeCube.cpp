// The board controller: creation values, scene start, the level starts and the board loop.
#include "board/MakeCube.h"

#include <algorithm>

#include "board/BoardNames.h"
#include "board/PathFollower.h"
#include "menus/MenuScript.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "play/PlayScenePaths.h"

namespace tessera {

const std::array<const char*, 34> MakeCube::TabMahjongMats = {
    "mjpng_w1", "mjpng_w2", "mjpng_w3", "mjpng_w4", "mjpng_w5", "mjpng_w6", "mjpng_w7",
    "mjpng_w8", "mjpng_w9", "mjpng_c1", "mjpng_c2", "mjpng_c3", "mjpng_c4", "mjpng_c5",
    "mjpng_c6", "mjpng_c7", "mjpng_c8", "mjpng_c9", "mjpng_t1", "mjpng_t2", "mjpng_t3",
    "mjpng_t4", "mjpng_t5", "mjpng_t6", "mjpng_t7", "mjpng_t8", "mjpng_t9", "mjpng_ee",
    "mjpng_ss", "mjpng_ww", "mjpng_nn", "mjpng_cc", "mjpng_ff", "mjpng_bb"};

// The plant names skip 24 and 33 on purpose: the face index, not the number, picks a face.
const std::array<const char*, 34> MakeCube::TabPlantMats = {
    "plant_mat_01", "plant_mat_02", "plant_mat_03", "plant_mat_04", "plant_mat_05", "plant_mat_06",
    "plant_mat_07", "plant_mat_08", "plant_mat_09", "plant_mat_10", "plant_mat_11", "plant_mat_12",
    "plant_mat_13", "plant_mat_14", "plant_mat_15", "plant_mat_16", "plant_mat_17", "plant_mat_18",
    "plant_mat_19", "plant_mat_20", "plant_mat_21", "plant_mat_22", "plant_mat_23", "plant_mat_25",
    "plant_mat_26", "plant_mat_27", "plant_mat_28", "plant_mat_29", "plant_mat_30", "plant_mat_31",
    "plant_mat_32", "plant_mat_34", "plant_mat_35", "plant_mat_36"};

// Two names beyond the 34 faces; no face index reaches them.
const std::array<const char*, 36> MakeCube::TabOracleMats = {
    "Orpng_c1",  "Orpng_c2",  "Orpng_c3",  "Orpng_c4",  "Orpng_c5",  "Orpng_c6",
    "Orpng_c7",  "Orpng_c8",  "Orpng_c9",  "Orpng_c10", "Orpng_c11", "Orpng_c12",
    "Orpng_c13", "Orpng_c14", "Orpng_c15", "Orpng_c16", "Orpng_c17", "Orpng_c18",
    "Orpng_c19", "Orpng_c20", "Orpng_c21", "Orpng_c22", "Orpng_c23", "Orpng_c24",
    "Orpng_c25", "Orpng_c26", "Orpng_c27", "Orpng_c28", "Orpng_c29", "Orpng_c30",
    "Orpng_c31", "Orpng_c32", "Orpng_c33", "Orpng_c34", "Orpng_c35", "Orpng_c36"};

// Kept for a fourth style; nothing reads it.
const std::array<const char*, 44> MakeCube::TabFruitMats = {
    "fruit_mat_01", "fruit_mat_02", "fruit_mat_03", "fruit_mat_04", "fruit_mat_05", "fruit_mat_06",
    "fruit_mat_07", "fruit_mat_08", "fruit_mat_09", "fruit_mat_10", "fruit_mat_11", "fruit_mat_12",
    "fruit_mat_13", "fruit_mat_14", "fruit_mat_15", "fruit_mat_16", "fruit_mat_17", "fruit_mat_18",
    "fruit_mat_19", "fruit_mat_20", "fruit_mat_21", "fruit_mat_22", "fruit_mat_23", "fruit_mat_24",
    "fruit_mat_25", "fruit_mat_26", "fruit_mat_27", "fruit_mat_28", "fruit_mat_29", "fruit_mat_30",
    "fruit_mat_31", "fruit_mat_32", "fruit_mat_33", "fruit_mat_34", "fruit_mat_35", "fruit_mat_36",
    "fruit_mat_37", "fruit_mat_38", "fruit_mat_39", "fruit_mat_40", "fruit_mat_41", "fruit_mat_42",
    "fruit_mat_43", "fruit_mat_44"};

MakeCube::MakeCube() : PathScripts(400), PathRunFlag(400, false) {
    OnMessage("Start0", [this](int rel) { Start0(rel); });
    OnMessage("Start1", [this](int rel) { Start1(rel); });
    OnMessage("Start2", [this](int rel) { Start2(rel); });
    OnMessage("StartFile", [this](int rel) { StartFile(rel); });
    OnMessage("SeledObject", [this](const std::string& name) { SeledObject(name); });
    OnMessage("SetHint", [this](int rel) { SetHint(rel); });
    OnMessage("SetReshuffle", [this](int rel) { SetReshuffle(rel); });
    OnMessage("ChangeAllcubeMaterial", [this](int res) { ChangeAllcubeMaterial(res); });
}

void MakeCube::Start() {
    Cells = CellGrid();
    childCubeObj.assign(300, Ref());
    childPreRemovedCubeIdx.assign(22, 0);
    childPreRemovedCubeStep.assign(22, 0);
    childPreRemovedCubeTime.assign(22, 0.0f);
    childPreRemovedCubeObjDistance.assign(22, 0.0f);
    childPreRemovedCubeObjNewPos.assign(22, Vec3{});
    Engine& engine = gameObject().engine();
    CamManager = engine.Find(PlayPaths::kMainCamera);
    MjMastObj = engine.Find(BoardNames::kBoardRoot);
    PathMastObj = engine.Find(BoardNames::kPathRoot);
    ViewCamManager = engine.Find(BoardNames::kViewCamera);
    if (ViewCamManager) ViewObjectPos = ViewCamManager->Position() + Vec3{0, 0, 1.5f};
    CamPivotManager = engine.Find(PlayPaths::kPivot);
    SelStyle = MenuScript::SelStyle;
    SelChallengeMode = MenuScript::SelChallengeMode;
    RunPathFlag = false;
    FinalDelayTime = -1;
    FinalFlag = false;
    SeledCount = 0;
}

// ---------------------------------------------------------------------------------------------
// Level starts. Decode, deal, build, time the opening; the first shuffle runs on the next frame.
// ---------------------------------------------------------------------------------------------

void MakeCube::LevelStart(int source, int rel, bool logStart0) {
    FinalFlag = false;
    SelDiff = MenuScript::SelDiff;
    LastRefusal.clear();
    if (logStart0) Log::Line("Start0  ", rel);
    if (!CopyLevelBuffer0(source, rel)) {
        ClearBoard();
        return;
    }
    SetLevel0(CardDefAmount);
    CreateCube(0);
    InitPathVal();
    RepTime = 0.01f;
}

void MakeCube::Start0(int rel) {
    LevelStart(0, rel, true);
}
void MakeCube::Start1(int rel) {
    LevelStart(1, rel, false);
}
void MakeCube::Start2(int rel) {
    LevelStart(2, rel, false);
}

void MakeCube::StartFile(int /*rel*/) {
    FinalFlag = false;
    SelDiff = 0;
    LastRefusal.clear();
    if (!LoadData() || !CopyLevelBuffer0(-1, 0)) {
        ClearBoard();
        return;
    }
    SetLevel0(CardDefAmount);
    Log::Write("StartFile");
    CreateCube(0);
    InitPathVal();
    RepTime = 0.01f;
}

// A refused level start leaves an empty board. An earlier level of the same visit would
// otherwise stay on it, playable under counts that are not its own, with its selection, hint
// pair and timers still due. The extents stay as decoded; every step that scans them holds
// itself inside the grid.
void MakeCube::ClearBoard() {
    Engine& engine = gameObject().engine();
    for (size_t slot = 0; slot < childCubeObj.size(); ++slot) {
        // A path copy of the opening is no child of its cube, so it would outlive it.
        if (slot < PathScripts.size())
            if (PathFollower* follower = PathScripts[slot].Get())
                engine.Destroy(follower->PathObj.Get());
        engine.Destroy(childCubeObj[slot].Get());
        childCubeObj[slot] = Ref();
    }
    PathRunFlag.assign(PathRunFlag.size(), false);
    for (int x = 0; x < CellGrid::kSize; ++x)
        for (int y = 0; y < CellGrid::kSize; ++y)
            for (int z = 0; z < CellGrid::kSize; ++z) {
                CCells& cell = Cells(x, y, z);
                cell.Loc = 0;
                cell.Idx = -1;
                cell.Type = -1;
            }
    std::fill(childPreRemovedCubeIdx.begin(), childPreRemovedCubeIdx.end(), 0);
    std::fill(childPreRemovedCubeTime.begin(), childPreRemovedCubeTime.end(), 0.0f);
    CardDefAmount = CardAmount = 0;
    enPairAmounmt = 0;
    SeledCount = 0;
    SeledName0.clear();
    SeledName1.clear();
    MaskBackX = -1;
    enPairHitX1 = enPairHitY1 = enPairHitZ1 = -1;
    enPairHitX2 = enPairHitY2 = enPairHitZ2 = -1;
    RepTime = 0;
    MoveTime = 0;
    MaskCanbeSelectTime = 0;
    ShowHintTime = 0;
    FinalDelayTime = -1;
}

// ---------------------------------------------------------------------------------------------
// The board loop. The order is fixed: removals shrink before timers run down, the shuffle runs
// before the pair check of the same frame, and placement comes last so that it sees the faces
// the shuffle of this frame dealt.
// ---------------------------------------------------------------------------------------------

void MakeCube::Update() {
    float dt = gameObject().engine().time.deltaTime;
    PreRemovedCubeProc(dt);
    if (RepeatTime < 10000) {
        RepeatTime += dt;
        if (RepeatTime > 3) RepeatCount = 0;
    }
    if (FinalDelayTime > 0) {
        FinalDelayTime -= dt;
        if (FinalDelayTime <= 0) FinalFlag = true;
    }
    if (RunPathTime > 0) {
        RunPathTime -= dt;
        if (RunPathTime <= 0) RunPathFlag = true;
    }
    if (ShowReshuffleTime > 0) ShowReshuffleTime -= dt;
    if (ShowHintTime > 0) {
        ShowHintTime -= dt;
        if (ShowHintTime < 0) HideHint();
    }
    // Runs down below 0 once and then stays there.
    if (BusyTime >= 0) BusyTime -= dt;
    if (RepTime > 0) {
        RepTime -= dt;
        if (RepTime <= 0) RunShuffle();
    }
    DeadBoardStep(dt);
    MoveRandom();
}

}  // namespace tessera
