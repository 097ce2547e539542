// Index: gestures · the frame hook · deciding · taps and buttons · turning and zooming.
#include "bots/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "board/MakeCube.h"
#include "platform/Engine.h"
#include "platform/UI.h"
#include "play/PlayScenePaths.h"
#include "play/PlayScript.h"

namespace tessera {

namespace {

// After a tap the game takes no new pick for about 0.05 s, counted from both the press and the
// release; five frames at 60 Hz always clear that. A person taps no faster than about five
// times a second, and the bot keeps to that pace, so that its times are a player's times: the
// smallest boards would otherwise be cleared in under the 5 s that a win needs to be recorded.
constexpr int kTapGapFrames = 5;
constexpr float kTapGapSeconds = 0.2f;
// A new touch turns the board only once it has been held for more than 0.15 s.
constexpr float kHoldBeforeTurnSeconds = 0.15f;
// What one unit of a pointer axis a frame turns the view, in degrees, as a player learns it by
// trying; the platform's axes say how many pixels make a unit across and down. Steering looks
// at the view again after every drag, so it need not be exact.
constexpr float kDegreesPerAxisUnit = 1.9f;
constexpr Vec2 kDegreesPerPixel{kDegreesPerAxisUnit * kMouseXAxisPerPixel,
                                kDegreesPerAxisUnit* kMouseYAxisPerPixel};
// Axis values a drag keeps to: below the game's threshold a move is not taken as a turn, and
// above its spike limit a move is thrown away.
constexpr float kMinAxisPerFrame = 0.8f;
constexpr float kMaxAxisPerFrame = 4;
// Close enough to a view to count as being there, in degrees.
constexpr float kViewTolerance = 4;
constexpr int kSteerTries = 4;
// Notches of wheel that take the view from its start to the farthest the wheel allows.
constexpr int kZoomOutNotches = 34;
// After an aid button the game locks dragging for 0.3 s.
constexpr float kAfterButtonSeconds = 0.35f;
// How long a button's counter may take to drop before the press counts as refused. The game
// refuses a button pressed within 0.75 s of the last one and a reshuffle within 3 s of the last
// one, so a refused press is tried again after a pause, a few times.
constexpr float kAidAnswerSeconds = 0.5f;
constexpr float kAfterRefusalSeconds = 1;
constexpr int kAidRefusals = 5;
// A pick ray refused by a cube still shrinking away clears once the shrink (0.4 s) is over.
constexpr float kRefusedTapSeconds = 0.45f;
constexpr int kRefusalsPerView = 3;

// The views a sweep visits: every eighth of a turn at a middle, a high and a low tilt, within
// the rig's tilt range (75° down, 45° up).
constexpr float kSweepTilts[] = {20, 58, -28};
constexpr int kSweepYaws = 8;

float WrapDegrees(float d) {
    while (d > 180) d -= 360;
    while (d < -180) d += 360;
    return d;
}

float ViewDistance(ViewAngles a, ViewAngles b) {
    return std::fabs(WrapDegrees(a.yaw - b.yaw)) + std::fabs(a.tilt - b.tilt);
}

bool Near(ViewAngles a, ViewAngles b) {
    return std::fabs(WrapDegrees(a.yaw - b.yaw)) < kViewTolerance &&
           std::fabs(a.tilt - b.tilt) < kViewTolerance;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Gestures: a drag (press, hold until it may turn, move, release) or turns of the wheel, one
// frame of input at a time.
// ---------------------------------------------------------------------------------------------

struct AutoPlayer::Gesture {
    enum class Kind { Drag, Wheel } kind = Kind::Drag;
    Vec2 from, perFrame;
    int moves = 0;         // frames of movement (drag) or notches (wheel, signed)
    int step = 0;          // frames emitted so far
    float heldSince = -1;  // engine time when the first frame after the press began
};

AutoPlayer::AutoPlayer(Engine& engine, InputSink sink, AutoplaySettings settings)
    : engine_(engine), sink_(std::move(sink)), settings_(settings), sight_(engine) {
    for (float tilt : kSweepTilts)
        for (int k = 0; k < kSweepYaws; ++k)
            views_.push_back({-180.0f + 360.0f * static_cast<float>(k) / kSweepYaws, tilt});
    visited_.assign(views_.size(), false);
}

AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::Emit(InputFrame frame) {
    sink_(std::move(frame));
}

// A press and its release in one frame at `at`; the pointer is put there first, as a finger
// comes down where it lands.
void AutoPlayer::Tap(Vec2 at) {
    Emit([at](InputState& in) {
        in.mouseDelta = {};
        in.mousePosition = at;
        in.mouseDown[0] = in.mouseUp[0] = true;
        in.mouseHeld[0] = false;
        MapMouseAsTouch(in, false);
    });
    pointer_ = at;
    lift_ = true;
}

// ---------------------------------------------------------------------------------------------
// The frame hook.
// ---------------------------------------------------------------------------------------------

void AutoPlayer::BeforeFrame() {
    ++frame_;
    sight_.Track();
    if (finished_) return;
    result_.frames = frame_;
    if (frame_ > settings_.frameLimit) {
        Finish(false, "frame limit");
        return;
    }
    if (lift_) {
        // The frame after a tap: the finger is off the glass, so the touch it made ends, as a
        // real mouse or touch screen reports it. Without this the next tap would count as a
        // finger held since this one and turn the board by the pointer's jump.
        lift_ = false;
        Emit([](InputState& in) {
            in.mouseDelta = {};
            in.mouseHeld[0] = false;
            MapMouseAsTouch(in, false);
        });
        return;
    }
    if (!gesture_) {
        Decide();
        if (finished_ || !gesture_) return;
    }

    Gesture& g = *gesture_;
    const float now = engine_.time.time;
    if (g.kind == Gesture::Kind::Wheel) {
        const float notch = g.moves > 0 ? 1.0f : -1.0f;
        Emit([notch](InputState& in) { in.wheel = notch; });
        if (++g.step >= std::abs(g.moves)) gesture_.reset();
        return;
    }
    if (g.step == 0) {
        const Vec2 at = g.from;
        Emit([at](InputState& in) {
            in.mouseDelta = {};
            in.mousePosition = at;
            in.mouseDown[0] = true;
            in.mouseHeld[0] = true;
            MapMouseAsTouch(in, false);
        });
        pointer_ = at;
    } else if (g.heldSince < 0 || now - g.heldSince <= kHoldBeforeTurnSeconds) {
        // Held still: the game counts the hold from the frame after the press.
        if (g.heldSince < 0) g.heldSince = now;
        Emit([](InputState& in) {
            in.mouseDelta = {};
            in.mouseHeld[0] = true;
            MapMouseAsTouch(in, true);
        });
    } else if (g.moves > 0) {
        --g.moves;
        pointer_ = pointer_ + g.perFrame;
        const Vec2 at = pointer_, d = g.perFrame;
        Emit([at, d](InputState& in) {
            in.mouseDelta = d;
            in.mousePosition = at;
            in.mouseHeld[0] = true;
            MapMouseAsTouch(in, true);
        });
    } else {
        const Vec2 at = pointer_;
        Emit([at](InputState& in) {
            in.mouseDelta = {};
            in.mousePosition = at;
            in.mouseHeld[0] = false;
            in.mouseUp[0] = true;
            MapMouseAsTouch(in, true);
        });
        // The release of a press the game took as a pick starts its cool-down again.
        lastTapFrame_ = frame_;
        lastTapTime_ = now;
        gesture_.reset();
        return;
    }
    ++g.step;
}

PlayScript* AutoPlayer::Play() {
    GameObject* o = engine_.Find(PlayPaths::kPlayScript);
    return o ? o->GetComponent<PlayScript>() : nullptr;
}

bool AutoPlayer::EndPanelShown() const {
    for (const char* path : {PlayPaths::kFinalPanel, PlayPaths::kFinal1Panel})
        if (GameObject* p = engine_.Find(path); p && p->activeInHierarchy()) return true;
    return false;
}

// The number a button's counter shows; -1 when it shows none.
int AutoPlayer::Counter(const char* textPath) const {
    GameObject* o = engine_.Find(textPath);
    const UIText* t = o ? o->GetComponent<UIText>() : nullptr;
    if (!t || t->text.empty()) return -1;
    return std::atoi(t->text.c_str());
}

void AutoPlayer::Finish(bool cleared, const std::string& why) {
    finished_ = true;
    gesture_.reset();
    result_.cleared = cleared;
    result_.why = why;
    if (PlayScript* play = Play()) result_.playSeconds = play->CurrentRunTime;
    result_.cubesLeft = sight_.CubesLeft();
    result_.hintsLeft = std::max(Counter(PlayPaths::kHintText), 0);
    result_.reshufflesLeft = std::max(Counter(PlayPaths::kReshuffleText), 0);
    std::map<int, int> visible, known;
    for (int i = 0; i < sight_.CubeCount(); ++i) {
        if (sight_.Gone(i)) continue;
        if (sight_.Visible(i)) ++visible[sight_.Face(i)];
        if (static_cast<size_t>(i) < memory_.size() && memory_[static_cast<size_t>(i)])
            ++known[memory_[static_cast<size_t>(i)]->face];
    }
    result_.visiblePairs = result_.knownPairs = 0;
    for (const auto& [face, n] : visible) result_.visiblePairs += n / 2;
    for (const auto& [face, n] : known) result_.knownPairs += n / 2;
    result_.sightSeconds = sight_.Seconds();
}

// ---------------------------------------------------------------------------------------------
// Deciding, between frames.
// ---------------------------------------------------------------------------------------------

void AutoPlayer::Decide() {
    PlayScript* play = Play();
    if (!play) return;
    const float now = engine_.time.time;

    // ---- before play: tap to start, then wait for the fly-in ----
    if (phase_ != Phase::Play) {
        if (play->StartRunFlag) {
            phase_ = Phase::Play;
        } else {
            GameObject* tap = engine_.Find(PlayPaths::kTapToStart);
            const bool inviting = tap && tap->activeInHierarchy();
            if (inviting && (phase_ == Phase::WaitForScene || now - startTapTime_ > 1)) {
                const ScreenRect r = UI::ComputeRect(*tap, engine_.ScreenSize());
                Tap({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
                startTapTime_ = now;
                phase_ = Phase::Intro;
            }
            return;
        }
    }

    // ---- wait for the game: the end panel, the board's animations, the camera, the pick
    // cool-down ----
    if (EndPanelShown()) {
        Finish(true, "");
        return;
    }
    if (!atRest_) {
        // Input comes on while the last cubes may still be flying in; a player waits for them.
        atRest_ = sight_.CubesAtRest();
        return;
    }
    if (MakeCube::BusyTime > 0 || MakeCube::RepTime > 0) return;
    if (!sight_.Settled() || now < waitUntil_) return;
    if (frame_ - lastTapFrame_ < kTapGapFrames || now - lastTapTime_ < kTapGapSeconds) return;
    if (!sight_.Look()) return;

    if (pendingAid_ != Aid::None) {
        const bool hint = pendingAid_ == Aid::Hint;
        const int count = Counter(hint ? PlayPaths::kHintText : PlayPaths::kReshuffleText);
        if (count >= 0 && count < aidCountBefore_) {
            pendingAid_ = Aid::None;
            if (hint) {
                ++result_.hints;
                hintSinceChange_ = true;
                selected_ = -1;  // a hint takes the selection away
                std::fill(visited_.begin(), visited_.end(), false);
            } else {
                ++result_.reshuffles;
                AfterReshuffle();
            }
        } else if (now - aidPressTime_ > kAidAnswerSeconds) {
            ++(hint ? hintRefusals_ : reshuffleRefusals_);
            pendingAid_ = Aid::None;
            waitUntil_ = now + kAfterRefusalSeconds;
            return;
        } else {
            return;
        }
        // The board may still be busy with the reshuffle; look again when it is done.
        if (MakeCube::BusyTime > 0 || MakeCube::RepTime > 0) return;
    }

    Remember();
    const std::vector<int> visible = sight_.VisibleCubes();
    auto remembered = [this](int i) -> const std::optional<Memory>& {
        return memory_[static_cast<size_t>(i)];
    };

    // ---- 1. the selected cube's partner: in view, or where it was seen ----
    if (selected_ >= 0 && !sight_.Gone(selected_) && remembered(selected_)) {
        const int face = remembered(selected_)->face;
        bool waiting = false;
        for (int v : visible) {
            if (v == selected_ || sight_.Face(v) != face) continue;
            waiting = waiting || Waiting(v);
            if (Offerable(v) && TapCube(v)) return;
        }
        if (waiting) return;
        for (int m = 0; m < sight_.CubeCount(); ++m) {
            if (m == selected_ || sight_.Gone(m) || !remembered(m) || remembered(m)->face != face ||
                sight_.Visible(m))
                continue;
            if (SteerTo(remembered(m)->view)) return;
            memory_[static_cast<size_t>(m)].reset();  // there, and not to be seen after all
        }
    }

    // ---- 2. a pair in view ----
    std::map<int, std::vector<int>> byFace;
    for (int v : visible) byFace[sight_.Face(v)].push_back(v);
    bool pairWaiting = false;
    for (const auto& [face, cubes] : byFace) {
        if (cubes.size() < 2) continue;
        int offerable = 0, waiting = 0;
        for (int c : cubes) {
            offerable += Offerable(c) ? 1 : 0;
            waiting += Waiting(c) ? 1 : 0;
        }
        if (offerable < 2) {
            // A pair whose other cube will come free in a moment is worth the wait.
            pairWaiting = pairWaiting || offerable + waiting >= 2;
            continue;
        }
        for (int c : cubes)
            if (Offerable(c) && TapCube(c)) return;
    }
    if (pairWaiting) return;

    // ---- 3. a pair seen across views: select the one in view, or go where one was seen ----
    std::map<int, std::vector<int>> known;
    for (int m = 0; m < sight_.CubeCount(); ++m)
        if (!sight_.Gone(m) && remembered(m)) known[remembered(m)->face].push_back(m);
    for (const auto& [face, cubes] : known) {
        if (cubes.size() < 2) continue;
        for (int c : cubes)
            if (sight_.Visible(c) && Offerable(c) && TapCube(c)) return;
    }
    for (const auto& [face, cubes] : known) {
        if (cubes.size() < 2) continue;
        for (int c : cubes) {
            if (sight_.Visible(c)) continue;
            if (SteerTo(remembered(c)->view)) return;
            memory_[static_cast<size_t>(c)].reset();
        }
    }

    // ---- 4. turn the board in steps, and zoom out once ----
    if (!zoomedOut_ && settings_.turnBoard) {
        zoomedOut_ = true;
        Zoom(-kZoomOutNotches);
        return;
    }
    for (size_t n = 0; n < views_.size(); ++n) {
        const int v = NextSweepView();
        if (v < 0) break;
        if (SteerTo(views_[static_cast<size_t>(v)])) return;
        visited_[static_cast<size_t>(v)] = true;  // as near as the rig lets the view come
    }

    // ---- 5. the aids: a hint to look for, then a reshuffle ----
    const int hints = Counter(PlayPaths::kHintText);
    const int reshuffles = Counter(PlayPaths::kReshuffleText);
    if (!hintSinceChange_ && hints > 0 && hintRefusals_ < kAidRefusals &&
        TapButton(PlayPaths::kHintButton, PlayPaths::kHintText)) {
        pendingAid_ = Aid::Hint;
        return;
    }
    if (reshuffles > 0 && reshuffleRefusals_ < kAidRefusals &&
        TapButton(PlayPaths::kReshuffleButton, PlayPaths::kReshuffleText)) {
        pendingAid_ = Aid::Reshuffle;
        return;
    }

    // ---- 6. nothing left to try ----
    Finish(false, "no pair in any view and no aid left");
}

// What the present view shows goes into the memory; the selection is read off its look.
void AutoPlayer::Remember() {
    const size_t n = static_cast<size_t>(sight_.CubeCount());
    if (memory_.size() != n) {
        memory_.resize(n);
        refusedTaps_.resize(n, 0);
        refusedUntil_.resize(n, 0);
    }
    const int left = sight_.CubesLeft();
    if (cubesLeft_ >= 0 && left < cubesLeft_) BoardChanged();
    cubesLeft_ = left;

    const ViewAngles view = sight_.View();
    if (!Near(view, lastView_)) std::fill(refusedTaps_.begin(), refusedTaps_.end(), 0);
    lastView_ = view;
    for (size_t i = 0; i < n; ++i) {
        const int c = static_cast<int>(i);
        if (sight_.Gone(c)) {
            memory_[i].reset();
            if (selected_ == c) selected_ = -1;
            continue;
        }
        if (!sight_.Visible(c)) continue;
        memory_[i] = Memory{sight_.Face(c), view};
        if (sight_.LookOf(c) == CubeLook::Selected)
            selected_ = c;
        else if (selected_ == c)
            selected_ = -1;
    }
    for (size_t v = 0; v < views_.size(); ++v)
        if (Near(views_[v], view)) visited_[v] = true;
}

void AutoPlayer::BoardChanged() {
    std::fill(visited_.begin(), visited_.end(), false);
    std::fill(refusedTaps_.begin(), refusedTaps_.end(), 0);
    hintSinceChange_ = false;
    hintRefusals_ = reshuffleRefusals_ = 0;
}

void AutoPlayer::AfterReshuffle() {
    for (auto& m : memory_) m.reset();
    selected_ = -1;
    BoardChanged();
}

bool AutoPlayer::Offerable(int i) const {
    const size_t k = static_cast<size_t>(i);
    if (k >= refusedTaps_.size()) return true;
    return refusedTaps_[k] < kRefusalsPerView && refusedUntil_[k] <= engine_.time.time;
}

bool AutoPlayer::Waiting(int i) const {
    const size_t k = static_cast<size_t>(i);
    if (k >= refusedTaps_.size()) return false;
    return refusedTaps_[k] < kRefusalsPerView && refusedUntil_[k] > engine_.time.time;
}

int AutoPlayer::NextSweepView() const {
    const ViewAngles now = sight_.View();
    int best = -1;
    for (size_t v = 0; v < views_.size(); ++v) {
        if (visited_[v]) continue;
        if (best < 0 ||
            ViewDistance(views_[v], now) < ViewDistance(views_[static_cast<size_t>(best)], now))
            best = static_cast<int>(v);
    }
    return best;
}

// ---------------------------------------------------------------------------------------------
// Taps and buttons.
// ---------------------------------------------------------------------------------------------

bool AutoPlayer::TapCube(int i) {
    const auto p = sight_.TapPoint(i);
    const size_t k = static_cast<size_t>(i);
    if (!p) {
        // The grid saw it, the pick ray did not: something still stands in front.
        ++refusedTaps_[k];
        refusedUntil_[k] = engine_.time.time + kRefusedTapSeconds;
        return false;
    }
    Tap(*p);
    taps_.push_back({frame_, *p, sight_.Name(i)});
    ++result_.taps;
    lastTapFrame_ = frame_;
    lastTapTime_ = engine_.time.time;
    return true;
}

bool AutoPlayer::TapButton(const char* buttonPath, const char* textPath) {
    const auto p = sight_.ButtonPoint(buttonPath);
    if (!p) return false;
    aidCountBefore_ = Counter(textPath);
    Tap(*p);
    const float now = engine_.time.time;
    aidPressTime_ = now;
    lastTapFrame_ = frame_;
    lastTapTime_ = now;
    waitUntil_ = now + kAfterButtonSeconds;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Turning and zooming.
// ---------------------------------------------------------------------------------------------

// Starts a drag towards `target` unless the view is there already (or will come no nearer);
// true when a drag was started.
bool AutoPlayer::SteerTo(ViewAngles target) {
    if (!settings_.turnBoard) return false;
    const ViewAngles now = sight_.View();
    if (Near(now, target)) {
        steerTarget_.reset();
        steerTries_ = 0;
        return false;
    }
    if (steerTarget_ && Near(*steerTarget_, target)) {
        if (++steerTries_ > kSteerTries) return false;
    } else {
        steerTarget_ = target;
        steerTries_ = 1;
    }
    const auto from = sight_.EmptyPoint();
    if (!from) return false;  // the board covers every free spot: this view it is
    const float dYaw = WrapDegrees(target.yaw - now.yaw);
    const float dTilt = target.tilt - now.tilt;
    const float largest = std::max(std::fabs(dYaw), std::fabs(dTilt));
    const int frames = std::max(
        1, static_cast<int>(std::ceil(largest / (kDegreesPerAxisUnit * kMaxAxisPerFrame))));
    // Pointer up tilts the view up; pointer right turns it right.
    Vec2 perFrame{dYaw / (frames * kDegreesPerPixel.x), -dTilt / (frames * kDegreesPerPixel.y)};
    const float axisX = std::fabs(perFrame.x) * kMouseXAxisPerPixel;
    const float axisY = std::fabs(perFrame.y) * kMouseYAxisPerPixel;
    if (axisX < kMinAxisPerFrame && axisY < kMinAxisPerFrame) {
        if (axisX >= axisY)
            perFrame.x = std::copysign(kMinAxisPerFrame / kMouseXAxisPerPixel, perFrame.x);
        else
            perFrame.y = std::copysign(kMinAxisPerFrame / kMouseYAxisPerPixel, perFrame.y);
    }
    Drag(*from, perFrame, frames);
    return true;
}

void AutoPlayer::Drag(Vec2 from, Vec2 perFrame, int moveFrames) {
    gesture_ = std::make_unique<Gesture>();
    gesture_->kind = Gesture::Kind::Drag;
    gesture_->from = from;
    gesture_->perFrame = perFrame;
    gesture_->moves = moveFrames;
    ++result_.drags;
}

void AutoPlayer::Zoom(int notches) {
    gesture_ = std::make_unique<Gesture>();
    gesture_->kind = Gesture::Kind::Wheel;
    gesture_->moves = notches;
}

}  // namespace tessera
