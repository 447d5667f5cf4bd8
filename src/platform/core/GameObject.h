#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace platform {

/// An object in the scene: a name, a tag, a layer, an active flag, a transform and its components.
class GameObject final : public Object {
public:
    ~GameObject() override;

    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const;
    /// Sets the tag; an unregistered tag is refused with an error line.
    bool SetTag(std::string_view tag);
    bool CompareTag(std::string_view tag) const { return this->tag() == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }
    /// Kept across scene loads (a root object and everything under it).
    bool keptAcrossLoads() const;

    Transform& transform() const { return *transform_; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    Component* GetComponent(const TypeInfo& type) const;
    /// Every live component, the transform first.
    std::vector<Component*> components() const;
    /// The same, appended to `out`: for callers that reuse one list on a hot path.
    void AppendComponents(std::vector<Component*>& out) const;

    /// Adds a component; on an active object it wakes and enables at once.
    template <typename T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(T::StaticType()));
    }
    Component* AddComponent(const TypeInfo& type);

    /// Calls `method` on every component that registered it. False, with a log line, when none did.
    bool SendMessage(std::string_view method, const MethodArg& arg = {});

private:
    friend class World;
    friend class Transform;
    GameObject(World& world, std::string name);
    /// After re-parenting: runs the activation or deactivation that the move caused.
    void HierarchyChanged(bool wasActiveInHierarchy);
    Component* Attach(std::unique_ptr<Component> component);
    template <typename T, typename F>
    void VisitChildren(bool includeInactive, F&& f) const;

    World* world_;
    std::string name_;
    int tagIndex_ = 0;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool keepAcrossLoads_ = false;
    bool indexed_ = false;  // in the world's objects and its index of components by type
    int scene_ = 0;
    std::uint64_t order_ = 0;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// --- template implementations --------------------------------------------------------

namespace detail {
/// `c` as a T, or null. A registered type is told by its type record's chain of bases (a few
/// pointer compares); other types (interfaces) by the language's cast.
template <typename T>
T* As(Component* c) {
    if constexpr (std::is_base_of_v<Component, T> && requires { typename T::Self; } &&
                  std::is_same_v<typename T::Self, std::remove_cv_t<T>>)
        return c->GetType().IsA(T::StaticType()) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}
}  // namespace detail

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (T* t = detail::As<T>(c.get())) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (T* t = detail::As<T>(c.get())) out.push_back(t);
    return out;
}

template <typename T, typename F>
void GameObject::VisitChildren(bool includeInactive, F&& f) const {
    if (destroyed_ || (!includeInactive && !activeInHierarchy_)) return;
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (T* t = detail::As<T>(c.get())) f(t);
    for (Transform* child : transform_->children()) child->gameObject().VisitChildren<T>(includeInactive, f);
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (destroyed_ || (!includeInactive && !activeInHierarchy_)) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitChildren<T>(includeInactive, [&](T* t) { out.push_back(t); });
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (t->gameObject().activeInHierarchy())
            if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace platform
