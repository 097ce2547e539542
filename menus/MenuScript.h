// The main menu's controller, a behaviour on the object "MenuScript" of the scene "Menu", and
// the holder of the cross-scene selections that the board, the play scene and the other menus
// read. The menu is a small world of sprite buttons picked by a ray from its camera; moving the
// camera's target "CamTarget" in front of a view group shows that view (main, challenge grid,
// help, and the view shown while handing over to the level select).
//
// Engine entry points: Start (scene start: advert requests, language, stored settings and
// challenge records, the scene's objects, the first grid page), Update (timers, the step
// sequence, Escape quits), OnGUI (Checkray, then KeyBoardProc).
//
// Scenes loaded: "Level" (easy or hard, 0.3 s after the tap), "MainGame" or "MainGameVideo" (an
// open cell of the grid). Store keys read: "SelStyle", "SelSound", "SelPage", "RunAllCount",
// "RecordRunMaxC0", "RecordTimeC0_n", "RecordCountC0_n"; written (WriteSetting, only when the
// menu is left for a level): "SelPage", and "SelStyle" and "SelSound" when either changed.
// Shared fields written: SelDiff, SelChallengeMode, SelLevel, SelStyle, SelSound, SelPage,
// SelPageMax, RecordRunMax, RunStep (below); CameraClipGuard::closestDistance1 (5 at scene
// start); StartScript::InterstitialReloadFlag, BannerViewReloadFlag, InterstitialShowFlag.
// Read: StartScript::LangZhFlag, PlayScript::DemoVideo.
//
// Files: MenuScript.cpp (scene start, frame, taps, views), MenuScriptGrid.cpp (the challenge
// grid's cells and pages), MenuScriptSettings.cpp (stored settings and records, the style and
// sound buttons, sprite changes).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/GameObject.h"

namespace tessera {

class Camera;
class TextMesh;

class MenuScript : public Behaviour {
public:
    // ---- cross-scene selections (one copy for the process, kept across scene loads) ----
    inline static int RunStep = 0;  // the menu's step: 1000…1002 after start, 2000…2002 leaving
    inline static int MaxLevel[5] = {150, 200, 100, 100, 100};  // elements 2–4 are never read
    inline static int MaxLevelC[5] = {240, 30, 40, 80, 120};    // elements 1–4 are never read
    // Open-level limit of the set in play: level n may start when n <= RecordRunMax. Writers:
    // the menu and the challenge grid (the stored challenge run), the level select (500), the
    // play scene (a win that goes past it).
    inline static int RecordRunMax = 300;
    inline static int SelDiff = 0;  // 0 easy, 1 hard. Writers: the menu's easy and hard buttons
    // 0-based level index in the chosen set. Writers: the menu grid, the level select, the
    // challenge grid, the play scene's next button.
    inline static int SelLevel = 0;
    inline static int SelPage = 0;           // the menu grid's page (writers: the menu)
    inline static int SelChallengeMode = 0;  // 1 when the challenge set is chosen (the menu)
    // Pages of the paged screen in use. Writers: the menu (15), the level select (one a level).
    inline static int SelPageMax = 0;
    inline static int SelStyle = 0;       // 0 mahjong, 1 plant, 2 oracle (writers: the menu)
    inline static bool SelSound = false;  // sound on (writers: the menu)

    // ---- view pages (MainPage) and view indices (MenuObjIdx) ----
    static constexpr int kPageMain = 0, kPageGrid = 10, kPageHelp = 40;
    static constexpr int kViewMain = 0, kViewGrid = 1, kViewHelp = 2, kViewLeaving = 3;
    // World units: the camera target stands this far in front of a view group (towards the
    // camera), and the rig's guard keeps the camera this far behind the target.
    static constexpr float kTargetInFront = 17;
    static constexpr float kViewingDistance = 5;

    MenuScript();

    // ---- engine entry points ----
    void Start() override;   // scene start, in the order the header comment of Start gives
    void Update() override;  // timers, step sequence, Escape
    void OnGUI() override;   // Checkray, then KeyBoardProc

    // ---- store access (MenuScriptSettings.cpp) ----
    void CheckRunAllCount();  // RunAllCount <- "RunAllCount"
    // RecordRunMax <- the challenge run (negative: 0); RecordTime / RecordCount [0, 300) <- the
    // challenge records, a count of 1000 or more as 999, a time that is not above 0 as 0.
    void ReadRecord();
    // SelPage <- "SelPage" (a page outside the grid: 0), SelStyle <- "SelStyle" (outside 0…2:
    // 0), SelSound <- ("SelSound" != 1).
    void ReadSetting();
    // "SelPage" <- SelPage; with SettingChangeFlag also "SelStyle" and "SelSound" (1 = off).
    void WriteSetting();

    // ---- scene objects ----
    void InitGuiPanel();     // the title and help pictures (Chinese ones with LangZhFlag), buttons
    void InitMenu();         // the four view groups
    void InitLevelObject();  // SelPageMax and the 16 cells with their parts; texts empty

    // ---- views and buttons ----
    void SetMenuShapePos();    // CamTarget <- the view group MenuObjIdx, 17 nearer in z
    void SetLevelObjStatus();  // the cells of page SelPage: won, current or locked
    void SetStyleStatus();     // Pb_Style shows the pattern of SelStyle
    void SetSoundStatus();     // Pb_Sound shows sound on or off
    void ChangeSpriteImage(GameObject* gobj, const std::string& str);   // the UI image's sprite
    void ChangeSpriteRender(GameObject* gobj, const std::string& str);  // the world sprite's
    void Checkray();                           // a new press: the object under it, if any
    void RunMainProc(const std::string& str);  // acts on the tapped object's name
    void KeyBoardProc();                       // Page Up / Page Down step through the views

    // ---- queries ----
    // The cell number of a cell's name, "Cell0" … "Cell15"; nothing for any other name.
    static std::optional<int> CellNumber(std::string_view name);
    static int GridPageCount(int levelsPerPage);  // pages of MaxLevelC[0] levels, rounded up

    // ---- scene content (set by the scene before Start) ----
    ComponentRef<Camera> _camPlayer;  // the camera taps are cast through
    float _fDistance = 500;           // ray length

    // ---- instance state ----
    bool LangZhFlag = false;  // copy of StartScript::LangZhFlag at scene start
    Ref HelpDialogObject;
    int MainPage = 0;  // kPageMain, kPageGrid or kPageHelp: which view the taps are read for
    Ref PbStyle, PbSound;
    float StepCount = 0;             // s; the step sequence's wait
    bool SettingChangeFlag = false;  // style or sound changed during this visit
    float CheckRayTime = 0;          // s; taps are ignored while > 0
    int RunAllCount = 0;             // recorded wins in all sets, as loaded
    int LevelObjMax = 16;            // cells of the grid
    int FrameMax = 16;               // levels a grid page
    static constexpr int kCells = 16;
    std::array<Ref, kCells> LevelObj, LevelFrameObj, LevelLockObj;
    std::array<ComponentRef<TextMesh>, kCells> LevelName0, LevelName1, LevelVal;
    int MenuObjectMax = 4;  // views the camera target moves between
    int MenuObjIdx = 0;     // the view the camera target is at
    std::array<Ref, 10> MenuObjects;
    std::array<std::string, 4> MenuObjectsName;  // "MenuObjects", "LevelObjects", …
    std::array<float, 700> RecordTime{};         // challenge best times, s; 0: none
    std::array<int, 700> RecordCount{};          // challenge wins

private:
    void StartLevelFromCell(int cell);
    // A tap on a locked cell shakes it, so the tap is seen to be taken and refused.
    void ShakeCell(int cell);
    void UpdateShake(float dt);
    Ref ShakeObj;         // the cell that shakes
    Vec3 ShakeHome;       // its place at rest
    float ShakeTime = 0;  // s of shaking left
    bool LeavingForLevelSelect() const { return RunStep == 2000 || RunStep == 2001; }
};

}  // namespace tessera
