#pragma once

#include <concepts>
#include <cstdint>
#include <memory>

namespace platform {

class Object;

namespace detail {
/// Shared by an object and every handle to it; cleared the moment the object is destroyed.
struct HandleSlot {
    Object* target = nullptr;
};
}  // namespace detail

/// Base of everything the engine can destroy and hand out weak handles to.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// False from the moment the object is destroyed.
    bool IsAlive() const { return slot_->target != nullptr; }
    std::uint64_t GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<detail::HandleSlot>& handleSlot() const { return slot_; }

protected:
    friend class World;
    /// Makes every handle read as null.
    void ReleaseHandles() { slot_->target = nullptr; }

private:
    std::shared_ptr<detail::HandleSlot> slot_;
    std::uint64_t instanceId_;
};

/// A weak handle: reads as null as soon as the engine destroys the object.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : slot_(object ? object->handleSlot() : nullptr) {}
    Ref(T& object) : slot_(object.handleSlot()) {}
    template <typename U>
        requires std::derived_from<U, T>
    Ref(const Ref<U>& other) : slot_(other.slot()) {}

    T* get() const { return slot_ && slot_->target ? static_cast<T*>(slot_->target) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    /// The same object as a `U`, or a null handle when it is not one.
    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    void Reset() { slot_.reset(); }
    const std::shared_ptr<detail::HandleSlot>& slot() const { return slot_; }

    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const Object*>(get()) == static_cast<const Object*>(other.get());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    std::shared_ptr<detail::HandleSlot> slot_;
};

}  // namespace platform
