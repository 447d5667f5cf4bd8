#pragma once

namespace platform {

class Transform;

/// Told when a transform's world pose goes stale because it or one of its parents moved.
/// It is told again only after something has read the pose, so a listener reads it when it acts.
class TransformListener {
public:
    virtual void TransformChanged(Transform& transform) = 0;

protected:
    ~TransformListener() = default;
};

}  // namespace platform
