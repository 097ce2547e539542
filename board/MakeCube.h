// The board controller, a behaviour on the play scene's object "Scripts". The play scene
// drives it with by-name messages and polls its class-level fields; the engine calls Start once
// and Update once per frame (the board loop).
//
// Messages handled: "Start0", "Start1", "Start2" (level index), "StartFile" (ignored int),
// "SeledObject" (picked object name), "SetHint", "SetReshuffle", "ChangeAllcubeMaterial".
// Shared fields written: FinalFlag, RunPathFlag, CardAmount, BusyTime, RepTime (read by the
// play scene), PlayScript::HintCount, ReshuffleCount, PlaySoundIdx. Read: MenuScript::SelDiff,
// SelStyle, SelChallengeMode.
//
// Files: MakeCube.cpp (creation, scene start, messages, board loop), MakeCubeLayout.cpp
// (level text and decoding), MakeCubeDeal.cpp (tile deal), MakeCubeCubes.cpp (cube
// construction and looks), MakeCubePairs.cpp (pair check), MakeCubeSelection.cpp (picks and
// removal), MakeCubeAids.cpp (hint, reshuffle, shuffle, placement), MakeCubeOpening.cpp (fly-in).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/CCells.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace tessera {

class PathFollower;

class MakeCube : public Behaviour {
public:
    // ---- shape letters: the cell codes that build a cube (model and rotation by letter) ----
    static constexpr int CUBE_TRIS0 = 'a';
    static constexpr int CUBE_TRI_QML = 's';
    static constexpr int CUBE_TRI_QMU = 'd';
    static constexpr int CUBE_TRI_QMR = 'f';
    static constexpr int CUBE_TRI_QMB = 'g';
    static constexpr int CUBE_TRI_QUL = 'w';
    static constexpr int CUBE_TRI_QUU = 'e';
    static constexpr int CUBE_TRI_QUR = 'r';
    static constexpr int CUBE_TRI_QUB = 't';
    static constexpr int CUBE_TRI_QBL = 'x';
    static constexpr int CUBE_TRI_QBU = 'c';
    static constexpr int CUBE_TRI_QBR = 'v';
    static constexpr int CUBE_TRI_QBB = 'b';
    static constexpr int CUBE_TRI_TUL = 'y';
    static constexpr int CUBE_TRI_TUU = 'u';
    static constexpr int CUBE_TRI_TUR = 'i';
    static constexpr int CUBE_TRI_TUB = 'o';
    static constexpr int CUBE_TRI_TBL = 'h';
    static constexpr int CUBE_TRI_TBU = 'j';
    static constexpr int CUBE_TRI_TBR = 'k';
    static constexpr int CUBE_TRI_TBB = 'l';

    // ---- board-wide shared state (one copy for the process, kept across scene loads) ----
    inline static int DefMaxX = 0;  // grid extents: cells 0 … DefMax - 1 are scanned
    inline static int DefMaxY = 0;
    inline static int DefMaxZ = 0;
    inline static float RepTime = 0;   // s to the next shuffle; no pick while > 0 (writers: board)
    inline static float BusyTime = 0;  // s busy; no selection, aid or pick while > 0 (board)
    inline static int enPairAmounmt = 0;     // cubes with a partner at the last full check (sic)
    inline static bool FinalFlag = false;    // board cleared (board; play scene reads)
    inline static int SeledCount = 0;        // 0 nothing selected, 1 one cube selected
    inline static bool RunPathFlag = false;  // opening time over (board; play scene reads)
    inline static std::string FileTabDef0;   // layout text read from the level file
    inline static int CardDefAmount = 0;     // tile cells of the current level; 0 once refused
    inline static int CardAmount = 0;        // tiles still on the board (board, play scene)
    // Where LoadData reads the level file: "mjdef.txt" in the working directory unless the
    // command line names another file.
    inline static std::string LevelFilePath = "mjdef.txt";

    MakeCube();

    // ---- engine entry points ----
    void Start() override;   // scene start: grid, arrays, scene objects, selections
    void Update() override;  // the board loop

    // ---- level starts (messages) ----
    void Start0(int rel);
    void Start1(int rel);
    void Start2(int rel);
    void StartFile(int rel);
    [[nodiscard]] bool LoadData();  // false (with a log line) when the file cannot be read
    // Decodes a layout into the grid: source -1 is the level file, else the level table chosen
    // by SelChallengeMode / SelDiff. False (with a log line) when the layout cannot be played;
    // then nothing is copied into the grid and both tile counts are 0.
    [[nodiscard]] bool CopyLevelBuffer0(int ret, int rel);
    // Why the last level start built nothing ("Level 7 cannot be played: …"); empty after one
    // that built. The messages return nothing, so callers read the outcome here.
    std::string LastRefusal;

    // ---- tile deal ----
    void SetLevel0(int amount);

    // ---- cubes and looks ----
    void CreateCube(int val);
    static std::string GetNewCubeName(int rei);  // model name (BoardNames::ModelPath); "" for a
                                                 // non-shape code
    static Vec3 GetNewCubeRot(int rei);          // Euler degrees; (270, 0, 0) otherwise
    static int FaceSlot(int shape);              // material slot that carries the face
    float CaleLocPointX(int rex) const;
    float CaleLocPointY(int rey) const;
    float CaleLocPointZ(int rez) const;
    void ChangeCubeMaterial(int rex, int rey, int rez, int type);
    void ChangeAllcubeMaterial(int res);
    void ShowMaskCube0(GameObject* gobj, int inx, int iny, int inz, Vec3 pos);
    void HideMaskCube0(int rei);

    // ---- pairs ----
    int CheckGropEnPair(int selx, int sely, int selz);
    int CheckAllEnPair();         // count per kind; same result as the per-cell search
    int CheckAllEnPairPerCell();  // the per-cell search, kept as the reference
    enum class PairCheck { PerKind, PerCell };
    void DeadBoardStep(float dtime);  // board loop step 9

    // ---- selection and removal ----
    void SeledObject(const std::string& str);
    void GetTouchedIndexXY(const std::string& str);
    void StartupRemovedCube(int rei);
    void PreRemovedCubeProc(float dtime);
    void PairParticle(Vec3 pos);
    void CreateExp(Vec3 pos);

    // ---- hint and reshuffle ----
    void SetHint(int rel);
    void HideHint();
    void SetReshuffle(int rel);
    // The shuffle run (board loop step 8): up to `attempts` shuffles of the kinds, each followed
    // by the whole-board pair check, until a check finds a pair (or all of them when
    // `stopAtPair` is false, the worst case). Leaves the board as one RandomStartup after
    // another would, and returns the last check's count.
    int RunShuffle(int attempts = 130, PairCheck check = PairCheck::PerKind,
                   bool stopAtPair = true);
    void RandomStartup();
    void MoveRandom();

    // ---- opening fly-in ----
    void InitPathVal();
    void InitPathObject(GameObject* gobj, int rei);
    void InitPathParticle(GameObject* gobj, int rei);

    // ---- instance fields ----
    CellGrid Cells;
    Quat quatAng;
    std::vector<Ref> childCubeObj;  // by cube slot; slot 0 is never used (300 at scene start)
    Ref childCubeMask0, childCubeMask1, childCubeHint0, childCubeHint1;  // never assigned
    Ref CamPivotManager;
    Ref MjMastObj;    // "MjMastObj": parent of all cubes
    Ref PathMastObj;  // "PathMastObj": parent of the opening paths
    Ref CamManager;
    std::vector<int> childPreRemovedCubeIdx;  // removal slots (22; the first 10 are used)
    std::vector<int> childPreRemovedCubeStep;
    std::vector<float> childPreRemovedCubeTime;  // remaining shrink time per slot, s
    std::vector<float> childPreRemovedCubeObjDistance;
    std::vector<Vec3> childPreRemovedCubeObjNewPos;
    float MoveSpeedStep = 0;
    float MasterStepX = 0.8f, MasterStepY = 0.8f, MasterStepZ = 0.8f;
    Vec3 ViewObjectPos;
    Ref ViewCamManager;
    Ref ViewObject, ViewObject1;
    float RepeatCount = 0;  // quick matches in a row
    float RepeatTime = 0;   // s since the last match, counted up to 10000
    float MoveTime = 0;     // s of placement delay after a shuffle
    Ref CubeManager;
    Ref _camPlayer;
    int MaskBackX = -1, MaskBackY = 0, MaskBackZ = 0;          // cube with the selection look
    int enPairHitX1 = -1, enPairHitY1 = -1, enPairHitZ1 = -1;  // hint pair: the partner found
    int enPairHitX2 = -1, enPairHitY2 = -1, enPairHitZ2 = -1;  // and the cube searched for
    float FinalDelayTime = 0;  // s from the last match to FinalFlag; -1 idle
    float MoveSpeed = 0;
    std::array<int, 500> TabDefBuf{};  // dealt kinds, one per tile in build order
    int TouchLocXR = 0, TouchLocYR = 0, TouchLocZR = 0;
    int TouchLocX0 = 0, TouchLocY0 = 0, TouchLocZ0 = 0;
    int TouchLocX1 = 0, TouchLocY1 = 0, TouchLocZ1 = 0;
    std::string SeledName0, SeledName1;
    Ref SeledExp;  // the current tap effect
    int SelDiff = 0, SelStyle = 0, SelChallengeMode = 0;
    float RunPathTime = 9, PathDivStepTime = 0.1f;
    float MaskCanbeSelectTime = 0;
    float ShowHintTime = 0;
    float ShowReshuffleTime = 0;
    static constexpr std::array<int, 35> TabDefInit = {
        1,  2,  3,  4,  5,  6,  7,  8,  9,  17, 18, 19, 20, 21, 22, 23, 24, 25,
        33, 34, 35, 36, 37, 38, 39, 40, 41, 49, 50, 51, 52, 53, 54, 55, 0};
    static const std::array<const char*, 34> TabMahjongMats;
    static const std::array<const char*, 36> TabOracleMats;
    static const std::array<const char*, 34> TabPlantMats;
    static const std::array<const char*, 44> TabFruitMats;
    std::vector<ComponentRef<PathFollower>> PathScripts;  // by cube slot (400)
    std::vector<bool> PathRunFlag;                        // by cube slot (400)

private:
    void LevelStart(int source, int rel, bool logStart0);
    // After a refused level start: no cube, selection, hint pair or pending timer of an earlier
    // level is left, and the counts are 0. The extents stay as decoded.
    void ClearBoard();

    // A cube of the board as the shuffle and the pair check visit them (z-y-x order).
    struct BoardCube {
        CCells* cell;
        int x, y, z;
    };
    std::vector<BoardCube> CubesInOrder();       // every cell with Idx >= 1
    void ShuffleKinds(std::vector<int>& kinds);  // 300 swaps, the deal's generator
    void DealKinds(const std::vector<BoardCube>& cubes, const std::vector<int>& kinds);
    // The count per kind over `kinds[i]` of `cubes[i]`: the whole-board check's result.
    int CheckPairsOf(const std::vector<BoardCube>& cubes, const std::vector<int>& kinds);

    // The look materials by set, style and face, loaded by path on first use; CreateCube
    // starts it afresh, so a material registered during a level is seen from the next one on.
    struct LookCache;
    std::shared_ptr<LookCache> Looks;
};

}  // namespace tessera
