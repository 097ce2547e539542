// The challenge level grid's controller, a behaviour on the scene "LevelChallenge"'s object
// "LevelChallengeScript". It shows 15 challenge levels a page: won cells with their best time and
// win count, the current cell (the next level to win) and locked cells; an open cell starts its
// level, the page buttons turn the pages and home (or Escape) goes back to "Menu". The play scene
// opens it after the last challenge level.
//
// Engine entry points: Start (scene start: selections, arrays, title, cells, stored page and
// records), Update (the step sequence that draws the grid 0.1 s after a page is chosen and loads
// "Menu"), OnGUI (Escape). Buttons call OnButtonLeft, OnButtonFastLeft, OnButtonRight,
// OnButtonFastRight and OnButtonHome by name; cell i's button calls OnButtonCell(i).
//
// Stored keys: reads "SelPageC" + d and the challenge records (time and count of levels 0 to 299,
// "RecordRunMaxC0"); writes "SelPageC" + d when a level is started, nothing else.
// Shared fields read: MenuScript::SelDiff, MaxLevelC, PlayScript::DemoVideo. Written:
// MenuScript::RecordRunMax (scene start), MenuScript::SelLevel and SelChallengeMode and
// StartScript::InterstitialShowFlag (a level start).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Resources.h"

namespace tessera {

class UIButton;
class UIImage;
class UIText;

class LevelChallengeScript : public Behaviour {
public:
    static constexpr int FrameMax = 15;     // cells a page
    static constexpr int RecordTMax = 300;  // challenge record entries loaded

    // What a cell shows for level index e against the open-level limit.
    enum class CellState {
        Won,      // e < RecordRunMax: label, best time and win count; pressable
        Current,  // e == RecordRunMax, the next level to win: label only; pressable
        Locked    // e > RecordRunMax: the locked label and the lock; not pressable
    };
    static CellState StateOf(int e, int recordRunMax);
    // The texts of a won cell: its best time and "(" + count + ")", both empty when the time is
    // below 5 s (or not finite), which counts as no record.
    static std::string ScoreText(float time);
    static std::string WinsText(float time, int count);

    LevelChallengeScript();

    // ---- engine entry points ----
    void Start() override;   // scene start, in the order the grid needs (see the .cpp)
    void Update() override;  // timer and step sequence
    void OnGUI() override;   // Escape (the phone's back key) goes home

    // ---- scene start ----
    void ReadSetting();   // SelPage ← "SelPageC" + SelDiff; outside 0 … SelPageMax − 1 → 0
    void ReadRecord();    // the challenge records and MenuScript::RecordRunMax (see .cpp)
    void WriteSetting();  // SelPage → "SelPageC" + SelDiff
    void InitMenu();      // the title picture for SelDiff
    void InitFrame();     // finds the cells and their parts; empties the texts, hides the locks

    // ---- the grid ----
    void SetLevelFrameName();  // draws page SelPage; ShownPage becomes SelPage

    // ---- buttons: pages clamp at both ends and never wrap; each redraws 0.1 s later ----
    void OnButtonLeft();
    void OnButtonFastLeft();
    void OnButtonRight();
    void OnButtonFastRight();
    void OnButtonHome();         // "Menu" on the next frame; stores nothing
    void OnButtonCell(int rei);  // starts the level of cell rei (0 … 14) of the page shown

    // ---- scene content: the cells' parts, one entry a cell (set by InitFrame) ----
    std::array<ComponentRef<UIButton>, FrameMax> FrameButton{};
    std::array<ComponentRef<UIImage>, FrameMax> FrameImage{};  // the cell's frame picture
    std::array<Ref, FrameMax> FrameLockObject{};
    std::array<ComponentRef<UIText>, FrameMax> FrameLevelText{};   // "LevelText0": open cells
    std::array<ComponentRef<UIText>, FrameMax> FrameLevelText0{};  // "LevelText1": locked cells
    std::array<ComponentRef<UIText>, FrameMax> FrameScoreText{};
    std::array<ComponentRef<UIText>, FrameMax> FrameWinsText{};

    // ---- state ----
    int SelPage = 0;      // the page chosen (0 … SelPageMax − 1)
    int ShownPage = -1;   // the page the cells show; -1 until the first draw
    int SelDiff = 0;      // copy of MenuScript::SelDiff: the page key's digit and the title
    int SelLevel = 0;     // the level index last started here
    int SelPageMax = 0;   // pages: (DefMaxLevel + FrameMax − 1) / FrameMax, 16
    int DefMaxLevel = 0;  // challenge levels, MenuScript::MaxLevelC[0]
    float StepCount = 0;  // s; the step sequence's wait
    int RunStep = 0;      // 100 after the start, 1000 … 1003 drawing, 9900 and 9999 leaving
    std::vector<float> RecordTime;  // RecordTMax best times, s; 0 when none
    std::vector<int> RecordCount;   // RecordTMax win counts, 0 … 999

private:
    void SetPage(int page, const char* what, bool withMax);

    std::shared_ptr<const SpriteResource> cellWon_, cellCurrent_, cellLocked_;
};

}  // namespace tessera
