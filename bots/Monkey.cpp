// Index: stored forms · the invariants · choosing gestures · the run · the lines printed.
#include "bots/Monkey.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "board/CubeName.h"
#include "board/MakeCube.h"
#include "menus/MenuScript.h"
#include "menus/StoreKeys.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/UI.h"
#include "platform/backends/headless/HeadlessDriver.h"
#include "play/PlayScenePaths.h"
#include "play/PlayScript.h"
#include "shell/StartNames.h"
#include "shell/StartScript.h"

namespace tessera {

// ---------------------------------------------------------------------------------------------
// Stored forms.
// ---------------------------------------------------------------------------------------------

namespace {

// `text` as plain decimal (digits only, no leading zero but in "0"); nothing otherwise.
std::optional<int> PlainDecimal(std::string_view text) {
    // Nine digits at most keep the value under 1,000,000,000, so the sum below cannot overflow an
    // int. Empty text is no number.
    if (text.empty() || text.size() > 9) return std::nullopt;
    // A leading zero is refused so that each number has one spelling: "0" and "10" pass, "07" does
    // not.
    if (text.size() > 1 && text.front() == '0') return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // "42" builds up as 0 * 10 + 4 = 4, then 4 * 10 + 2 = 42.
        value = value * 10 + (c - '0');
    }
    return value;
}

// Cuts the prefix off only on a match. On a mismatch the view stays as it was, so a caller can try
// one prefix after another on it. A key shorter than the prefix simply compares unequal.
bool TakePrefix(std::string_view& key, std::string_view prefix) {
    if (key.substr(0, prefix.size()) != prefix) return false;
    key.remove_prefix(prefix.size());
    return true;
}

// Takes the optional itself, so a failed parse can be passed straight in and counts as no
// difficulty.
bool IsDifficulty(std::optional<int> d) {
    return d && (*d == 0 || *d == 1);
}

// `rest` is d "_" n: d the challenge digit (or, for easy and hard, 0 or 1) and n below the
// level count of the set.
bool LevelPart(std::string_view rest, bool challenge) {
    // Splits at the first underscore. A second one ends up in n, where PlainDecimal refuses it:
    // "1_2_3" gives d = 1 and n = "2_3", which is no number.
    const size_t bar = rest.find('_');
    if (bar == std::string_view::npos) return false;
    const auto d = PlainDecimal(rest.substr(0, bar));
    const auto n = PlainDecimal(rest.substr(bar + 1));
    if (!d || !n) return false;
    if (challenge) return *d == StoreKeys::kChallengeDigit && *n < MenuScript::MaxLevelC[0];
    // The difficulty test must come first: it keeps *d at 0 or 1 before it indexes MaxLevel.
    return IsDifficulty(d) && *n < MenuScript::MaxLevel[*d];
}

const char* FormName(StoredForm f) {
    return f == StoredForm::Int ? "an int" : "a float";
}

}  // namespace

// Returns the form a key must be written in, or nothing for a key that fits no pattern. The first
// prefix of the chain that matches settles the answer: if the rest is malformed the result is
// nothing, and no later prefix is tried. That is why the order of the tests matters.
std::optional<StoredForm> StoredKeyForm(std::string_view key) {
    using namespace StoreKeys;
    for (const char* plain :
         {kSelStyle, kSelSound, kSelPage, kRunAllCount, kWindowWidth, kWindowHeight})
        if (key == plain) return StoredForm::Int;
    std::string_view rest = key;
    // The challenge prefixes first: each begins with the easy and hard prefix of its kind.
    if (TakePrefix(rest, kRecordTimeCPrefix))
        return LevelPart(rest, true) ? std::optional(StoredForm::Float) : std::nullopt;
    if (TakePrefix(rest, kRecordCountCPrefix))
        return LevelPart(rest, true) ? std::optional(StoredForm::Int) : std::nullopt;
    if (TakePrefix(rest, kRecordStarsCPrefix))
        return LevelPart(rest, true) ? std::optional(StoredForm::Int) : std::nullopt;
    if (TakePrefix(rest, kRecordStarsPrefix))
        return LevelPart(rest, false) ? std::optional(StoredForm::Int) : std::nullopt;
    // An empty optional never equals a value, so a rest that is not a plain number fails here
    // without a test of its own.
    if (TakePrefix(rest, kRecordRunMaxCPrefix))
        return PlainDecimal(rest) == kChallengeDigit ? std::optional(StoredForm::Int)
                                                     : std::nullopt;
    if (TakePrefix(rest, kRecordTimePrefix))
        return LevelPart(rest, false) ? std::optional(StoredForm::Float) : std::nullopt;
    if (TakePrefix(rest, kRecordCountPrefix))
        return LevelPart(rest, false) ? std::optional(StoredForm::Int) : std::nullopt;
    // "SelPageC" + d before "SelPage"'s own key, which the plain keys above took.
    for (const char* prefix : {kRecordRunMaxPrefix, kSelPageCPrefix, kSelLevelPrefix}) {
        rest = key;
        if (TakePrefix(rest, prefix))
            return IsDifficulty(PlainDecimal(rest)) ? std::optional(StoredForm::Int) : std::nullopt;
    }
    return std::nullopt;
}

// Counts every write, but keeps only the first violation, since later ones may merely follow from
// it. The write itself is not stopped: the callers pass it on, and MonkeyInvariants::Check reports
// the violation after the frame.
void StoreFormGuard::Note(const std::string& key, StoredForm written) {
    ++writes_;
    if (violation_) return;
    const auto form = StoredKeyForm(key);
    if (!form)
        violation_ = "stored key \"" + key + "\" is none of the stored forms";
    else if (*form != written)
        violation_ = "stored key \"" + key + "\" written as " + FormName(written) +
                     ", its form is " + FormName(*form);
}

// The int and float setters differ only in the form they note. The key's form is judged, never the
// value, so an out-of-range number passes.
void StoreFormGuard::SetInt(const std::string& key, std::int64_t value) {
    Note(key, StoredForm::Int);
    inner_.SetInt(key, value);
}

void StoreFormGuard::SetFloat(const std::string& key, float value) {
    Note(key, StoredForm::Float);
    inner_.SetFloat(key, value);
}

// The change is called here against the dry store and then handed to the inner store as well, so
// it must bear being run more than once: anything it does besides using the store it is given
// could happen twice.
void StoreFormGuard::Apply(const Change& change) {
    // A dry run notes the forms: reads go to the inner store, writes only here.
    struct Dry final : KeyValueStore {
        StoreFormGuard& guard;
        explicit Dry(StoreFormGuard& g) : guard(g) {}
        // A local class has the access rights of the member function around it, which is how it
        // reaches the guard's private inner_ and Note. Reads in the dry run give the stored
        // values, not what the dry run has just "written".
        std::int64_t GetInt(const std::string& key) override { return guard.inner_.GetInt(key); }
        float GetFloat(const std::string& key) override { return guard.inner_.GetFloat(key); }
        void SetInt(const std::string& key, std::int64_t) override {
            guard.Note(key, StoredForm::Int);
        }
        void SetFloat(const std::string& key, float) override {
            guard.Note(key, StoredForm::Float);
        }
        bool HasKey(const std::string& key) override { return guard.inner_.HasKey(key); }
        // A nested Apply runs against this same dry store, so its writes are noted too and none
        // reaches the inner store yet.
        void Apply(const Change& inner) override { inner(*this); }
    } dry(*this);
    change(dry);
    // The change goes to the inner store whole, not write by write through SetInt and SetFloat
    // above. Its writes are therefore noted once, by the dry run, and the inner store still
    // handles them as one change.
    inner_.Apply(change);
}

// ---------------------------------------------------------------------------------------------
// The invariants.
// ---------------------------------------------------------------------------------------------

namespace {

// Null when the object is missing and also when it lacks the component, so callers need a single
// test for both.
template <class T>
T* ComponentOf(Engine& engine, const char* name) {
    GameObject* obj = engine.Find(name);
    return obj ? obj->GetComponent<T>() : nullptr;
}

// An object without a parent is its own root.
const GameObject* RootOf(const GameObject* obj) {
    while (obj->parent()) obj = obj->parent();
    return obj;
}

}  // namespace

// Returns the text of the first broken rule, or nothing. The clock rules compare with the values
// kept from the previous call, so call it once after each frame, on the same engine; a new engine
// needs a new MonkeyInvariants. A failing call can return before it stores the present clock.
std::optional<std::string> MonkeyInvariants::Check(Engine& engine, const StoreFormGuard* store) {
    if (store && store->Violation()) return store->Violation();

    if (MakeCube::SeledCount != 0 && MakeCube::SeledCount != 1)
        return "SeledCount " + std::to_string(MakeCube::SeledCount);

    // The board's root is found in the board's Start: before that the board is not in play,
    // and the count still holds what the last level left.
    if (auto* board = ComponentOf<MakeCube>(engine, PlayPaths::kBoard))
        if (GameObject* root = board->MjMastObj.Get()) {
            // Only children whose names parse as cube names are counted, so other objects may hang
            // under the root without upsetting the sum.
            const auto cubes = std::count_if(
                root->children().begin(), root->children().end(),
                [](const GameObject* c) { return CubeName::Parse(c->name).has_value(); });
            if (cubes != MakeCube::CardAmount)
                return "CardAmount " + std::to_string(MakeCube::CardAmount) + " with " +
                       std::to_string(cubes) + " cubes on the board";
        }

    // An id below the scene's first belongs to an object made before this scene. It may remain
    // only if its tree survives loads, which is asked of the root because a child shares its
    // root's fate. With a first id of 500, object 320 under an ordinary root is a failure, and
    // object 500 is not looked at further.
    const std::uint64_t firstId = engine.SceneFirstObjectId();
    for (const GameObject* obj : engine.Objects())
        if (obj->Id() < firstId && !RootOf(obj)->SurvivesLoads())
            return "object " + obj->Path() + " outlived its scene into \"" + engine.ActiveScene() +
                   "\"";

    if (auto* play = ComponentOf<PlayScript>(engine, PlayPaths::kPlayScript)) {
        // The owner's id tells one level's play object from the next. A clock that falls from 42 s
        // to 0 s is fine when the owner changed, and an error when it did not.
        const std::uint64_t owner = play->Owner()->Id();
        const float clock = play->CurrentRunTime;
        // This test has to precede the comparison below: every ordering comparison with NaN is
        // false, so a broken clock would otherwise pass as not running backwards.
        if (!std::isfinite(clock)) return "play clock " + std::to_string(clock);
        if (owner == clockOwner_ && clock < lastClock_) {
            std::ostringstream os;
            os << "play clock ran backwards from " << lastClock_ << " s to " << clock << " s";
            return os.str();
        }
        // The pause panel holds the whole level: no time passes and the board is out of sight.
        if (play->PauseFlag) {
            if (engine.time.timeScale != 0)
                return "time scale " + std::to_string(engine.time.timeScale) + " under the pause";
            // Both the last frame and this one must be paused, as the clock may still move in the
            // frame in which the pause begins. Going from 12.5 s unpaused to 12.6 s paused passes;
            // 12.7 s in the next paused frame fails.
            if (owner == clockOwner_ && lastPaused_ && clock != lastClock_)
                return "play clock ran under the pause";
            if (GameObject* root = engine.Find(PlayPaths::kBoardRoot); root && root->activeSelf())
                return "the board shows under the pause";
        }
        clockOwner_ = owner;
        lastClock_ = clock;
        lastPaused_ = play->PauseFlag;
    } else {
        // Without a play script the remembered clock is dropped, so the next level is not measured
        // against it.
        clockOwner_ = 0;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Choosing gestures.
// ---------------------------------------------------------------------------------------------

namespace {

// Window sizes a player's screen or window takes: phones both ways, desktops, a square, and
// tiny and very long ones that layouts get wrong first.
constexpr std::array<Vec2, 10> kScreens = {{{540, 960},
                                            {1280, 720},
                                            {720, 1280},
                                            {1920, 1080},
                                            {1080, 2400},
                                            {2400, 1080},
                                            {800, 800},
                                            {320, 480},
                                            {64, 48},
                                            {300, 1500}}};

// How the next gesture is chosen: weights out of their sum.
enum class Gesture {
    Close,
    Idle,
    Wait,
    Tap,
    Press,
    Mash,
    Pair,
    Drag,
    Pinch,
    Crowd,
    Wheel,
    Key,
    Resize,
    // Not a gesture: it sizes the weight table and ends the loop in Act.
    Count
};
// Indexed by Gesture, so the entries must keep the enum's order; a missing one at the end would
// silently become 0. The weights add up to 13408: Pair is drawn in about 30 of 100 decisions,
// Close in about one of 1700. Raising one weight makes all the others rarer.
constexpr std::array<int, static_cast<int>(Gesture::Count)> kWeights = {
    8,     // Close: the player closes the game (from a level, the only way out but a win)
    3000,  // Idle: a few frames
    400,   // Wait: a second or more, so that timers run out
    1200,  // Tap anywhere
    2200,  // Press: what the screen shows
    300,   // Mash: one of those pressed again and again, a frame apart
    4000,  // Pair: with a board in play, a cube that pairs with the selected one
    800,   // Drag
    300,   // Pinch
    100,   // Crowd: three to five fingers at once, a palm on the screen
    400,   // Wheel
    600,   // Key
    100,   // Resize
};

}  // namespace

Vec2 Monkey::AnyPoint() {
    // Braced initialisers are evaluated left to right, so x takes the first draw and y the second,
    // which keeps a seed repeatable.
    return {random_.Range(0.0f, screen_.x), random_.Range(0.0f, screen_.y)};
}

// Gathers what could be pressed now, canvas buttons in one list and the centres of pickable world
// objects in the other, then draws one. Centres are not tested for being covered, unlike in
// PairPoint, so a tap may land on whatever stands in front.
std::optional<Vec2> Monkey::PressPoint() {
    Engine& e = engine();
    std::vector<ScreenRect> buttons;  // canvas buttons
    for (GameObject* obj : e.Objects()) {
        if (!obj->activeInHierarchy()) continue;
        if (auto* b = obj->GetComponent<UIButton>(); b && b->enabled && b->interactable)
            buttons.push_back(UI::ComputeRect(*obj, screen_));
    }
    std::vector<Vec2> things;  // world objects a ray can pick: sprite buttons, cubes
    if (Camera* cam = e.MainCamera())
        for (BoxCollider* c : e.Colliders()) {
            GameObject* obj = c->Owner();
            if (!obj || !c->enabled || !obj->activeInHierarchy()) continue;
            const Vec3 s = cam->WorldToScreenPoint(obj->Position(), screen_);
            // A depth of 0 or less lies behind the camera, where the projected x and y mean
            // nothing. Points on the window's edge still count.
            if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > screen_.x || s.y > screen_.y) continue;
            things.push_back({s.x, s.y});
        }
    // Needs a list that is not empty; both uses below are reached only with one. The upper bound
    // of the integer Range is exclusive, so the index stays in range.
    auto any = [this](const auto& list) {
        return list[static_cast<size_t>(random_.Range(0, static_cast<int>(list.size())))];
    };
    // Either kind half the time: a board's cubes would otherwise crowd out its few buttons.
    if (!things.empty() && (buttons.empty() || random_.Range(0, 2) == 0)) return any(things);
    // Reached with no buttons only if there are no world objects either, so nothing is returned
    // only when neither list has an entry.
    if (buttons.empty()) return std::nullopt;
    const ScreenRect r = any(buttons);
    // Somewhere inside the button, clipped to the screen: a finger lands off centre.
    const float x0 = std::clamp(r.x, 0.0f, screen_.x);
    // A button from x = 500 with width 100 on a window 540 wide is cut to 500..540. One wholly
    // outside shrinks to a point on the nearest edge.
    const float x1 = std::clamp(r.x + r.w, 0.0f, screen_.x);
    const float y0 = std::clamp(r.y, 0.0f, screen_.y);
    const float y1 = std::clamp(r.y + r.h, 0.0f, screen_.y);
    return Vec2{random_.Range(x0, x1), random_.Range(y0, y1)};
}

// Plays towards a match: with one cube selected it gives the point of a like cube, otherwise the
// first cube of some like pair, whose partner the next call can then find. It draws no random
// numbers. Nothing before the level runs, or when no like pair is in reach.
std::optional<Vec2> Monkey::PairPoint() {
    Engine& e = engine();
    auto* board = ComponentOf<MakeCube>(e, PlayPaths::kBoard);
    auto* play = ComponentOf<PlayScript>(e, PlayPaths::kPlayScript);
    GameObject* root = board ? board->MjMastObj.Get() : nullptr;
    Camera* cam = play ? play->_camPlayer.Get() : nullptr;
    if (!root || !cam || !play->StartRunFlag) return std::nullopt;
    struct Reach {
        Vec2 point;
        CubeGridPos cell;
        int kind;
    };
    // The cubes a tap at their centre picks first, as the player sees them.
    std::vector<Reach> reach;
    for (GameObject* cube : root->children()) {
        const auto cell = CubeName::Parse(cube->name);
        if (!cell) continue;
        const Vec3 s = cam->WorldToScreenPoint(cube->Position(), screen_);
        if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > screen_.x || s.y > screen_.y) continue;
        const Vec2 p{s.x, s.y};
        // Casts with the play script's own camera and pick distance, so that reach here means what
        // it means to the game. A cube whose centre is covered is left out even if a corner of it
        // shows.
        const auto hit = Physics::Raycast(e, cam->ScreenPointToRay(p, screen_), play->_fDistance);
        if (!hit || hit->object != cube) continue;
        // The name gives only the cube's cell; the kind to match by is read from the board's grid
        // at that cell.
        reach.push_back({p, *cell, board->Cells(cell->x, cell->y, cell->z).Type});
    }
    if (MakeCube::SeledCount == 1) {
        const CubeGridPos selected{board->TouchLocX0, board->TouchLocY0, board->TouchLocZ0};
        // The stored location is used as an index into the grid, so it is checked before Cells is
        // called.
        if (CellGrid::InRange(selected.x, selected.y, selected.z)) {
            const int kind = board->Cells(selected.x, selected.y, selected.z).Type;
            for (const Reach& r : reach)
                if (r.kind == kind && !(r.cell == selected)) return r.point;
        }
    }
    // Also reached when the selected cube has no like cube in reach. The pair found then is of
    // another kind, because any other reachable cube of the selected kind was returned above. With
    // kinds 3, 5, 5 in reach, the point of the second cube is returned.
    for (size_t i = 0; i < reach.size(); ++i)
        for (size_t j = i + 1; j < reach.size(); ++j)
            if (reach[i].kind == reach[j].kind) return reach[i].point;
    return std::nullopt;
}

// Queues steps that leave the input as it is. Act decides nothing while the queue holds any, so
// this is how the monkey waits.
void Monkey::QueueIdle(int frames) {
    for (int i = 0; i < frames; ++i) driver_->backend().Queue([](InputState&) {});
}

void Monkey::TapAt(Vec2 p) {
    driver_->Tap(p);
}

// screen_ and the backend's size must change together: every point the monkey picks is computed
// from screen_. The same size may be drawn again and still counts as a resize.
void Monkey::Resize() {
    screen_ = kScreens[static_cast<size_t>(random_.Range(0, static_cast<int>(kScreens.size())))];
    driver_->backend().screen = screen_;
    ++tally_.resizes;
}

// Chooses a gesture only once the last one has played out, so the steps of two gestures never mix.
// A choice that finds no target queues nothing, and the next frame draws anew.
void Monkey::Act() {
    if (!driver_->backend().QueueEmpty()) return;
    int total = 0;
    for (int w : kWeights) total += w;
    int pick = random_.Range(0, total);
    auto gesture = Gesture::Idle;
    // Walks the weights, taking each one passed off the pick. A pick of 3100 passes Close (3092
    // left) and Idle (92 left) and falls under Wait's 400.
    for (int g = 0; g < static_cast<int>(Gesture::Count); ++g) {
        if (pick < kWeights[static_cast<size_t>(g)]) {
            gesture = static_cast<Gesture>(g);
            break;
        }
        pick -= kWeights[static_cast<size_t>(g)];
    }
    switch (gesture) {
        case Gesture::Close:
            // Only a request: Run sees it after the frame has been played and checked, and starts
            // the game again on the same store.
            driver_->backend().RequestQuit();
            break;
        case Gesture::Idle:
            QueueIdle(random_.Range(1, 30));
            break;
        case Gesture::Wait:
            QueueIdle(random_.Range(60, 300));
            break;
        case Gesture::Tap:
            TapAt(AnyPoint());
            ++tally_.taps;
            break;
        case Gesture::Press:
            if (auto p = PressPoint()) {
                // Counted only when something was there to press, so the tally tells taps made,
                // not choices.
                TapAt(*p);
                ++tally_.presses;
            }
            break;
        case Gesture::Mash:
            if (auto p = PressPoint()) {
                const int times = random_.Range(2, 7);
                for (int i = 0; i < times; ++i) TapAt(*p);
                tally_.presses += times;
            }
            break;
        case Gesture::Pair:
            if (auto p = PairPoint()) {
                TapAt(*p);
                ++tally_.pairTaps;
                // The pick cool-down and the selection's look settle before the next decision.
                QueueIdle(random_.Range(2, 12));
            }
            break;
        case Gesture::Drag: {
            const Vec2 from = AnyPoint();
            driver_->Drag(from, AnyPoint(), random_.Range(1, 40));
            ++tally_.drags;
            break;
        }
        case Gesture::Pinch: {
            const float side = std::min(screen_.x, screen_.y);
            driver_->Pinch(AnyPoint(), random_.Range(0.0f, side), random_.Range(0.0f, side),
                           random_.Range(1, 30));
            ++tally_.pinches;
            break;
        }
        case Gesture::Crowd: {
            const int fingers = random_.Range(3, 6);
            // At least 2, so every finger begins, moves and ends. The loop below queues frames + 1
            // steps: with 2 they are Began, Moved, Ended.
            const int frames = random_.Range(2, 30);
            std::vector<Vec2> from, step;
            for (int f = 0; f < fingers; ++f) {
                from.push_back(AnyPoint());
                // Each finger drifts on its own, up to 20 pixels a step on either axis, and may
                // leave the window on the way.
                step.push_back({random_.Range(-20.0f, 20.0f), random_.Range(-20.0f, 20.0f)});
            }
            // The steps run after Act has returned, so the lambda must hold copies of the points;
            // references to these locals would dangle.
            for (int i = 0; i <= frames; ++i)
                driver_->backend().Queue([from, step, i, frames](InputState& in) {
                    const TouchPhase phase = i == 0        ? TouchPhase::Began
                                             : i == frames ? TouchPhase::Ended
                                                           : TouchPhase::Moved;
                    // Each step writes the full set of touches. A finger keeps its index as its id
                    // through all the steps, so its touches can be followed as one, and its delta
                    // is zero in the first, where it has not moved yet.
                    in.touches.clear();
                    for (size_t f = 0; f < from.size(); ++f)
                        in.touches.push_back({static_cast<int>(f),
                                              from[f] + step[f] * static_cast<float>(i),
                                              i == 0 ? Vec2{} : step[f], phase});
                });
            ++tally_.crowds;
            break;
        }
        case Gesture::Wheel: {
            const Vec2 at = AnyPoint();
            const float notches = static_cast<float>(random_.Range(-3, 4));
            driver_->backend().Queue([at, notches](InputState& in) {
                // The delta must be taken before the position is overwritten: from (100, 200) to
                // (150, 180) it is (50, -20). In the other order it would always be zero.
                in.mouseDelta = at - in.mousePosition;
                in.mousePosition = at;
                in.wheel = notches;
            });
            ++tally_.wheels;
            break;
        }
        case Gesture::Key:
            driver_->Press(static_cast<Key>(random_.Range(0, static_cast<int>(Key::Count))));
            ++tally_.keys;
            break;
        case Gesture::Resize:
            Resize();
            break;
        case Gesture::Count:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// The run.
// ---------------------------------------------------------------------------------------------

namespace {

// A player who has come far: every challenge level but the last won in order, the menu grid on
// its last page, and the level selects at the last level of their sets. The last level of each
// set, and the scenes after it, are then within the monkey's reach.
void FillFarAlong(KeyValueStore& store) {
    using namespace StoreKeys;
    // The index of the last challenge level, which is left unwon. With 10 levels it is 9, levels 0
    // to 8 get a time and a count, and 9 is stored as the furthest reached.
    const int lastChallenge = MenuScript::MaxLevelC[0] - 1;
    store.SetInt(RecordRunMaxC(), lastChallenge);
    store.SetInt(kSelPage, MenuScript::GridPageCount(MenuScript::kCells) - 1);
    for (int n = 0; n < lastChallenge; ++n) {
        store.SetFloat(RecordTimeC(n), 30.0f + static_cast<float>(n));
        store.SetInt(RecordCountC(n), 1);
    }
    for (int d = 0; d < 2; ++d) store.SetInt(SelLevel(d), MenuScript::MaxLevel[d] - 1);
    store.SetInt(kRunAllCount, lastChallenge);
}

// A store that another version, a crash or a curious player left odd: values the game never
// writes under the keys it reads, from just outside their ranges to the extremes of their type.
void FillOdd(KeyValueStore& store, Random& random) {
    using namespace StoreKeys;
    // Besides the plain extremes, two values aim at narrowing to 32 bits: 1 << 31 is one more than
    // an int holds, and (1 << 32) + 1 keeps only 1 in its low 32 bits, so it turns from huge to
    // harmless-looking.
    constexpr std::int64_t kInts[] = {INT64_MIN,
                                      -2147483647 - 1,
                                      -1000,
                                      -1,
                                      3,
                                      16,
                                      240,
                                      241,
                                      300,
                                      1000,
                                      2147483647,
                                      std::int64_t{1} << 31,
                                      (std::int64_t{1} << 32) + 1,
                                      INT64_MAX};
    // All finite: neither NaN nor infinity is tried.
    constexpr float kFloats[] = {-1.0f, 0.5f, 3.0f, 1e9f, 1e30f, -1e30f};
    // Draws from the monkey's own generator, so the odd store comes out the same for the same
    // seed.
    auto anyInt = [&] { return kInts[random.Range(0, static_cast<int>(std::size(kInts)))]; };
    auto anyFloat = [&] { return kFloats[random.Range(0, static_cast<int>(std::size(kFloats)))]; };
    for (const char* key : {kSelStyle, kSelSound, kSelPage, kRunAllCount})
        store.SetInt(key, anyInt());
    store.SetInt(RecordRunMaxC(), anyInt());
    for (int d = 0; d < 2; ++d) {
        store.SetInt(SelLevel(d), anyInt());
        store.SetInt(SelPageC(d), anyInt());
        store.SetInt(RecordRunMax(d), anyInt());
        // The step of 1 to 19 is drawn afresh each turn, so level 0 is written every time and the
        // others only here and there, with gaps that have no record at all.
        for (int n = 0; n < MenuScript::MaxLevel[d]; n += random.Range(1, 20)) {
            store.SetFloat(RecordTime(d, n), anyFloat());
            store.SetInt(RecordCount(d, n), anyInt());
        }
    }
    for (int n = 0; n < MenuScript::MaxLevelC[0]; n += random.Range(1, 20)) {
        store.SetFloat(RecordTimeC(n), anyFloat());
        store.SetInt(RecordCountC(n), anyInt());
    }
}

}  // namespace

// A store passed in stays the caller's, must outlive the monkey and is left as it is. Only without
// one does the monkey make its own and draw a kind of player. That draw shifts all later ones, so
// a seed plays differently with and without a given store.
Monkey::Monkey(std::uint64_t seed, KeyValueStore* store) : seed_(seed), random_(seed) {
    if (!store) {
        ownStore_ = std::make_unique<MemoryStore>();
        store = ownStore_.get();
        tally_.player = static_cast<MonkeyPlayer>(random_.Range(0, 3));
        if (tally_.player == MonkeyPlayer::FarAlong) FillFarAlong(*store);
        if (tally_.player == MonkeyPlayer::Odd) FillOdd(*store, random_);
    }
    store_ = store;
    // Made after the filling, so the prepared values are neither judged nor counted as writes of
    // the game.
    guard_ = std::make_unique<StoreFormGuard>(*store_);
    Launch();
}

Monkey::~Monkey() = default;

// The reference holds only until the next Launch, which destroys the driver and its engine.
Engine& Monkey::engine() {
    return driver_->engine();
}

// Starts the game as if freshly opened. The store and its guard carry over, so progress, the write
// count and a noted violation outlast a relaunch, and so does the window size.
void Monkey::Launch() {
    driver_.reset();  // one engine at a time
    StartScript::Launch.houseService = false;
    driver_ = std::make_unique<HeadlessDriver>(random_.Next());
    driver_->backend().screen = screen_;
    driver_->engine().SetStore(guard_.get());
    lastSceneLoads_ = 0;
    // The remembered clock belongs to an object of the old engine; an object of the new one might
    // bear the same id and be compared with it.
    invariants_ = MonkeyInvariants();
    // The start scene exists in every build of the game.
    [[maybe_unused]] const bool loaded = driver_->Load(StartNames::kStartScene);
}

// Updates the tally from the state the frame left. A frame counts for the scene active at its end.
// Several loads within one frame are all added, but only the scene that remains is listed, once,
// in the order first seen.
void Monkey::AfterFrame() {
    Engine& e = engine();
    ++tally_.sceneFrames[e.ActiveScene()];
    if (e.SceneLoads() != lastSceneLoads_) {
        tally_.sceneLoads += e.SceneLoads() - lastSceneLoads_;
        lastSceneLoads_ = e.SceneLoads();
        if (std::find(tally_.scenes.begin(), tally_.scenes.end(), e.ActiveScene()) ==
            tally_.scenes.end())
            tally_.scenes.push_back(e.ActiveScene());
    }
    if (auto* play = ComponentOf<PlayScript>(e, PlayPaths::kPlayScript))
        if (play->GameOverType == 2 && play->Owner()->Id() != lastWinOwner_) {
            // The won state can last for many frames; remembering its owner keeps it from being
            // counted in each.
            lastWinOwner_ = play->Owner()->Id();
            ++tally_.levelsWon;
        }
}

// Plays up to the given number of further frames. The tally and the frame numbers carry on from
// earlier calls, so failedFrame counts from the first frame of the monkey's life, not of this
// call.
MonkeyResult Monkey::Run(long frames) {
    MonkeyResult result;
    // Only before the first frame: lists the start scene and takes its load as already known, so
    // AfterFrame does not count it.
    if (tally_.frames == 0 && tally_.scenes.empty()) {
        tally_.scenes.push_back(engine().ActiveScene());
        lastSceneLoads_ = engine().SceneLoads();
    }
    for (long i = 0; i < frames; ++i) {
        if (beforeFrame) beforeFrame(tally_.frames + 1);
        // Act comes before RunFrame so that a gesture chosen now can begin in this very frame, and
        // the invariants come after it, on the finished state.
        Act();
        engine().RunFrame();
        ++tally_.frames;
        AfterFrame();
        if (auto broken = invariants_.Check(engine(), guard_.get())) {
            result.passed = false;
            result.failedFrame = tally_.frames;
            result.failure = *broken;
            // Leaves before the quit test, so the engine stays as the broken frame left it.
            break;
        }
        if (engine().backend().QuitRequested()) {
            ++tally_.relaunches;
            Launch();
        }
    }
    // Assigned, not added: the guard's count already covers all calls and relaunches.
    tally_.storeWrites = guard_->Writes();
    result.tally = tally_;
    return result;
}

// ---------------------------------------------------------------------------------------------
// The lines printed.
// ---------------------------------------------------------------------------------------------

std::string MonkeySummary(std::uint64_t seed, const MonkeyResult& r) {
    const MonkeyTally& t = r.tally;
    std::ostringstream os;
    os << "monkey seed " << seed << " frames " << t.frames << " player "
       << (t.player == MonkeyPlayer::New        ? "new"
           : t.player == MonkeyPlayer::FarAlong ? "far_along"
                                                : "odd_store")
       << " scenes";
    // A scene can be listed without a frame of its own, as after Run(0), which notes the start
    // scene and plays nothing; it prints 0.
    for (const std::string& s : t.scenes) {
        auto it = t.sceneFrames.find(s);
        os << ' ' << s << ' ' << (it == t.sceneFrames.end() ? 0 : it->second);
    }
    os << " loads " << t.sceneLoads << " taps " << t.taps << " presses " << t.presses
       << " pair_taps " << t.pairTaps << " drags " << t.drags << " pinches " << t.pinches
       << " crowds " << t.crowds << " wheels " << t.wheels << " keys " << t.keys << " resizes "
       << t.resizes << " relaunches " << t.relaunches << " store_writes " << t.storeWrites
       << " won " << t.levelsWon;
    return os.str();
}

// Meant for a result that did not pass: failedFrame and failure are set only then.
std::string MonkeyFailure(std::uint64_t seed, const MonkeyResult& r) {
    return "monkey seed " + std::to_string(seed) + " frame " + std::to_string(r.failedFrame) +
           ": " + r.failure;
}

}  // namespace tessera
