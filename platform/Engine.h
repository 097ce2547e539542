// The engine: owns the scene's objects, runs the frame loop, delivers by-name messages, loads
// scenes by name at the end of a frame and holds the process-wide services (time, input,
// chance, store, audio, ads). One engine runs at a time; Engine::Current() reaches it.
//
// One frame (RunFrame), in this order:
//   1. Input          the backend fills the input state
//   2. Fixed steps    FixedUpdate, 0 or more times for the time that has passed
//   3. Scene start    Start of behaviours that have not started yet
//   4. Per frame      Update, in creation order
//   5. Late per frame LateUpdate (camera guards run here, after everything has moved)
//   6. Destroys       immediate ones first, then delayed ones that have come due
//   7. GUI pass       canvas buttons, then OnGUI
//   8. Render         the backend draws (headless: nothing)
//   9. Scene load     a load asked for during the frame; surviving objects move across
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ads.h"
#include "platform/Backend.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Store.h"
#include "platform/Time.h"

namespace tessera {

class BoxCollider;
class Camera;

enum class FramePhase {
    Input,
    FixedStep,
    SceneStart,
    Update,
    LateUpdate,
    Destroy,
    Gui,
    Render,
    SceneLoad
};

class Engine {
public:
    using SceneBuilder = std::function<void(Engine&)>;

    explicit Engine(Backend& backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    static Engine& Current();  // asserts that an engine exists
    static Engine* CurrentOrNull();

    // -- scenes --
    // Scene content registers itself by name (see scenes/); tests may register their own.
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool SceneExists(const std::string& name);
    // Asks for a scene load at the end of this frame (phase 9). The last request wins.
    void LoadScene(const std::string& name);
    // Loads at once; only outside a frame (start-up, tests). False for an unknown name.
    [[nodiscard]] bool LoadSceneNow(const std::string& name);
    const std::string& ActiveScene() const { return activeScene_; }
    // The id of the first object the active scene's load made: every live object with a lower
    // id belongs to an earlier scene, so it must sit under a root that survives loads.
    std::uint64_t SceneFirstObjectId() const { return sceneFirstId_; }
    int SceneLoads() const { return sceneLoads_; }  // loads applied since the engine was made

    // -- frames --
    // One frame, phases 1 to 9 above. It never waits: a loop that owns its thread calls
    // WaitForNextFrame between frames, a display that calls the frame itself does not.
    void RunFrame();
    void WaitForNextFrame() { backend_.WaitForNextFrame(); }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) RunFrame();
    }
    // Called at the start of every phase; tests use it to see the order.
    std::function<void(FramePhase)> phaseHook;

    // -- objects --
    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    // An object made from a resource: a model (mesh renderer + box collider), sprite,
    // effect, curve or template. Named after the resource's last path segment. nullptr (and
    // a log line) for a resource that cannot be instantiated.
    GameObject* Instantiate(const std::shared_ptr<Resource>& res, Vec3 position, Quat rotation,
                            GameObject* parent = nullptr);
    // Destroys the object and its children after `delaySeconds` of scaled time (0: at the
    // destroy phase of this frame). Handles to it empty when it is gone.
    void Destroy(GameObject* obj, float delaySeconds = 0);
    void DontDestroyOnLoad(GameObject* obj);
    // By name ("Scripts"), or by path: "/Root/Child" from a root, "A/B/C" from any object A.
    // Inactive objects are found too. nullptr when none.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    std::vector<GameObject*> Objects() const;  // every live object, creation order
    // Every box collider made and not yet freed, creation order: what the physics queries walk
    // (destroyed ones stay until the destroy phase frees them, inactive and flagged).
    const std::vector<BoxCollider*>& Colliders() const { return colliders_; }
    size_t ObjectCount() const { return objects_.size(); }

    // -- messages --
    // Delivers `method` with `arg` to every behaviour of `obj` that handles it, synchronously.
    // Returns whether any did; no receiver is required.
    bool SendMessage(GameObject* obj, const std::string& method, const MessageArg& arg = {});
    bool SendMessage(std::string_view objectName, const std::string& method,
                     const MessageArg& arg = {});

    // -- services --
    TimeState time;
    InputState input;
    Random random;
    Backend& backend() { return backend_; }
    Vec2 ScreenSize() const { return backend_.ScreenSize(); }
    KeyValueStore& Store() { return *store_; }
    void SetStore(KeyValueStore* store);  // not owned; nullptr returns to an in-memory store
    AdsSdk& Ads() { return *ads_; }
    void SetAds(AdsSdk* ads);    // not owned; nullptr returns to the headless SDK
    Camera* MainCamera() const;  // the first camera tagged "MainCamera", else any camera
    void Quit() { backend_.RequestQuit(); }

private:
    friend class GameObject;
    friend class Behaviour;
    void Register(GameObject* obj);
    void RegisterBehaviour(Behaviour* b);
    void FlushDestroys();
    void DestroyNow(GameObject* obj);
    void ApplySceneLoad(const std::string& requested);
    bool Runnable(const Behaviour* b) const;
    void ProcessButtons();
    static std::map<std::string, SceneBuilder>& SceneRegistry();

    Backend& backend_;
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> pendingAwake_;
    std::vector<BoxCollider*> colliders_;
    std::vector<Ref> destroyQueue_;
    struct DelayedDestroy {
        Ref obj;
        float remaining;
    };
    std::vector<DelayedDestroy> delayed_;
    std::string activeScene_;
    std::string pendingScene_;
    bool building_ = false;  // a scene builder is running: Awake waits for it to finish
    bool inFrame_ = false;
    bool anyRemoved_ = false;
    float fixedAccumulator_ = 0;
    std::uint64_t nextId_ = 1;
    std::uint64_t sceneFirstId_ = 1;
    int sceneLoads_ = 0;
    MemoryStore memoryStore_;
    KeyValueStore* store_ = &memoryStore_;
    HeadlessAds headlessAds_;
    AdsSdk* ads_ = &headlessAds_;
};

}  // namespace tessera
