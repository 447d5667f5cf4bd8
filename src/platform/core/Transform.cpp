/*
 * Keeps a tree of poses in which only the local values are authoritative and the world values are
 * a cache. A change marks the transform and its descendants dirty and tells their listeners; the
 * next read of a world value recomputes it from the parent down. World setters convert their
 * argument into the parent's space and go through the local setters. The cache relies on one rule:
 * below a dirty transform, everything is dirty.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Register.h"
#include "platform/core/TransformListener.h"

namespace platform {

PL_REGISTER(Transform)

void Transform::MarkDirty() {
    if (dirty_) return;  // descendants of a dirty transform are dirty already
    dirty_ = true;
    // Told when a transform goes from clean to dirty. A descendant that stays dirty, because
    // nobody read its world pose, is not reported again when a parent moves.
    if (listener_) listener_->TransformChanged(*this);
    for (Transform* c : children_) c->MarkDirty();
}

// Brings the parent up to date first, so a clean transform has only clean ancestors. With an
// unrotated parent at x = 10 and scale 2, a local x of 1 gives 10 + 2 * 1 = 12.
void Transform::UpdateWorld() const {
    if (!dirty_) return;
    if (parent_) {
        parent_->UpdateWorld();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = parent_->worldScale_ * localScale_;
        worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_ * (parent_->worldScale_ * localPosition_);
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    dirty_ = false;  // force the walk so children are marked too
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalized so that repeated multiplication, as in Rotate, doesn't let the length drift away
    // from 1.
    localRotation_ = glm::normalize(q);
    dirty_ = false;
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    dirty_ = false;
    MarkDirty();
}

Vector3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

namespace {
// An axis with scale 0 can't be inverted; it gives 0 instead of infinity or NaN.
Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
    return {s.x != 0 ? v.x / s.x : 0.0f, s.y != 0 ? v.y / s.y : 0.0f, s.z != 0 ? v.z / s.z : 0.0f};
}
}  // namespace

void Transform::SetPosition(const Vector3& p) {
    if (!parent_) return SetLocalPosition(p);
    SetLocalPosition(parent_->InverseTransformPoint(p));
}

void Transform::SetRotation(const Quaternion& q) {
    if (!parent_) return SetLocalRotation(q);
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(Quat::Inverse(parent_->rotation()) * q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetRotation(q);
    SetPosition(p);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * (worldScale_ * local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    UpdateWorld();
    // Undoes TransformPoint in reverse order: position, rotation, then scale. With position 10 and
    // scale 2, a world x of 12 gives (12 - 10) / 2 = 1.
    return SafeDivide(Quat::Inverse(worldRotation_) * (world - worldPosition_), worldScale_);
}

void Transform::Translate(const Vector3& delta, Space space) {
    // Self turns the delta by the rotation but doesn't scale it, so its length stays in world
    // units.
    if (space == Space::Self) SetPosition(position() + rotation() * delta);
    else SetPosition(position() + delta);
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion r = Quat::Euler(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (space == Space::Self) SetLocalRotation(localRotation_ * r);
    else SetRotation(r * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 dir = worldPoint - position();
    // Closer than 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (SqrMagnitude(dir) < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, worldUp));
}

// Only unlinks. The cached world pose still belongs to the old parent, so the caller has to mark
// the transform dirty.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // The walk starts at the new parent itself, so making a transform its own parent is refused
    // too. A cycle would make the loops up the parent chain endless.
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) {
            Log::Error("Cannot make " + gameObject().name() + " a child of its own descendant");
            return;
        }
    // The world pose and the active state depend on the old parent, so they are read before the
    // link is cut.
    const Vector3 pos = position();
    const Quaternion rot = rotation();
    const Vector3 scale = lossyScale();
    const bool wasActive = gameObject().activeInHierarchy();
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    // Writes the local fields directly, so the subtree is marked once below and not once per
    // field.
    if (worldPositionStays) {
        if (parent_) {
            localRotation_ = glm::normalize(Quat::Inverse(parent_->rotation()) * rot);
            localScale_ = SafeDivide(scale, parent_->lossyScale());
            localPosition_ = parent_->InverseTransformPoint(pos);
        } else {
            localPosition_ = pos;
            localRotation_ = rot;
            localScale_ = scale;
        }
    }
    dirty_ = false;
    MarkDirty();
    gameObject().HierarchyChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index is the final place, since the transform is taken out first: moving A to 2 in A, B, C
// gives B, C, A. Out-of-range values are clamped, and a root is left alone.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// Each name is looked up among direct children only, so a grandchild needs its full path. The
// first match that isn't destroyed is taken without trying later ones of the same name. An empty
// path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject().name() == part && !c->gameObject().IsDestroyed()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

std::string Transform::Path() const {
    std::string out = gameObject().name();
    for (const Transform* t = parent_; t; t = t->parent_) out = t->gameObject().name() + "/" + out;
    return out;
}

}  // namespace platform
