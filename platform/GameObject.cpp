/*
 * Gives scene objects their handles, message handlers and transforms. Only local position,
 * rotation and scale are stored: the world-space getters walk the parent chain anew, so a change
 * to an ancestor shows in its descendants at once, and the setters turn world values back into
 * local ones through the parent. Handlers of three signatures are wrapped into one stored form
 * that Receive can call. Attaching a component also enters behaviours and box colliders in the
 * engine's own lists.
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <cassert>

#include "platform/Engine.h"
#include "platform/Physics.h"

namespace tessera {

// ----- Ref -----

Ref::Ref(GameObject* obj) {
    // Adds no ownership, and stays empty if no shared_ptr owns the object yet, as inside its
    // constructor.
    if (obj) obj_ = obj->weak_from_this();
}

GameObject* Ref::Get() const {
    auto p = obj_.lock();
    // The lock ends on return, so the raw pointer does not keep the object alive; hold the Ref,
    // not this result.
    return p.get();
}

// ----- Behaviour -----

bool Behaviour::Receive(const std::string& name, const MessageArg& arg) {
    auto it = handlers_.find(name);
    if (it == handlers_.end()) return false;
    it->second(arg);
    return true;
}

void Behaviour::OnMessage(std::string name, std::function<void()> fn) {
    handlers_[std::move(name)] = [fn = std::move(fn)](const MessageArg&) { fn(); };
}

void Behaviour::OnMessage(std::string name, std::function<void(int)> fn) {
    handlers_[std::move(name)] = [fn = std::move(fn)](const MessageArg& a) {
        const int* v = std::get_if<int>(&a);
        // No conversion is tried: the string "7" reaches an int handler as 0.
        fn(v ? *v : 0);
    };
}

void Behaviour::OnMessage(std::string name, std::function<void(const std::string&)> fn) {
    handlers_[std::move(name)] = [fn = std::move(fn)](const MessageArg& a) {
        const std::string* v = std::get_if<std::string>(&a);
        fn(v ? *v : std::string());
    };
}

// ----- GameObject -----

GameObject::GameObject(Engine& engine, std::string objName)
    : name(std::move(objName)), engine_(engine), id_(engine.nextId_++) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        assert(p != this && "SetParent would make a cycle");
    // World values must be read before parent_ changes, since the getters walk through it.
    Vec3 wp = Position();
    Quat wr = Rotation();
    Vec3 ws = LossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = parent_ ? parent_->LossyScale() : Vec3::One();
        // World scale 2 under a parent scale of 4 gives local 0.5; a zero parent axis cannot be
        // divided by, so the world value is stored as is.
        localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                      ps.z != 0 ? ws.z / ps.z : ws.z};
    }
}

GameObject* GameObject::FindChild(std::string_view childName) const {
    for (GameObject* c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

std::string GameObject::Path() const {
    std::string p = "/" + name;
    for (const GameObject* o = parent_; o; o = o->parent_) p = "/" + o->name + p;
    return p;
}

Mat4 GameObject::LocalToWorld() const {
    Mat4 m = Mat4::TRS(localPosition, localRotation, localScale);
    // Ancestors multiply on the left, so a point passes through the nearest parent first and the
    // root last.
    for (const GameObject* o = parent_; o; o = o->parent_)
        m = Mat4::TRS(o->localPosition, o->localRotation, o->localScale) * m;
    return m;
}

Vec3 GameObject::Position() const {
    if (!parent_) return localPosition;
    return parent_->LocalToWorld().TransformPoint(localPosition);
}

void GameObject::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->LocalToWorld().Inverse().TransformPoint(world) : world;
}

Quat GameObject::Rotation() const {
    Quat q = localRotation;
    for (const GameObject* o = parent_; o; o = o->parent_) q = o->localRotation * q;
    return q;
}

void GameObject::SetRotation(Quat world) {
    // For a unit quaternion the conjugate is the inverse, which cancels the parent's turn;
    // normalizing trims rounding drift.
    localRotation = parent_ ? (parent_->Rotation().Conjugate() * world).Normalized() : world;
}

Vec3 GameObject::LossyScale() const {
    Vec3 s = localScale;
    for (const GameObject* o = parent_; o; o = o->parent_) s = Scale(s, o->localScale);
    return s;
}

Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
    return LocalToWorld().Inverse().TransformPoint(world);
}

void GameObject::Translate(Vec3 delta, bool relativeToSelf) {
    SetPosition(Position() + (relativeToSelf ? Rotation() * delta : delta));
}

void GameObject::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = Quat::AngleAxis(degrees, axis);
    // About the origin, 180 degrees round Y takes (1, 0, 0) to (-1, 0, 0).
    SetPosition(point + q * (Position() - point));
    SetRotation((q * Rotation()).Normalized());
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    c->owner_ = this;
    // Taken before the move below leaves c null.
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) engine_.RegisterBehaviour(b);
    if (auto* box = dynamic_cast<BoxCollider*>(raw)) engine_.colliders_.push_back(box);
}

}  // namespace tessera
