// The monkey: random input over the whole game, headless, from the start scene on, with the
// game's invariants checked after every frame. `tessera monkey --seed S --frames N` runs it
// (app/MonkeyCommand.cpp); the tests break the invariants on purpose to see each check fire.
//
// It acts only through frames of input queued on the headless backend (HeadlessDriver): taps
// anywhere, taps on what the screen shows (canvas buttons, the menus' sprite buttons, cubes a
// pick ray reaches, and now and then the partner of the selected cube, so that levels are won
// too), drags, pinches, a palm of fingers, wheel turns, key presses (Escape included) and
// window resizes. Every scene the game loads is followed. When the game quits (Escape in the
// main menu) or the player closes it, it is opened again: a fresh engine from the start scene
// on the same store, while the class-level fields keep their values, as on a phone that kept
// the process.
//
// The same seed gives the same run: the monkey's choices and the game's chance come from the
// seed, the frames last a fixed time, and the adverts come from the engine's recording service
// (the house service waits on the wall clock).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/Store.h"

namespace tessera {

class Engine;
class HeadlessDriver;

// ---- stored keys ----
enum class StoredForm { Int, Float };

// The value form of `key` when it is one of the game's stored keys: the settings, and the
// composed keys with a difficulty digit of 0 or 1 (0 for challenge keys) and a level index
// inside its set, both in plain decimal; nothing for any other key.
[[nodiscard]] std::optional<StoredForm> StoredKeyForm(std::string_view key);

// Passes every call on to `inner` and keeps the first write of a key outside the stored forms,
// or of a value in the other form, as a sentence.
class StoreFormGuard final : public KeyValueStore {
public:
    explicit StoreFormGuard(KeyValueStore& inner) : inner_(inner) {}
    std::int64_t GetInt(const std::string& key) override { return inner_.GetInt(key); }
    float GetFloat(const std::string& key) override { return inner_.GetFloat(key); }
    void SetInt(const std::string& key, std::int64_t value) override;
    void SetFloat(const std::string& key, float value) override;
    bool HasKey(const std::string& key) override { return inner_.HasKey(key); }
    // The unit's writes are checked as it is made here; the inner store may make it again
    // later, when this guard is gone.
    void Apply(const Change& change) override;
    void SavePending() override { inner_.SavePending(); }

    const std::optional<std::string>& Violation() const { return violation_; }
    long Writes() const { return writes_; }

private:
    void Note(const std::string& key, StoredForm written);
    KeyValueStore& inner_;
    std::optional<std::string> violation_;
    long writes_ = 0;
};

// ---- invariants ----
// What must hold between any two frames:
//   - with a board in play, the cubes under its root are as many as MakeCube::CardAmount says;
//   - MakeCube::SeledCount is 0 or 1;
//   - every live object belongs to the active scene or lies under a root marked to survive
//     loads;
//   - no key outside the stored forms was written (the guard, when there is one);
//   - the play clock of one play scene never runs backwards.
class MonkeyInvariants {
public:
    // Nothing while every invariant holds; else the first one broken, as a short sentence
    // ("SeledCount 2"). Call it after every frame: the clock check compares with the last call.
    [[nodiscard]] std::optional<std::string> Check(Engine& engine,
                                                   const StoreFormGuard* store = nullptr);

private:
    std::uint64_t clockOwner_ = 0;  // the id of the play controller whose clock was last read
    float lastClock_ = 0;
    bool lastPaused_ = false;  // that controller's pause panel was open at the last check
};

// ---- the run ----
// Whose store in memory a run begins with: empty; a player's who has won all but the last
// challenge level; or one holding odd values under every key the game reads.
enum class MonkeyPlayer { New, FarAlong, Odd };

struct MonkeyTally {
    long frames = 0;
    MonkeyPlayer player = MonkeyPlayer::New;  // with --store: that store, as New
    std::vector<std::string> scenes;          // in the order first visited
    std::map<std::string, long> sceneFrames;  // frames spent in each
    int sceneLoads = 0;
    int taps = 0;     // taps anywhere
    int presses = 0;  // taps aimed at a button, a sprite button or a cube on the screen
    int pairTaps = 0;
    int drags = 0, pinches = 0, wheels = 0, keys = 0, resizes = 0;
    int crowds = 0;      // three fingers or more at once
    int relaunches = 0;  // the game quit and was opened again
    int levelsWon = 0;
    long storeWrites = 0;
};

struct MonkeyResult {
    bool passed = true;
    long failedFrame = 0;  // the frame (from 1) after which an invariant broke
    std::string failure;
    MonkeyTally tally;
};

class Monkey {
public:
    // `store`: where the game's keys go (guarded); nullptr: a store in memory for this run,
    // begun as the seed chooses among the players of MonkeyPlayer.
    explicit Monkey(std::uint64_t seed, KeyValueStore* store = nullptr);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Runs up to `frames` more frames from where the last call stopped, stopping after the
    // first frame that breaks an invariant.
    MonkeyResult Run(long frames);

    // Called with the number (from 1) of every frame before it runs: a crash report names it.
    std::function<void(long frame)> beforeFrame;

    Engine& engine();
    std::uint64_t Seed() const { return seed_; }
    long Frame() const { return tally_.frames; }  // frames run so far

private:
    void Launch();  // a fresh engine at the start scene, as when the player opens the game
    void Act();     // queues the next gesture once the last one has been played
    void AfterFrame();
    void QueueIdle(int frames);
    void TapAt(Vec2 p);
    std::optional<Vec2> PressPoint();  // a point of something the screen shows to press
    std::optional<Vec2> PairPoint();   // a cube that pairs with what is selected, if any shows
    Vec2 AnyPoint();
    void Resize();

    std::uint64_t seed_;
    Random random_;  // the monkey's own choices; the game's chance is the engine's
    std::unique_ptr<MemoryStore> ownStore_;
    KeyValueStore* store_ = nullptr;
    std::unique_ptr<StoreFormGuard> guard_;
    std::unique_ptr<HeadlessDriver> driver_;
    MonkeyInvariants invariants_;
    MonkeyTally tally_;
    Vec2 screen_{540, 960};
    int lastSceneLoads_ = 0;
    std::uint64_t lastWinOwner_ = 0;  // the play controller whose win was counted
};

// "monkey seed 7 frames 100000 scenes Start 90 Menu 41234 … taps … won 2": one line.
std::string MonkeySummary(std::uint64_t seed, const MonkeyResult& result);
// "monkey seed 7 frame 1234: SeledCount 2": what to replay.
std::string MonkeyFailure(std::uint64_t seed, const MonkeyResult& result);

}  // namespace tessera
