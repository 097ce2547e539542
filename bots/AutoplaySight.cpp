// Index: model samples · building the cubes · looking · the grid walk · points to tap.
#include "bots/AutoplaySight.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "assets/CubeModels.h"
#include "assets/MaterialLooks.h"
#include "board/CubeName.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "play/PlayScenePaths.h"
#include "play/PlayScript.h"

namespace tessera {

namespace {

using Clock = std::chrono::steady_clock;

// Adds the wall time of a scope to a counter.
class Stopwatch {
public:
    // The counter is held by reference and topped up in the destructor, so a function that returns
    // early is timed as well. The functions that open a stopwatch on seconds_ do not call one
    // another; nested ones would count the same time twice.
    explicit Stopwatch(double& sum) : sum_(sum), start_(Clock::now()) {}
    ~Stopwatch() { sum_ += std::chrono::duration<double>(Clock::now() - start_).count(); }
    Stopwatch(const Stopwatch&) = delete;
    Stopwatch& operator=(const Stopwatch&) = delete;

private:
    double& sum_;
    Clock::time_point start_;
};

// A camera that moved less than this between two frames counts as standing still: a tap
// decided on one frame is then cast along practically the same ray on the next.
constexpr float kStillPosition = 1e-4f;
// Compared with each quaternion component, not with an angle. A small turn of t radians changes
// the components by up to about t / 2, so this stands for roughly 2e-5 radians.
constexpr float kStillRotation = 1e-5f;
// Points this close to the screen's edge are not offered: a finger cannot aim there.
constexpr float kScreenMarginPixels = 2;
// How far a sample point sits inside its face's outline, as a share of the face's size.
constexpr float kSampleSpread = 0.3f;

float Axis(Vec3 v, int a) {
    return a == 0 ? v.x : a == 1 ? v.y : v.z;
}
void SetAxis(Vec3& v, int a, float value) {
    (a == 0 ? v.x : a == 1 ? v.y : v.z) = value;
}

// ---------------------------------------------------------------------------------------------
// Model samples: points of the pictured faces, in the model's own frame. The pictured faces
// are the flat faces of the face slot that lie on the model's bounds (where its collider's
// faces lie too, so a tap there enters the collider through that face).
// ---------------------------------------------------------------------------------------------

struct LocalSample {
    Vec3 point, normal;
};

// `t` holds the corners as x0, y0, x1, y1, x2, y2. Each d tells by its sign on which side of one
// edge the point lies; mixed signs put it outside. Either winding works, and a point on an edge,
// where d is 0, counts as inside.
bool InTriangle2D(float px, float py, const float (&t)[6]) {
    const float d1 = (px - t[2]) * (t[1] - t[3]) - (t[0] - t[2]) * (py - t[3]);
    const float d2 = (px - t[4]) * (t[3] - t[5]) - (t[2] - t[4]) * (py - t[5]);
    const float d3 = (px - t[0]) * (t[5] - t[1]) - (t[4] - t[0]) * (py - t[1]);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// The fallback when a mesh gives no pictured faces: one sample in the middle of each of the six
// collider faces, with its outward normal. A box centred on 0 with size 2 gives points at -1 and
// +1 on each axis.
std::vector<LocalSample> BoxFaceCentres(Vec3 center, Vec3 size) {
    std::vector<LocalSample> out;
    for (int a = 0; a < 3; ++a)
        for (float sign : {-1.0f, 1.0f}) {
            Vec3 p = center, n;
            SetAxis(p, a, Axis(center, a) + sign * Axis(size, a) * 0.5f);
            SetAxis(n, a, sign);
            out.push_back({p, n});
        }
    return out;
}

// Sorts the slot's triangles into the six sides of the model's bounds, then lays up to five points
// on each side that has some. The result is not empty: a missing mesh, a slot out of range or a
// slot without a fitting triangle ends in the collider's face centres.
std::vector<LocalSample> PicturedSamples(const ModelResource& model, int faceSlot) {
    const MeshData* mesh = model.mesh.get();
    if (!mesh || faceSlot < 0 || static_cast<size_t>(faceSlot) >= mesh->slots.size())
        return BoxFaceCentres(model.colliderCenter, model.colliderSize);
    struct Face {
        std::vector<std::array<Vec3, 3>> triangles;
        Vec3 weighted;
        float area = 0;
    };
    std::array<Face, 6> faces;  // by axis × 2 + (outward along +axis)
    const std::vector<unsigned>& idx = mesh->slots[static_cast<size_t>(faceSlot)];
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        if (idx[t + 2] >= mesh->vertices.size() || idx[t] >= mesh->vertices.size() ||
            idx[t + 1] >= mesh->vertices.size())
            continue;
        const Vec3 a = mesh->vertices[idx[t]].position;
        const Vec3 b = mesh->vertices[idx[t + 1]].position;
        const Vec3 c = mesh->vertices[idx[t + 2]].position;
        Vec3 n = Cross(b - a, c - a);
        const float twiceArea = n.Length();
        // A triangle without area has no direction, and the division below would yield values that
        // are not numbers.
        if (twiceArea < 1e-9f) continue;
        n = n / twiceArea;
        for (int axis = 0; axis < 3; ++axis) {
            const float along = Axis(n, axis);
            // Lets through normals within about 2.6 degrees of an axis. For a unit vector at most
            // one axis can pass, so a triangle is filed under one side at most; bevels and rounded
            // edges drop out.
            if (std::fabs(along) < 0.999f) continue;
            const bool outward = along > 0;
            const float bound = outward ? Axis(mesh->boundsMax, axis) : Axis(mesh->boundsMin, axis);
            // One corner is enough to test, because a triangle square to the axis has all its
            // corners at the same height. Flat parts that lie deeper inside the model are left out
            // here.
            if (std::fabs(Axis(a, axis) - bound) > 1e-3f) continue;
            Face& f = faces[static_cast<size_t>(axis * 2 + (outward ? 1 : 0))];
            f.triangles.push_back({a, b, c});
            // The triangle's centroid, (a + b + c) / 3, weighted by twice its area. `area` sums
            // the same doubled values, so the factor of two cancels when the centre is worked out.
            f.weighted += (a + b + c) * (twiceArea / 3.0f);
            f.area += twiceArea;
        }
    }
    std::vector<LocalSample> out;
    for (int axis = 0; axis < 3; ++axis)
        for (int outward = 0; outward < 2; ++outward) {
            const Face& f = faces[static_cast<size_t>(axis * 2 + outward)];
            if (f.triangles.empty()) continue;
            // The two axes that span the side: for axis 1 (y), u is 2 (z) and v is 0 (x).
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            float lo[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
            float hi[2] = {-lo[0], -lo[1]};
            for (const auto& tri : f.triangles)
                for (const Vec3& p : tri) {
                    lo[0] = std::min(lo[0], Axis(p, u));
                    hi[0] = std::max(hi[0], Axis(p, u));
                    lo[1] = std::min(lo[1], Axis(p, v));
                    hi[1] = std::max(hi[1], Axis(p, v));
                }
            Vec3 normal;
            SetAxis(normal, axis, outward ? 1.0f : -1.0f);
            const Vec3 centre = f.weighted / f.area;
            // On a side 1 unit wide the outer points sit 0.3 to either side of the centroid. The
            // offsets are taken from the centroid, not from the middle of the extent, and the two
            // differ on a lopsided face.
            const float du = (hi[0] - lo[0]) * kSampleSpread, dv = (hi[1] - lo[1]) * kSampleSpread;
            // The centre comes first because TestCube settles for the first sample it can see, and
            // TapPoint then tries that one first.
            const float offsets[5][2] = {{0, 0}, {-du, -dv}, {du, -dv}, {-du, dv}, {du, dv}};
            for (const auto& o : offsets) {
                Vec3 p = centre;
                SetAxis(p, u, Axis(centre, u) + o[0]);
                SetAxis(p, v, Axis(centre, v) + o[1]);
                // Only points on the picture: a cut corner leaves box surface without face.
                const bool onFace =
                    std::any_of(f.triangles.begin(), f.triangles.end(), [&](const auto& tri) {
                        const float t2[6] = {Axis(tri[0], u), Axis(tri[0], v), Axis(tri[1], u),
                                             Axis(tri[1], v), Axis(tri[2], u), Axis(tri[2], v)};
                        return InTriangle2D(Axis(p, u), Axis(p, v), t2);
                    });
                if (onFace) out.push_back({p, normal});
            }
        }
    if (out.empty()) return BoxFaceCentres(model.colliderCenter, model.colliderSize);
    return out;
}

// The slot of a model that carries the picture, by the model's name; the board's default
// (slot 1) for a model that the shipped set does not have.
int PictureSlot(const ModelResource& model) {
    const std::string& path = model.path;
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is taken
    // as the name.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    for (const cubemodels::ModelInfo& info : cubemodels::kModels)
        if (name == info.name) return info.faceSlot;
    return 1;
}

// The samples of a model, worked out once a process: every cube of a model shares them.
const std::vector<LocalSample>& SamplesOf(const ModelResource& model) {
    // The mesh pointer is part of the key, so two meshes under one path keep separate samples. A
    // std::map does not move its entries when it grows, which keeps the returned references valid.
    static std::map<std::pair<std::string, const MeshData*>, std::vector<LocalSample>> cache;
    auto key = std::make_pair(model.path, model.mesh.get());
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.emplace(std::move(key), PicturedSamples(model, PictureSlot(model))).first;
    return it->second;
}

// The emission's alpha channel is compared with the look's strength. The tint's alpha is left out,
// so a material that differs in that alone still matches.
bool LooksLike(const MaterialResource& m, const looks::Look& l) {
    auto near = [](float a, float b) { return std::fabs(a - b) < 0.02f; };
    return near(m.tint.r, l.multiplyR) && near(m.tint.g, l.multiplyG) &&
           near(m.tint.b, l.multiplyB) && near(m.emission.a, l.emissionStrength) &&
           near(m.emission.r, l.emissionR) && near(m.emission.g, l.emissionG) &&
           near(m.emission.b, l.emissionB);
}

CubeLook LookOfMaterial(const MaterialResource& m) {
    if (LooksLike(m, looks::kSelected)) return CubeLook::Selected;
    if (LooksLike(m, looks::kHinted)) return CubeLook::Hinted;
    return CubeLook::Normal;
}

// Clips the stretch 0 to length against the box, one axis at a time, and fails once nothing is
// left. With dir along +x from x = 0 and a box from 2 to 3, a length of 5 leaves 2 to 3 and meets
// it; a length of 1.5 leaves 2 to 1.5 and does not. Touching counts, and so does starting inside.
// `dir` must have length 1 for `length` to be a distance.
bool SegmentMeetsBox(Vec3 o, Vec3 dir, float length, Vec3 lo, Vec3 hi) {
    float tmin = 0, tmax = length;
    for (int a = 0; a < 3; ++a) {
        const float d = Axis(dir, a), p = Axis(o, a);
        // The segment runs parallel to these two planes, so dividing by d is out of the question:
        // it is either between them all the way or misses the box.
        if (std::fabs(d) < 1e-9f) {
            if (p < Axis(lo, a) || p > Axis(hi, a)) return false;
            continue;
        }
        float t1 = (Axis(lo, a) - p) / d, t2 = (Axis(hi, a) - p) / d;
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    return true;
}

// Pairs the rectangles by index, which works because ReadHud lists them in the fixed order of
// hudObjects_. An element that appears or vanishes changes the count and so counts as a change.
bool RectsNear(const std::vector<ScreenRect>& a, const std::vector<ScreenRect>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i].x - b[i].x) > 0.5f || std::fabs(a[i].y - b[i].y) > 0.5f ||
            std::fabs(a[i].w - b[i].w) > 0.5f || std::fabs(a[i].h - b[i].h) > 0.5f)
            return false;
    return true;
}

}  // namespace

BoardSight::BoardSight(Engine& engine) : engine_(engine) {}

// ---------------------------------------------------------------------------------------------
// The camera, every frame.
// ---------------------------------------------------------------------------------------------

BoardSight::ViewKey BoardSight::CurrentKey() const {
    ViewKey k;
    k.screen = engine_.ScreenSize();
    // Without a camera the key carries just the screen size; the remaining fields keep their
    // defaults.
    if (!camera_ || !cameraObject_) return k;
    const GameObject& o = *cameraObject_;
    k.position = o.Position();
    k.rotation = o.Rotation();
    k.fieldOfView = camera_->fieldOfView;
    return k;
}

namespace {
// Position and rotation have a tolerance, while field of view and screen size must match exactly.
// A quaternion and its negative describe the same rotation but count as different here, which
// costs no more than a fresh look.
bool KeysNear(const auto& a, const auto& b) {
    return (a.position - b.position).LengthSq() < kStillPosition * kStillPosition &&
           std::fabs(a.rotation.x - b.rotation.x) < kStillRotation &&
           std::fabs(a.rotation.y - b.rotation.y) < kStillRotation &&
           std::fabs(a.rotation.z - b.rotation.z) < kStillRotation &&
           std::fabs(a.rotation.w - b.rotation.w) < kStillRotation &&
           a.fieldOfView == b.fieldOfView && a.screen == b.screen;
}
}  // namespace

// Meant to run once a frame, ahead of the questions about the view: stillFrames_ counts calls, so
// it equals frames just as long as that holds. The camera is looked up again whenever the held
// object is gone.
void BoardSight::Track() {
    if (!cameraObject_) {
        cameraObject_ = engine_.Find(PlayPaths::kMainCamera);
        camera_ = cameraObject_ ? cameraObject_->GetComponent<Camera>() : nullptr;
    }
    const ViewKey now = CurrentKey();
    // Measured against the frame just before, so a move followed by two still frames gives 0, 1,
    // 2.
    stillFrames_ = KeysNear(now, tracked_) ? stillFrames_ + 1 : 0;
    tracked_ = now;
}

Camera* BoardSight::ViewCamera() const {
    return cameraObject_ ? camera_ : nullptr;
}

// Yaw is 0 looking along +z and grows towards +x, so a forward of (1, 0, 0) gives 90. Tilt is
// positive looking down: (0, -1, 0) gives 90. Without a camera the default angles come back.
ViewAngles BoardSight::View() const {
    if (!cameraObject_) return {};
    const Vec3 f = cameraObject_->Forward();
    // Rounding can push a unit vector's component slightly past 1, where asin has no answer; the
    // clamp prevents that.
    return {std::atan2(f.x, f.z) * kRadToDeg, std::asin(std::clamp(-f.y, -1.0f, 1.0f)) * kRadToDeg};
}

// ---------------------------------------------------------------------------------------------
// Building the cubes: once a level, from the board root's children as they stand once play
// has begun (the fly-in is over and every cube is on its grid point).
// ---------------------------------------------------------------------------------------------

bool BoardSight::CubesAtRest() {
    if (!root_) root_ = engine_.Find(PlayPaths::kBoardRoot);
    if (!root_) return false;
    std::vector<Vec3> now;
    for (GameObject* child : root_->children())
        if (CubeName::Parse(child->name)) now.push_back(child->Position());
    // Rest means that two calls in a row found exactly the same positions in the same order, so
    // the first call with cubes answers false. Call it at most once a frame: a second call within
    // one frame would find moving cubes unchanged. A board without cubes is not at rest.
    const bool still = !now.empty() && now == restCheck_;
    restCheck_ = std::move(now);
    return still;
}

// Puts a cube's samples and box into world space, so that the tests need no matrices. The object
// must have a renderer with a model and a box collider, which is not checked here; BuildCubes
// takes in no cube without them. A cube that moves has to be measured again.
void BoardSight::Measure(Cube& c) {
    GameObject* cube = c.object.Get();
    auto* renderer = cube->GetComponent<MeshRenderer>();
    auto* box = cube->GetComponent<BoxCollider>();
    c.position = cube->Position();
    c.samples.clear();
    const Mat4 toWorld = cube->LocalToWorld();
    const Quat turn = cube->Rotation();
    // Points take the full transform with its scale, normals just the rotation, since scale and
    // offset have no place in a direction.
    for (const LocalSample& s : SamplesOf(*renderer->model))
        c.samples.push_back({toWorld.TransformPoint(s.point), (turn * s.normal).Normalized()});
    // The collider's world box: its corners, turned by the cube's quarter turns.
    c.lo = Vec3{1, 1, 1} * std::numeric_limits<float>::max();
    // An inside-out box: the first corner below replaces both ends on all three axes.
    c.hi = -c.lo;
    // The three bits of `corner` choose the side on x, y and z: corner 5, binary 101, is +x, -y,
    // +z.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local{box->center.x + box->size.x * ((corner & 1) ? 0.5f : -0.5f),
                         box->center.y + box->size.y * ((corner & 2) ? 0.5f : -0.5f),
                         box->center.z + box->size.z * ((corner & 4) ? 0.5f : -0.5f)};
        const Vec3 w = toWorld.TransformPoint(local);
        c.lo = {std::min(c.lo.x, w.x), std::min(c.lo.y, w.y), std::min(c.lo.z, w.z)};
        c.hi = {std::max(c.hi.x, w.x), std::max(c.hi.y, w.y), std::max(c.hi.z, w.z)};
    }
}

// Fills cubes_ and the grid. An index given here stays with its cube, because cubes that go are
// marked and not erased; the bot's memory of faces and refused taps relies on that. False means no
// usable cube was found, and the next Look tries again.
bool BoardSight::BuildCubes(GameObject* root) {
    for (GameObject* child : root->children()) {
        if (!CubeName::Parse(child->name)) continue;
        auto* renderer = child->GetComponent<MeshRenderer>();
        if (!renderer || !renderer->model || !child->GetComponent<BoxCollider>()) continue;
        Cube c;
        c.object = child;
        Measure(c);
        cubes_.push_back(std::move(c));
    }
    if (cubes_.empty()) return false;

    Vec3 lo = cubes_[0].lo, hi = cubes_[0].hi;
    float largest = 0;
    for (const Cube& c : cubes_) {
        lo = {std::min(lo.x, c.lo.x), std::min(lo.y, c.lo.y), std::min(lo.z, c.lo.z)};
        hi = {std::max(hi.x, c.hi.x), std::max(hi.y, c.hi.y), std::max(hi.z, c.hi.z)};
        const Vec3 e = c.hi - c.lo;
        largest = std::max({largest, e.x, e.y, e.z});
    }
    // Cells as large as the largest box: a box then reaches into at most two cells an axis.
    cell_ = std::max(largest, 0.05f);
    // Half a cell of room below the lowest box, and the + 2 further down leaves room above the
    // highest. With boxes from 0 to 3 and cells of 1, the origin is -0.5, the span 3.5 and the
    // count 3 + 2 = 5, so the grid reaches from -0.5 to 4.5.
    gridOrigin_ = lo - Vec3{1, 1, 1} * (cell_ * 0.5f);
    const Vec3 span = hi - gridOrigin_;
    nx_ = static_cast<int>(span.x / cell_) + 2;
    ny_ = static_cast<int>(span.y / cell_) + 2;
    nz_ = static_cast<int>(span.z / cell_) + 2;
    // One flat array, indexed (x * ny_ + y) * nz_ + z: in a 5 by 5 by 5 grid, cell (1, 2, 3) is
    // number 38. PlaceInGrid and FirstBlocker must use the same formula.
    cells_.assign(static_cast<size_t>(nx_ * ny_ * nz_), {});
    for (int i = 0; i < CubeCount(); ++i) PlaceInGrid(i, true);

    // Hidden elements are collected too, since ReadHud checks at each look which of them are
    // active.
    hudObjects_.clear();
    for (GameObject* o : engine_.Objects())
        if (o->GetComponent<UIImage>() || o->GetComponent<UIButton>()) hudObjects_.push_back(o);
    return true;
}

// Enters a cube in, or strikes it from, each cell its box reaches. Striking finds the cells from
// the box as it is now, so it must come before Measure changes that box; otherwise the old cells
// would keep the index and the cube would go on blocking from where it was.
void BoardSight::PlaceInGrid(int i, bool add) {
    const Cube& c = cubes_[static_cast<size_t>(i)];
    auto index = [this](float v, float origin, int n) {
        return std::clamp(static_cast<int>(std::floor((v - origin) / cell_)), 0, n - 1);
    };
    const int x0 = index(c.lo.x, gridOrigin_.x, nx_), x1 = index(c.hi.x, gridOrigin_.x, nx_);
    const int y0 = index(c.lo.y, gridOrigin_.y, ny_), y1 = index(c.hi.y, gridOrigin_.y, ny_);
    const int z0 = index(c.lo.z, gridOrigin_.z, nz_), z1 = index(c.hi.z, gridOrigin_.z, nz_);
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            for (int z = z0; z <= z1; ++z) {
                auto& list = cells_[static_cast<size_t>((x * ny_ + y) * nz_ + z)];
                if (add)
                    list.push_back(i);
                else
                    list.erase(std::remove(list.begin(), list.end(), i), list.end());
            }
}

// ---------------------------------------------------------------------------------------------
// Looking.
// ---------------------------------------------------------------------------------------------

void BoardSight::ReadFace(Cube& c) {
    auto* renderer = c.object->GetComponent<MeshRenderer>();
    const int slot = renderer && renderer->model ? PictureSlot(*renderer->model) : 1;
    const MaterialResource* m =
        renderer && static_cast<size_t>(slot) < renderer->sharedMaterials.size()
            ? renderer->sharedMaterials[static_cast<size_t>(slot)].get()
            : nullptr;
    // The material's address serves as the mark of change: while the slot holds the same object,
    // face and look are kept. A change of look is therefore noticed when it comes as another
    // material object.
    if (m == c.shown) return;
    c.shown = m;
    if (!m) {
        c.face = -1;
        c.look = CubeLook::Normal;
        return;
    }
    // Numbers textures in the order they turn up: the first gets 0, the next new one 1, and a
    // known texture keeps its number because emplace leaves an existing entry alone. The numbers
    // serve just to tell whether two cubes show the same picture.
    auto [it, added] = faceNumbers_.emplace(m->texture, static_cast<int>(faceNumbers_.size()));
    c.face = it->second;
    c.look = LookOfMaterial(*m);
}

void BoardSight::ReadHud() {
    std::vector<ScreenRect> rects;
    const Vec2 screen = engine_.ScreenSize();
    for (const Ref& r : hudObjects_)
        if (r && r->activeInHierarchy()) rects.push_back(UI::ComputeRect(*r, screen));
    // The stored rectangles are replaced when the difference is large enough, not at each look, so
    // slow movement adds up: at 0.2 pixels a look, the third look sees 0.6 and marks the cubes for
    // testing.
    if (!RectsNear(rects, hud_)) {
        hud_ = std::move(rects);
        for (Cube& c : cubes_) c.dirty = true;
        emptyPointKnown_ = false;
    }
}

// Brings the picture of the board up to date with as little work as it can: it notes what went,
// moved, changed its material or was uncovered, and tests just the cubes marked dirty. Visible,
// Face, LookOf and TapPoint answer from its results, so it must run before them in a frame. False
// means there is no board or no camera yet.
bool BoardSight::Look() {
    Stopwatch watch(seconds_);
    if (!root_) {
        root_ = engine_.Find(PlayPaths::kBoardRoot);
        if (!root_) return false;
        if (GameObject* p = engine_.Find(PlayPaths::kPlayScript))
            if (auto* play = p->GetComponent<PlayScript>()) pickDistance_ = play->_fDistance;
    }
    if (!camera_) Track();
    if (!camera_) return false;
    // True although there is nothing to see: the scene can be looked at, but VisibleCubes is empty
    // and CubesLeft is 0.
    if (cubes_.empty() && !BuildCubes(root_.Get())) return true;

    // Cubes that went since the last look: a match renames its cubes at once, so they are gone
    // to the eye while they shrink; whoever they stood in front of is tested again.
    for (int i = 0; i < CubeCount(); ++i) {
        Cube& c = cubes_[static_cast<size_t>(i)];
        if (c.gone) continue;
        if (!c.object || !CubeName::Parse(c.object->name)) {
            c.gone = true;
            c.visibleSample = -1;
            PlaceInGrid(i, false);
            // A visible cube stays visible when another goes, and a hidden one can change only if
            // the cube that went was noted as a blocker of one of its samples. With blockers 4 and
            // 7, the loss of 9 changes nothing, while the loss of 7 calls for a new test.
            for (Cube& other : cubes_)
                if (!other.gone && other.visibleSample < 0 &&
                    std::find(other.blockers.begin(), other.blockers.end(), i) !=
                        other.blockers.end())
                    other.dirty = true;
            continue;
        }
        if (!(c.object->Position() == c.position)) {
            // Cubes stand still in play; should one move anyway, what it covers changes.
            PlaceInGrid(i, false);
            Measure(c);
            PlaceInGrid(i, true);
            for (Cube& other : cubes_) other.dirty = true;
        }
        ReadFace(c);
    }
    ReadHud();
    const ViewKey key = CurrentKey();
    // seenFrom_ stays put while the camera is within tolerance of it, so a slow creep adds up
    // until it triggers a new test. Track differs in this: it compares neighbouring frames.
    if (!KeysNear(key, seenFrom_)) {
        seenFrom_ = key;
        for (Cube& c : cubes_) c.dirty = true;
        emptyPointKnown_ = false;
    }
    // Testing waits until the loop above has struck the last missing cube from the grid.
    // FirstBlocker does not ask whether a cube is gone, so an earlier test could be stopped by one
    // that is. Waiting also means one test for a cube that both halves of a pair had covered.
    for (int i = 0; i < CubeCount(); ++i)
        if (!cubes_[static_cast<size_t>(i)].gone && cubes_[static_cast<size_t>(i)].dirty)
            TestCube(i);
    return true;
}

int BoardSight::CubesLeft() const {
    return static_cast<int>(
        std::count_if(cubes_.begin(), cubes_.end(), [](const Cube& c) { return !c.gone; }));
}

bool BoardSight::Visible(int i) const {
    const Cube& c = cubes_[static_cast<size_t>(i)];
    return !c.gone && c.visibleSample >= 0;
}

// Answers -1 for a hidden cube even though its face is known here, so the bot learns no more than
// the screen shows. LookOf holds back in the same way.
int BoardSight::Face(int i) const {
    return Visible(i) ? cubes_[static_cast<size_t>(i)].face : -1;
}

CubeLook BoardSight::LookOf(int i) const {
    return Visible(i) ? cubes_[static_cast<size_t>(i)].look : CubeLook::Normal;
}

std::string BoardSight::Name(int i) const {
    const Cube& c = cubes_[static_cast<size_t>(i)];
    return c.object ? c.object->name : std::string();
}

std::vector<int> BoardSight::VisibleCubes() const {
    std::vector<int> out;
    for (int i = 0; i < CubeCount(); ++i)
        if (Visible(i)) out.push_back(i);
    return out;
}

// Uses the rectangles of the last Look. The full rectangle of an element counts as covered,
// whatever its picture looks like inside it.
bool BoardSight::CoveredByHud(Vec2 p) const {
    return std::any_of(hud_.begin(), hud_.end(),
                       [p](const ScreenRect& r) { return r.Contains(p); });
}

bool BoardSight::OnScreen(Vec3 s) const {
    const Vec2 screen = engine_.ScreenSize();
    // Depth is checked before x and y, because a point behind the camera can still project to
    // coordinates that look as if they were on the screen.
    if (s.z <= (camera_ ? camera_->nearClipPlane : 0)) return false;
    if (s.x < kScreenMarginPixels || s.y < kScreenMarginPixels ||
        s.x > screen.x - kScreenMarginPixels || s.y > screen.y - kScreenMarginPixels)
        return false;
    return !CoveredByHud({s.x, s.y});
}

// Looks for one sample that faces the camera, is on the screen and has a clear line to the eye,
// and stops at the first. If none is found, `blockers` lists what stood in the way. It can stay
// empty, when the cube is off screen or under the HUD; then a removal does not bring a new test,
// but a change of view or HUD does.
void BoardSight::TestCube(int i) {
    Cube& c = cubes_[static_cast<size_t>(i)];
    c.dirty = false;
    c.visibleSample = -1;
    c.blockers.clear();
    const Vec3 eye = seenFrom_.position;
    const Vec2 screen = engine_.ScreenSize();
    for (size_t k = 0; k < c.samples.size(); ++k) {
        const Sample& s = c.samples[k];
        // Positive when the eye is in front of the face's plane. For a top face at height 0.5, an
        // eye at height 3 gives 2.5 and one at height 0 gives -0.5, which is skipped.
        if (Dot(s.normal, eye - s.point) <= 0) continue;  // faces away from the camera
        if (!OnScreen(camera_->WorldToScreenPoint(s.point, screen))) continue;
        const int blocker = FirstBlocker(eye, s.point, i);
        if (blocker < 0) {
            c.visibleSample = static_cast<int>(k);
            return;
        }
        if (std::find(c.blockers.begin(), c.blockers.end(), blocker) == c.blockers.end())
            c.blockers.push_back(blocker);
    }
}

// ---------------------------------------------------------------------------------------------
// The grid walk (cells in the order a ray passes them, after Amanatides and Woo).
// ---------------------------------------------------------------------------------------------

namespace {
struct Walk {
    int cell[3];
    int step[3];
    float next[3];   // ray distance at which the walk crosses into the next cell on each axis
    float delta[3];  // ray distance across one cell on each axis
};
}  // namespace

// Walks from the sample `to` towards the eye `from` and returns a cube whose box the line meets,
// or -1. Starting at the sample puts the start inside the grid, so the walk can end as soon as it
// leaves it. The cube returned is the first one found in the cells' lists, not necessarily the
// nearest. A `self` of -1 leaves no cube out.
int BoardSight::FirstBlocker(Vec3 from, Vec3 to, int self) const {
    Vec3 d = from - to;
    const float length = d.Length();
    if (length < 1e-6f) return -1;
    d = d / length;
    // A hair off the surface, towards the camera: the cube's own face is behind the walk.
    const Vec3 start = to + d * 1e-4f;
    const int dims[3] = {nx_, ny_, nz_};
    Walk w{};
    for (int a = 0; a < 3; ++a) {
        const float rel = (Axis(start, a) - Axis(gridOrigin_, a)) / cell_;
        w.cell[a] = std::clamp(static_cast<int>(std::floor(rel)), 0, dims[a] - 1);
        const float dir = Axis(d, a);
        // The line does not move along this axis. The largest float keeps the axis from being
        // chosen below, as a unit direction has at least one other axis with a real crossing.
        if (std::fabs(dir) < 1e-9f) {
            w.step[a] = 0;
            w.next[a] = w.delta[a] = std::numeric_limits<float>::max();
            continue;
        }
        w.step[a] = dir > 0 ? 1 : -1;
        // The cell wall the line reaches first: the upper one going up, the lower one going down.
        // With origin 0, cells of 1 and a start at 2.3, a direction of 0.5 gives wall 3 and
        // distance 1.4, a direction of -0.5 wall 2 and distance 0.6. Crossing a full cell takes 2
        // in both cases.
        const float boundary = Axis(gridOrigin_, a) + (w.cell[a] + (dir > 0 ? 1 : 0)) * cell_;
        w.next[a] = (boundary - Axis(start, a)) / dir;
        w.delta[a] = cell_ / std::fabs(dir);
    }
    // The start was moved 1e-4 towards the eye, so that much less is left to go.
    const float reach = length - 1e-4f;
    for (;;) {
        const auto& list =
            cells_[static_cast<size_t>((w.cell[0] * ny_ + w.cell[1]) * nz_ + w.cell[2])];
        for (int j : list) {
            if (j == self) continue;
            const Cube& other = cubes_[static_cast<size_t>(j)];
            // The test covers the whole line, not just the part within this cell. A box that
            // reaches into several cells may be tested more than once, with the same answer each
            // time.
            if (SegmentMeetsBox(start, d, reach, other.lo, other.hi)) return j;
        }
        // The next cell lies across whichever wall comes first. If even that one is beyond the
        // eye, the line ends in this cell and nothing is left to test.
        int a = 0;
        if (w.next[1] < w.next[a]) a = 1;
        if (w.next[2] < w.next[a]) a = 2;
        if (w.next[a] > reach) return -1;
        w.cell[a] += w.step[a];
        if (w.cell[a] < 0 || w.cell[a] >= dims[a]) return -1;
        w.next[a] += w.delta[a];
    }
}

// Tells whether a cube that is still in the grid lies on a ray, at whatever distance up to the cap
// of 1e6. The ray is first cut down to the part inside the grid, because FirstBlocker needs its
// `to` point in there. Cubes already struck from the grid do not count.
bool BoardSight::RayMeetsAnyCube(Vec3 origin, Vec3 dir) const {
    if (cells_.empty()) return false;
    // Where the ray crosses the grid's box; then the walk from its far side back to its entry.
    const Vec3 hiCorner =
        gridOrigin_ +
        Vec3{static_cast<float>(nx_), static_cast<float>(ny_), static_cast<float>(nz_)} * cell_;
    float tmin = 0, tmax = 1e6f;
    for (int a = 0; a < 3; ++a) {
        const float d = Axis(dir, a), p = Axis(origin, a);
        if (std::fabs(d) < 1e-9f) {
            if (p < Axis(gridOrigin_, a) || p > Axis(hiCorner, a)) return false;
            continue;
        }
        float t1 = (Axis(gridOrigin_, a) - p) / d, t2 = (Axis(hiCorner, a) - p) / d;
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    // The exit point is drawn back by 1e-3 so that it falls inside the last cell and not on the
    // grid's outer wall. Walking backwards does no harm, as only the existence of a hit matters.
    return FirstBlocker(origin + dir * tmin, origin + dir * (tmax - 1e-3f), -1) >= 0;
}

// ---------------------------------------------------------------------------------------------
// Points to tap.
// ---------------------------------------------------------------------------------------------

bool BoardSight::PickHits(Vec2 p, const GameObject* expected) const {
    const Ray ray = camera_->ScreenPointToRay(p, engine_.ScreenSize());
    const auto hit = Physics::Raycast(engine_, ray, pickDistance_);
    // With no object expected, the answer is whether the ray meets nothing at all within
    // pickDistance_.
    if (!expected) return !hit;
    return hit && hit->object == expected;
}

// Finds a screen point where the engine's own pick ray meets this cube first. It can fail for a
// cube that Visible reports, because the ray tests colliders while the grid has dropped the
// matched cubes; TapCube then counts a refusal and holds the cube back for a while. Needs a Look
// in the same frame.
std::optional<Vec2> BoardSight::TapPoint(int i) {
    Stopwatch watch(seconds_);
    if (!camera_ || i < 0 || i >= CubeCount()) return std::nullopt;
    Cube& c = cubes_[static_cast<size_t>(i)];
    if (c.gone || c.visibleSample < 0 || !c.object) return std::nullopt;
    const Vec3 eye = seenFrom_.position;
    const Vec2 screen = engine_.ScreenSize();
    // The sample found at the look first, then the others that the grid leaves open: a cube
    // still shrinking away after a match may stand in front of one and not of another.
    std::vector<size_t> order{static_cast<size_t>(c.visibleSample)};
    for (size_t k = 0; k < c.samples.size(); ++k)
        if (k != order[0]) order.push_back(k);
    for (size_t k : order) {
        const Sample& s = c.samples[k];
        if (Dot(s.normal, eye - s.point) <= 0) continue;
        const Vec3 sp = camera_->WorldToScreenPoint(s.point, screen);
        if (!OnScreen(sp)) continue;
        // TestCube has already shown the first sample to be open in the grid; the others it may
        // not have reached, or found blocked.
        if (k != order[0] && FirstBlocker(eye, s.point, i) >= 0) continue;
        if (PickHits({sp.x, sp.y}, c.object.Get())) return Vec2{sp.x, sp.y};
    }
    return std::nullopt;
}

// Finds a spot where a drag can start without picking a cube. The answer is kept until Look sees
// the camera or the HUD change; a removal leaves it alone, since a free spot stays free when cubes
// go.
std::optional<Vec2> BoardSight::EmptyPoint() {
    Stopwatch watch(seconds_);
    if (!camera_) return std::nullopt;
    if (emptyPointKnown_) return emptyPoint_;
    emptyPointKnown_ = true;
    emptyPoint_.reset();
    const Vec2 screen = engine_.ScreenSize();
    // 9 by 15 gives 135 spots, from 5% to 95% of the screen each way. Both counts are odd, so one
    // spot is the exact middle: column 4 gives 0.05 + 0.9 * 4 / 8 = 0.5.
    constexpr int kColumns = 9, kRows = 15;
    std::vector<Vec2> candidates;
    for (int cx = 0; cx < kColumns; ++cx)
        for (int cy = 0; cy < kRows; ++cy)
            candidates.push_back({screen.x * (0.05f + 0.9f * cx / (kColumns - 1)),
                                  screen.y * (0.05f + 0.9f * cy / (kRows - 1))});
    // Nearest the middle first: where a player's thumb rests beside the board.
    const Vec2 mid = screen * 0.5f;
    // Spots equally far from the middle keep their column order, so the same view gives the same
    // choice each time.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [mid](Vec2 a, Vec2 b) { return (a - mid).Length() < (b - mid).Length(); });
    for (Vec2 p : candidates) {
        if (CoveredByHud(p)) continue;
        const Ray ray = camera_->ScreenPointToRay(p, screen);
        if (RayMeetsAnyCube(ray.origin, ray.direction)) continue;
        // The grid leaves out cubes that were matched and knows nothing of other colliders, so the
        // pick ray has the last word.
        if (!PickHits(p, nullptr)) continue;
        emptyPoint_ = p;
        break;
    }
    return emptyPoint_;
}

// Gives nothing for a missing or hidden button, or without a camera, and TapButton then reports
// that no press was made.
std::optional<Vec2> BoardSight::ButtonPoint(const char* path) {
    Stopwatch watch(seconds_);
    GameObject* obj = engine_.Find(path);
    if (!obj || !obj->activeInHierarchy() || !camera_) return std::nullopt;
    const ScreenRect r = UI::ComputeRect(*obj, engine_.ScreenSize());
    const Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    // A press on a button is a pick too; where a cube shows behind it, that press would pick it.
    for (Vec2 off : {Vec2{0, 0}, Vec2{-0.25f, -0.25f}, Vec2{0.25f, -0.25f}, Vec2{-0.25f, 0.25f},
                     Vec2{0.25f, 0.25f}}) {
        // The four other spots lie halfway between the centre and the corners, well inside the
        // button. A button 100 by 40 with its corner at (200, 10) has its centre at (250, 30), and
        // the second try is (225, 20).
        const Vec2 p{centre.x + off.x * r.w, centre.y + off.y * r.h};
        if (PickHits(p, nullptr)) return p;
    }
    // With a collider behind all five spots the centre is used regardless, and the press may pick
    // a cube as well. The bot copes with that because it reads the selection off the cubes' looks
    // at a later decision.
    return centre;
}

}  // namespace tessera
