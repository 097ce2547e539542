// The autoplay bot: plays one level of the play scene as a patient person does, through the
// screen only. It taps the tap-to-start picture, waits for the fly-in, then taps two visible
// cubes that show the same picture; when none shows, it turns the board with drags in steps
// over the yaw and the tilt range (and zooms out once), remembering what each view showed; then
// it taps the hint button and looks for the hinted cubes, and as a last resort taps reshuffle.
//
// It acts only through frames of input handed to a sink (the headless backend's queue, or the
// window backend's wrapper in app/AutoplayCommand.cpp): presses, releases, pointer moves and the
// wheel. What it sees comes from BoardSight (bots/AutoplaySight.h). It waits for the game's own
// timers (the pick cool-down, the board's busy and reshuffle countdowns, the fly-in) and never
// shortens them.
//
// The owner calls BeforeFrame once before every engine frame, from the first frame of the
// play scene on, until Finished.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bots/AutoplaySight.h"
#include "platform/Input.h"

namespace tessera {

class Engine;
class PlayScript;

// How one level went.
struct AutoplayResult {
    bool cleared = false;  // the end panel showed
    long frames = 0;       // frames from the scene's first to the end panel (or the give-up)
    int taps = 0;          // taps on cubes
    int drags = 0;
    int hints = 0, reshuffles = 0;  // aid buttons the game took
    float playSeconds = 0;          // the game's clock
    // What was left when the level was not cleared.
    int cubesLeft = 0;
    int visiblePairs = 0;  // pairs of one picture that the last view showed
    int knownPairs = 0;    // pairs of one picture among every cube seen since the last reshuffle
    int hintsLeft = 0, reshufflesLeft = 0;
    std::string why;          // "no pair in any view and no aid left", "frame limit", …
    double sightSeconds = 0;  // wall time spent seeing (BoardSight), apart from the frames
};

// One tap on a cube, as the bot meant it.
struct AutoplayTap {
    long frame = 0;  // the frame that carries the press (counted from 1)
    Vec2 point;
    std::string cube;  // the cube's name when the tap was decided
};

// How the bot plays; the defaults are how the command plays.
struct AutoplaySettings {
    long frameLimit = 60L * 60 * 15;  // frames before it gives up: 15 minutes at 60 Hz
    // False: it never drags, so only what the first view shows and the aids are left to it
    // (the tests use it to see the aids at work).
    bool turnBoard = true;
};

class AutoPlayer {
public:
    using InputFrame = std::function<void(InputState&)>;
    // Takes one frame of input for the coming frame.
    using InputSink = std::function<void(InputFrame)>;

    AutoPlayer(Engine& engine, InputSink sink, AutoplaySettings settings = {});
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Looks at the scene as the last frame left it and hands the sink at most one frame of
    // input for the coming frame.
    void BeforeFrame();
    bool Finished() const { return finished_; }
    const AutoplayResult& Result() const { return result_; }
    const std::vector<AutoplayTap>& Taps() const { return taps_; }

private:
    struct Gesture;
    struct Memory {
        int face = -1;
        ViewAngles view;
    };
    enum class Phase { WaitForScene, Intro, Play };
    enum class Aid { None, Hint, Reshuffle };

    PlayScript* Play();
    bool EndPanelShown() const;
    int Counter(const char* textPath) const;
    void Finish(bool cleared, const std::string& why);
    void Decide();
    void Remember();
    bool TapCube(int i);
    bool TapButton(const char* buttonPath, const char* textPath);
    bool SteerTo(ViewAngles target);
    void Zoom(int notches);
    void Drag(Vec2 from, Vec2 perFrame, int moveFrames);
    int NextSweepView() const;
    void Emit(InputFrame frame);
    void Tap(Vec2 at);
    void AfterReshuffle();
    void BoardChanged();
    bool Offerable(int i) const;  // may be tapped now
    bool Waiting(int i) const;    // refused a moment ago; may be tapped once that has passed

    Engine& engine_;
    InputSink sink_;
    AutoplaySettings settings_;
    BoardSight sight_;
    AutoplayResult result_;
    std::vector<AutoplayTap> taps_;
    bool finished_ = false;
    Phase phase_ = Phase::WaitForScene;
    long frame_ = 0;
    std::unique_ptr<Gesture> gesture_;
    Vec2 pointer_;
    bool lift_ = false;    // the next frame ends the touch of a tap
    float waitUntil_ = 0;  // engine time before which no decision is made
    long lastTapFrame_ = -100;
    float lastTapTime_ = -100;
    float startTapTime_ = -100;

    // What the bot has seen: by cube, the picture and the view it showed in, since the last
    // reshuffle. A removal only uncovers, so a cube seen from a view stays visible from it.
    std::vector<std::optional<Memory>> memory_;
    int selected_ = -1;   // the cube the bot believes selected (it may be out of view)
    int cubesLeft_ = -1;  // at the last decision: fewer now means a pair went
    // By cube: taps refused by the pick ray in this view (a cube still shrinking away in front)
    // and the engine time until which it is not offered again.
    std::vector<int> refusedTaps_;
    std::vector<float> refusedUntil_;
    ViewAngles lastView_;  // the view of the last decision
    std::optional<ViewAngles> steerTarget_;
    int steerTries_ = 0;
    std::vector<ViewAngles> views_;
    std::vector<bool> visited_;  // views seen since the board last changed
    bool atRest_ = false;        // the fly-in is over: every cube stood still for a frame
    bool zoomedOut_ = false;
    bool hintSinceChange_ = false;  // a hint was shown and looked for since the board changed
    int hintRefusals_ = 0, reshuffleRefusals_ = 0;
    Aid pendingAid_ = Aid::None;  // pressed, and its counter not yet seen to drop
    int aidCountBefore_ = 0;
    float aidPressTime_ = 0;
};

}  // namespace tessera
