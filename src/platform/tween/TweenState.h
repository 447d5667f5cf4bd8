#pragma once

// The record of one tween, shared by the facade that fills it, the system that steps it
// and the handles that configure it. Not part of the game's interface.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/tween/TweenHandle.h"

namespace platform {

enum class TweenKind : std::uint8_t { Move, Rotate, LookAt, Scale, Shake, Value };
/// What a tween drives; a newer tween of the same property on the same object replaces an older one.
enum class TweenProperty : std::uint8_t { Position, Rotation, Scale, Value };

inline constexpr std::uint8_t kAllAxes = 0b111;

struct TweenState {
    TweenKind kind = TweenKind::Move;
    TweenProperty property = TweenProperty::Position;
    bool local = false;             // parent space rather than world space
    std::uint8_t axes = kAllAxes;   // which components of the vector the tween drives
    Ref<GameObject> target;
    std::string key;                // value tweens: replaces only a tween with the same non-empty key

    // Until start: `to` is the request (target, offset, look point or shake amount).
    // From start: `from` and `to` are the cycle's ends; a shake keeps its rest pose in `from`/`rotationFrom`.
    Vector3 from{0.0f}, to{0.0f}, up{Vec3::up};
    Quaternion rotationFrom{1, 0, 0, 0}, rotationTo{1, 0, 0, 0};
    std::function<void(const Vector3&)> apply;  // value tweens

    float duration = 0;  // seconds per cycle; a speed until start when speed-based
    float delay = 0;
    Ease ease = kDefaultEase;
    LoopMode loopMode = LoopMode::None;
    int loops = 1;  // -1: endless
    bool ignoreTimeScale = false, speedBased = false, relative = false;
    bool paused = false, started = false, ended = false;
    double elapsed = 0;  // time stepped, delay included

    std::function<void()> onUpdate, onComplete;
    Ref<Object> messageReceiver;
    std::string message;

    /// Reads the start value and fixes both ends of the cycle.
    void Capture(GameObject& go);
    /// Writes the value `eased` of the way from start to target (a shake's remaining strength is 1 - eased).
    void Apply(GameObject& go, float eased);
    /// Jumps to the end value, ends, and runs the completion; ends quietly when the target is gone.
    void Complete();
    /// True when a newer `other` takes this one's property over.
    bool ConflictsWith(const TweenState& other) const;
};

/// The object a tween on `o` belongs to: `o` itself, or the object of a component.
GameObject* TweenTargetOf(const Object& o);

}  // namespace platform
