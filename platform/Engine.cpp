/*
 * Keeps the scene's objects and drives them through one fixed sequence per frame. objects_ owns
 * the objects, while behaviours_ and colliders_ are raw pointers into them, so entries must leave
 * those lists before their object is freed. Destruction therefore has two stages: DestroyNow
 * unlinks and marks an object, and FlushDestroys compacts the lists and frees it. Scene changes
 * are deferred in the same way: LoadScene records a name and RunFrame applies it last.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/UI.h"

namespace tessera {

namespace {
Engine* gCurrent = nullptr;

// The parts are views into `path`, so its characters must outlive the result. Empty segments are
// dropped: "/A//B/" gives "A" and "B".
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}
}  // namespace

Engine::Engine(Backend& backend) : backend_(backend) {
    assert(!gCurrent && "only one engine runs at a time");
    gCurrent = this;
}

Engine::~Engine() {
    // Components may look at the engine while they go; drop children before their parents.
    for (auto& o : objects_) o->children_.clear();
    behaviours_.clear();
    colliders_.clear();
    objects_.clear();
    gCurrent = nullptr;
}

Engine& Engine::Current() {
    assert(gCurrent && "no engine is running");
    return *gCurrent;
}

Engine* Engine::CurrentOrNull() {
    return gCurrent;
}

// ----- scenes -----

std::map<std::string, Engine::SceneBuilder>& Engine::SceneRegistry() {
    // Built on the first call, so scenes can register from static initialisers in any order of
    // initialisation.
    static std::map<std::string, SceneBuilder> registry;
    return registry;
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    // Registering a name again replaces the earlier builder.
    SceneRegistry()[name] = std::move(builder);
}

bool Engine::SceneExists(const std::string& name) {
    return SceneRegistry().count(name) != 0;
}

// An unknown name leaves an earlier request of the same frame in place.
void Engine::LoadScene(const std::string& name) {
    if (!SceneExists(name)) {
        Log::Error("LoadScene: no scene named \"" + name + "\"; staying in the current scene");
        return;
    }
    pendingScene_ = name;
}

bool Engine::LoadSceneNow(const std::string& name) {
    // A load compacts behaviours_ and frees objects at once, which would pull entries from under
    // RunFrame's walks.
    assert(!inFrame_ && "LoadSceneNow inside a frame; use LoadScene");
    if (!SceneExists(name)) {
        Log::Error("LoadScene: no scene named \"" + name + "\"");
        return false;
    }
    ApplySceneLoad(name);
    return true;
}

void Engine::ApplySceneLoad(const std::string& requested) {
    const std::string name = requested;  // may be pendingScene_ itself
    pendingScene_.clear();
    // Every root that was not marked to survive goes, with all of its children.
    std::vector<GameObject*> doomed;
    // Roots are collected before any is destroyed: DestroyNow clears parent_ on the children, so a
    // walk that destroyed as it went would take them for roots.
    for (auto& o : objects_)
        if (!o->parent_ && !o->surviveLoads_) doomed.push_back(o.get());
    for (GameObject* o : doomed) DestroyNow(o);
    FlushDestroys();
    activeScene_ = name;
    sceneFirstId_ = nextId_;
    ++sceneLoads_;
    Log::Line("load scene ", name);
    building_ = true;
    SceneRegistry()[name](*this);
    building_ = false;
    // Awake runs after the builder so that it sees every field the scene content set.
    auto awake = std::move(pendingAwake_);
    pendingAwake_.clear();
    // building_ is already false, so a behaviour added by one of these Awakes wakes at once and
    // does not wait in pendingAwake_.
    for (Behaviour* b : awake)
        if (!b->removed_ && !b->awoken_) {
            b->awoken_ = true;
            b->Awake();
        }
}

// ----- frames -----

bool Engine::Runnable(const Behaviour* b) const {
    // destroyPending_ is not tested: after Destroy is called, an object's behaviours keep running
    // until the queue is flushed.
    return !b->removed_ && b->awoken_ && b->enabled && b->Owner()->activeInHierarchy();
}

void Engine::RunFrame() {
    assert(!inFrame_ && "RunFrame re-entered");
    inFrame_ = true;
    auto phase = [this](FramePhase p) {
        if (phaseHook) phaseHook(p);
    };

    // 1. Input: edges of the last frame are cleared before the backend reports new ones.
    phase(FramePhase::Input);
    input.BeginFrame();
    float dt = backend_.BeginFrame(input);
    time.unscaledDeltaTime = dt;
    // A timeScale of 0 stops scaled time, and with it new fixed steps and delayed destroys, while
    // unscaledDeltaTime and realtimeSinceStartup go on.
    time.deltaTime = dt * time.timeScale;
    time.time += time.deltaTime;
    time.realtimeSinceStartup += dt;
    ++time.frameCount;

    // 2. Fixed steps: a bounded number per frame, so a long stall does not spiral.
    phase(FramePhase::FixedStep);
    fixedAccumulator_ += time.deltaTime;
    // Whole steps are taken and the rest is carried over: a deltaTime of 0.05 with steps of 0.02
    // runs two steps and leaves 0.01 for the next frame. Without the > 0 test, a step length of 0
    // would run the full eight steps in every frame.
    for (int steps = 0; fixedAccumulator_ >= time.fixedDeltaTime && time.fixedDeltaTime > 0;) {
        fixedAccumulator_ -= time.fixedDeltaTime;
        // The walks go by index up to a count taken beforehand, because a callback may add
        // behaviours and make the vector reallocate. Nothing is erased meanwhile, since destroys
        // only queue up.
        size_t n = behaviours_.size();
        for (size_t i = 0; i < n; ++i)
            if (Behaviour* b = behaviours_[i]; b->started_ && Runnable(b)) b->FixedUpdate();
        // At the cap the backlog is dropped, not postponed. After a stall of 1 s with steps of
        // 0.02, 0.16 s are simulated and about 0.84 s are lost to the fixed steps.
        if (++steps == 8) {
            fixedAccumulator_ = 0;
            break;
        }
    }

    // 3. Scene start. Behaviours added from here on start in the next frame.
    phase(FramePhase::SceneStart);
    size_t n = behaviours_.size();
    // A behaviour that is disabled or on an inactive object stays unstarted and is tried again
    // each frame, so its Start comes in the first frame in which it can run.
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; !b->started_ && Runnable(b)) {
            b->started_ = true;
            b->Start();
        }

    // 4. Per frame, in creation order; behaviours made during the walk wait for their Start.
    phase(FramePhase::Update);
    n = behaviours_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b->started_ && Runnable(b)) b->Update();

    // 5. Late per frame: everything has moved, so followers and camera guards see final poses.
    phase(FramePhase::LateUpdate);
    n = behaviours_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b->started_ && Runnable(b)) b->LateUpdate();

    // 6. Destroys, last of the simulation so that anything processed before could still see
    //    the objects it was told about in this frame.
    phase(FramePhase::Destroy);
    // A delay asked for earlier in this frame is already charged for it: 0.1 s requested in Update
    // with frames of 0.05 s runs out in the next frame's destroy phase.
    for (auto& d : delayed_) d.remaining -= time.deltaTime;
    FlushDestroys();

    // 7. GUI pass: canvas buttons first so an operation they call shows in this frame's OnGUI.
    phase(FramePhase::Gui);
    ProcessButtons();
    n = behaviours_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b->started_ && Runnable(b)) b->OnGUI();
    // Button handlers and OnGUI can request destroys too; this second flush removes those objects
    // before they are drawn. Delays are not counted down again.
    FlushDestroys();

    // 8. Render.
    phase(FramePhase::Render);
    backend_.Render(*this);

    // 9. Scene load at the very end, so no behaviour of the old scene runs after it.
    phase(FramePhase::SceneLoad);
    // Writes the store could not take (a lock, a full disk) are tried again without waiting.
    store_->SavePending();
    inFrame_ = false;
    // ApplySceneLoad clears the request before it builds, so a LoadScene made by the builder or an
    // Awake stays pending until the end of the next frame.
    if (!pendingScene_.empty()) ApplySceneLoad(pendingScene_);
}

// ----- objects -----

GameObject* Engine::CreateObject(const std::string& name, GameObject* parent) {
    auto obj = std::make_shared<GameObject>(*this, name);
    GameObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    // `false` keeps the local values, so the new object is placed relative to its parent.
    if (parent) raw->SetParent(parent, false);
    return raw;
}

// Outside a scene builder, Awake runs inside this call, so it cannot see fields that are set on
// the behaviour afterwards.
void Engine::RegisterBehaviour(Behaviour* b) {
    behaviours_.push_back(b);
    if (building_) {
        pendingAwake_.push_back(b);
    } else {
        b->awoken_ = true;
        b->Awake();
    }
}

GameObject* Engine::Instantiate(const std::shared_ptr<Resource>& res, Vec3 position, Quat rotation,
                                GameObject* parent) {
    if (!res) {
        Log::Error("Instantiate: no resource (unknown path?); nothing made");
        return nullptr;
    }
    // "Props/Rock" gives "Rock". Without a slash, npos + 1 wraps to 0 and the whole path becomes
    // the name.
    std::string name = res->path.substr(res->path.find_last_of('/') + 1);
    GameObject* obj = nullptr;
    switch (res->Kind()) {
        case ResourceKind::Model: {
            auto model = std::static_pointer_cast<ModelResource>(res);
            obj = CreateObject(name);
            auto& mr = obj->AddComponent<MeshRenderer>();
            mr.model = model;
            // A negative slotCount is raised to 0, as the cast would otherwise turn it into a huge
            // size.
            mr.sharedMaterials.resize(static_cast<size_t>(std::max(model->slotCount, 0)));
            auto& box = obj->AddComponent<BoxCollider>();
            box.center = model->colliderCenter;
            box.size = model->colliderSize;
            box.shape = model->mesh;
            break;
        }
        case ResourceKind::Sprite:
            obj = CreateObject(name);
            obj->AddComponent<SpriteRenderer>().sprite =
                std::static_pointer_cast<SpriteResource>(res);
            break;
        case ResourceKind::Effect: {
            auto fx = std::static_pointer_cast<EffectResource>(res);
            obj = CreateObject(name);
            auto& ps = obj->AddComponent<ParticleSystem>();
            ps.effect = fx;
            if (!fx->emitters.empty()) ps.startLifetime = fx->emitters.front().startLifetime;
            break;
        }
        case ResourceKind::Curve:
            obj = CreateObject(name);
            obj->AddComponent<PathCurve>().curve =
                std::static_pointer_cast<CurveResource>(res)->curve;
            break;
        case ResourceKind::Prefab: {
            auto prefab = std::static_pointer_cast<PrefabResource>(res);
            obj = CreateObject(name);
            // The pose is set before the build so that the template's code can read it. It is set
            // again after the switch, so a move of the root made by that code does not last. The
            // parent is attached only after the build.
            obj->localPosition = position;
            obj->localRotation = rotation;
            if (prefab->build) prefab->build(*obj);
            break;
        }
        case ResourceKind::Material:
        case ResourceKind::Sound:
            Log::Error("Instantiate: \"" + res->path + "\" is a " + ToString(res->Kind()) +
                       ", which cannot be placed in a scene");
            return nullptr;
    }
    obj->localPosition = position;
    obj->localRotation = rotation;
    // `position` and `rotation` are world values even when a parent is given; keeping the world
    // pose converts them to local ones.
    if (parent) obj->SetParent(parent, true);
    return obj;
}

void Engine::Destroy(GameObject* obj, float delaySeconds) {
    if (!obj) return;
    if (delaySeconds > 0) {
        // destroyPending_ stays false here, so an object can have several delays running, and an
        // immediate Destroy still works in the meantime. Whichever comes first ends it.
        delayed_.push_back({Ref(obj), delaySeconds});
        return;
    }
    if (obj->destroyPending_) return;
    obj->destroyPending_ = true;
    destroyQueue_.emplace_back(obj);
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    while (obj->parent_) obj = obj->parent_;
    // The mark belongs on the root because ApplySceneLoad looks at roots only.
    obj->surviveLoads_ = true;
}

void Engine::DestroyNow(GameObject* obj) {
    if (!obj) return;
    // Works on a copy, because each child erases itself from children_ in its own DestroyNow.
    auto kids = obj->children_;
    for (GameObject* c : kids) DestroyNow(c);
    for (auto& c : obj->components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->removed_ = true;
    if (obj->parent_) {
        auto& sib = obj->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), obj), sib.end());
        obj->parent_ = nullptr;
    }
    obj->destroyPending_ = true;
    obj->surviveLoads_ = false;
    anyRemoved_ = true;
    // Marked here, freed in FlushDestroys, so that iterating callers never see a hole.
    obj->active_ = false;
    // An id of 0 marks the object as dead for the lookups and SendMessage, and it is what
    // FlushDestroys sorts by.
    obj->id_ = 0;
}

void Engine::FlushDestroys() {
    // Immediate destroys first, then delayed ones whose time has come.
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (Ref& r : queue) DestroyNow(r.Get());
    std::vector<Ref> due;
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                  [&](DelayedDestroy& d) {
                                      // The object has already gone by another way, so its entry
                                      // is simply dropped.
                                      if (!d.obj) return true;
                                      if (d.remaining > 0) return false;
                                      due.push_back(d.obj);
                                      return true;
                                  }),
                   delayed_.end());
    for (Ref& r : due) DestroyNow(r.Get());
    // With nothing removed, the passes over all the lists below are skipped.
    if (!anyRemoved_) return;
    anyRemoved_ = false;
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                     [](Behaviour* b) { return b->removed_; }),
                      behaviours_.end());
    pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(),
                                       [](Behaviour* b) { return b->removed_; }),
                        pendingAwake_.end());
    // This test reads the owner, so it has to run while the dead objects still exist.
    colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(),
                                    [](BoxCollider* c) { return c->Owner()->id_ == 0; }),
                     colliders_.end());
    // Freeing the objects empties every Ref to them.
    std::vector<std::shared_ptr<GameObject>> freed;
    // The partition is stable because creation order carries meaning: Find and FindWithTag return
    // the first match.
    auto keep = std::stable_partition(objects_.begin(), objects_.end(),
                                      [](const auto& o) { return o->id_ != 0; });
    // The dead move to a local list first, so objects_ holds only live entries by the time
    // component destructors run.
    freed.assign(std::make_move_iterator(keep), std::make_move_iterator(objects_.end()));
    objects_.erase(keep, objects_.end());
    for (auto& f : freed) f->children_.clear();
    freed.clear();
}

GameObject* Engine::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') == std::string_view::npos) {
        for (const auto& o : objects_)
            if (o->id_ != 0 && o->name == nameOrPath) return o.get();
        return nullptr;
    }
    bool fromRoot = nameOrPath.front() == '/';
    auto parts = SplitPath(nameOrPath);
    if (parts.empty()) return nullptr;
    // Each object named like the first part is tried in turn. If two are called "A" and only the
    // second has a child "B", "A/B" still finds it.
    for (const auto& o : objects_) {
        if (o->id_ == 0 || o->name != parts[0] || (fromRoot && o->parent_)) continue;
        GameObject* cur = o.get();
        for (size_t i = 1; cur && i < parts.size(); ++i) cur = cur->FindChild(parts[i]);
        if (cur) return cur;
    }
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->id_ != 0 && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->id_ != 0 && o->tag == tag) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Engine::Objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_)
        if (o->id_ != 0) out.push_back(o.get());
    return out;
}

// ----- messages -----

bool Engine::SendMessage(GameObject* obj, const std::string& method, const MessageArg& arg) {
    if (!obj || obj->id_ == 0) return false;
    bool any = false;
    // Index walk: a handler may add components to the object it runs on.
    for (size_t i = 0; i < obj->components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(obj->components_[i].get());
        if (b && !b->removed_ && b->Receive(method, arg)) any = true;
    }
    return any;
}

bool Engine::SendMessage(std::string_view objectName, const std::string& method,
                         const MessageArg& arg) {
    // An unknown name makes Find return nullptr, which is reported as false, just like a message
    // nobody handles.
    return SendMessage(Find(objectName), method, arg);
}

// ----- services -----

void Engine::SetStore(KeyValueStore* store) {
    // Null selects the built-in store, so store_ is never null and Store() can dereference it
    // unchecked.
    store_ = store ? store : &memoryStore_;
}
void Engine::SetAds(AdsSdk* ads) {
    ads_ = ads ? ads : &headlessAds_;
}

Camera* Engine::MainCamera() const {
    Camera* any = nullptr;
    // A tagged camera counts only while it is enabled on an active object. Otherwise the earliest
    // created usable camera is returned, or nullptr when there is none.
    for (const auto& o : objects_) {
        if (o->id_ == 0 || !o->activeInHierarchy()) continue;
        if (auto* c = o->GetComponent<Camera>(); c && c->enabled) {
            if (o->tag == "MainCamera") return c;
            if (!any) any = c;
        }
    }
    return any;
}

// ----- canvas buttons -----

void Engine::ProcessButtons() {
    bool down = input.GetMouseButtonDown(0);
    bool up = input.GetMouseButtonUp(0);
    if (!down && !up) return;
    Vec2 p = input.mousePosition;
    Vec2 screen = ScreenSize();
    std::vector<UIButton*> buttons;
    for (const auto& o : objects_)
        if (o->id_ != 0 && o->activeInHierarchy())
            if (auto* b = o->GetComponent<UIButton>(); b && b->enabled) buttons.push_back(b);
    // The press is handled before the release, so a click that begins and ends within one frame
    // still counts. Otherwise `pressed` carries it over to the frame of the release.
    if (down) {
        // The last made button is drawn on top, so it takes the press.
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
            if ((*it)->interactable && UI::ComputeRect((*it)->gameObject(), screen).Contains(p)) {
                (*it)->pressed = true;
                break;
            }
    }
    if (up) {
        // Hits are gathered first and handlers run afterwards, when no `pressed` flag in the list
        // is still set. Refs are used because a handler may affect the objects of later hits.
        std::vector<Ref> hits;
        for (UIButton* b : buttons) {
            if (b->pressed && b->interactable &&
                UI::ComputeRect(b->gameObject(), screen).Contains(p))
                hits.emplace_back(b->Owner());
            // Cleared whether or not the release hit, so sliding off a button before letting go
            // cancels the click.
            b->pressed = false;
        }
        for (Ref& r : hits) {
            if (!r) continue;
            auto* b = r->GetComponent<UIButton>();
            if (!b) continue;
            // onClick takes precedence; `target` and `operation` are used only without it. An
            // empty target makes SendMessage return false and ends in the log line.
            if (b->onClick)
                b->onClick();
            else if (!SendMessage(b->target.Get(), b->operation))
                Log::Error("Button " + r->name + ": nobody handles \"" + b->operation + "\"");
        }
    }
}

}  // namespace tessera
