#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Reflection.h"

namespace platform {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

/// Base of everything attached to a game object. Hooks a type does not override cost nothing per frame.
class Component : public Object {
public:
    using Self = Component;
    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const { return StaticType(); }

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    /// Destroyed components and those of destroyed objects read false.
    bool IsDestroyed() const { return destroyed_; }

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics contacts; `other` is the other object's collider.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }

    // Application state.
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

protected:
    Component() = default;

private:
    friend class World;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not since
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    int updateSlot_ = -1, lateUpdateSlot_ = -1, fixedUpdateSlot_ = -1;
    std::uint64_t order_ = 0;  // creation order, for scene order
};

}  // namespace platform
