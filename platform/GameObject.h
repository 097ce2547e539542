// Scene objects, their transforms and components: the engine layer's scene tree.
// Controllers make and find objects through these types; the Engine owns every object and
// applies destroys and scene loads at fixed points of the frame (see Engine.h).
//
// Index: Ref (a handle that empties on destroy) · Component · Behaviour (entry points and
// by-name messages) · GameObject (name, tag, active flag, parent, transform, components).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/Math.h"

namespace tessera {

class Engine;
class GameObject;

// ---------------------------------------------------------------------------------------------
// Ref: a handle to a scene object that reads as empty once the object has been destroyed.
// ---------------------------------------------------------------------------------------------
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(GameObject* obj);  // NOLINT: implicit on purpose, fields are assigned from raw lookups
    GameObject* Get() const;
    GameObject* operator->() const { return Get(); }
    GameObject& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }

private:
    std::weak_ptr<GameObject> obj_;
};

// A handle to a component that reads as nullptr once its object has been destroyed.
template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(T* c) : obj_(c ? c->Owner() : nullptr), c_(c) {}  // NOLINT: implicit on purpose
    T* Get() const { return obj_ ? c_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    Ref obj_;
    T* c_ = nullptr;
};

// A message argument: nothing, one integer or one string.
using MessageArg = std::variant<std::monostate, int, std::string>;

// ---------------------------------------------------------------------------------------------
// Component: data or behaviour attached to one object; owned by it, destroyed with it.
// ---------------------------------------------------------------------------------------------
class Component {
public:
    virtual ~Component() = default;
    GameObject& gameObject() const { return *owner_; }
    GameObject* Owner() const { return owner_; }
    bool enabled = true;

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Behaviour: a component the engine calls. Entry points, in the order the engine calls them:
// Awake once on creation (for scene content: after the scene builder has set every field),
// Start once before the behaviour's first frame, then every frame FixedUpdate (0 or more
// times), Update, LateUpdate, OnGUI. Only behaviours that are enabled on an active object run.
// ---------------------------------------------------------------------------------------------
class Behaviour : public Component {
public:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}

    // Calls the handler registered under `name`; false when this behaviour has none.
    bool Receive(const std::string& name, const MessageArg& arg);
    bool Handles(const std::string& name) const { return handlers_.count(name) != 0; }

protected:
    // Registers a by-name message or button operation. Handlers take nothing, an int or a
    // string; an argument of the other kind arrives as 0 or "".
    void OnMessage(std::string name, std::function<void()> fn);
    void OnMessage(std::string name, std::function<void(int)> fn);
    void OnMessage(std::string name, std::function<void(const std::string&)> fn);

private:
    friend class Engine;
    std::unordered_map<std::string, std::function<void(const MessageArg&)>> handlers_;
    bool awoken_ = false;
    bool started_ = false;
    bool removed_ = false;  // destroyed: skipped until the engine drops it from its lists
};

// ---------------------------------------------------------------------------------------------
// GameObject: a named node of the scene tree with its transform and components.
// ---------------------------------------------------------------------------------------------
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";

    // -- active flag --
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active) { active_ = active; }

    // -- hierarchy --
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Keeps the world pose when `keepWorld` is true, else keeps the local pose.
    void SetParent(GameObject* newParent, bool keepWorld = true);
    GameObject* FindChild(std::string_view childName) const;  // direct child, or nullptr
    std::string Path() const;                                 // "/Root/Child/…"

    // -- transform (local values are relative to the parent) --
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = Vec3::One();
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { localRotation = Quat::Euler(e); }
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    Vec3 LossyScale() const;
    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Mat4 LocalToWorld() const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Moves along the object's own axes (`relativeToSelf`) or the world axes.
    void Translate(Vec3 delta, bool relativeToSelf = true);
    // Turns the object about a world point and axis by `degrees`.
    void RotateAround(Vec3 point, Vec3 axis, float degrees);

    // -- components --
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // -- lifetime --
    Engine& engine() const { return engine_; }
    bool IsDestroyPending() const { return destroyPending_; }
    // Ids grow in creation order; 0 once destroyed.
    std::uint64_t Id() const { return id_; }
    // Marked by Engine::DontDestroyOnLoad (only ever a root): it and its children outlive loads.
    bool SurvivesLoads() const { return surviveLoads_; }

private:
    friend class Engine;
    void AttachComponent(std::unique_ptr<Component> c);

    Engine& engine_;
    std::uint64_t id_;
    bool active_ = true;
    bool destroyPending_ = false;
    bool surviveLoads_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    AttachComponent(std::move(c));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (GameObject* child : children_)
        if (auto* t = child->GetComponentInChildren<T>()) return t;
    return nullptr;
}

}  // namespace tessera
