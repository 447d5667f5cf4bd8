#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Space.h"

namespace platform {

class TransformListener;

/// Position, rotation and scale of an object, local to its parent; the world pose is derived
/// and cached until the object or one of its parents moves.
class Transform final : public Component {
    PL_COMPONENT(Transform, Component)

    // Local pose.
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return Quat::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    // World pose.
    Vector3 position() const;
    Quaternion rotation() const;
    /// The world scale, ignoring any skew that rotated, non-uniformly scaled parents give.
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return Quat::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quat::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return Quat::Inverse(rotation()) * world; }

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vec3::up);

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Re-parents; with `worldPositionStays` the world pose is kept, otherwise the local pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(childCount()) - 1); }
    Transform* root();
    bool IsChildOf(const Transform& ancestor) const;
    /// A descendant by name, or by a path of names separated by "/".
    Transform* Find(std::string_view path) const;
    /// The path of names from the root, "Root/Child/Leaf".
    std::string Path() const;

    /// The one listener told when this transform or a parent moves, or null. Services that
    /// cache world poses (physics) use it, so that objects that stay still cost them nothing.
    void SetChangeListener(TransformListener* listener) { listener_ = listener; }
    TransformListener* changeListener() const { return listener_; }

private:
    friend class World;
    friend class GameObject;
    void MarkDirty();
    void UpdateWorld() const;
    void DetachFromParent();

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    TransformListener* listener_ = nullptr;

    mutable bool dirty_ = true;
    mutable Vector3 worldPosition_{0.0f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Vector3 worldScale_{1.0f};
};

}  // namespace platform
