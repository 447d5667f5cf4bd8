#pragma once

// Tweens as the game requests them, on the current world:
//   Tween::LocalRotateTo(doorPivot->transform(), {0, 90, 0}, 1.0f).OnCompleteMessage("enableDoorCollider");
//   Tween::Kill(*item);
// Rules of timing, replacement and ending are those of TweenSystem.

#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/tween/TweenHandle.h"

namespace platform {

class Object;
class Transform;

/// Static calls over the current world's TweenSystem.
///
/// Rotations interpolate Euler angles in degrees as plain numbers: each angle starts from its
/// current value moved by whole turns to within half a turn of the target's direction, then runs
/// to the target as written. So 0 → 720 turns twice, 0 → 10000 spins, 270 → 0 turns a quarter back.
class Tween {
public:
    /// One coordinate axis, for tweens that drive a single component and leave the others alone.
    enum class Axis { X, Y, Z };

    /// Moves to a world position.
    static TweenHandle MoveTo(Transform& t, const Vector3& position, float seconds);
    /// Moves one world coordinate.
    static TweenHandle MoveTo(Transform& t, Axis axis, float value, float seconds);
    /// Moves to a position in the parent's space.
    static TweenHandle LocalMoveTo(Transform& t, const Vector3& position, float seconds);
    /// Moves one coordinate in the parent's space.
    static TweenHandle LocalMoveTo(Transform& t, Axis axis, float value, float seconds);

    /// Turns to world Euler angles in degrees.
    static TweenHandle RotateTo(Transform& t, const Vector3& eulerDegrees, float seconds);
    /// Turns one world Euler angle; the other two keep their start values.
    static TweenHandle RotateTo(Transform& t, Axis axis, float degrees, float seconds);
    /// Turns to Euler angles in the parent's space.
    static TweenHandle LocalRotateTo(Transform& t, const Vector3& eulerDegrees, float seconds);
    /// Turns one Euler angle in the parent's space.
    static TweenHandle LocalRotateTo(Transform& t, Axis axis, float degrees, float seconds);
    /// Turns the world rotation, the short way, to face `worldPoint` as seen when the tween starts.
    static TweenHandle LookAt(Transform& t, const Vector3& worldPoint, float seconds, const Vector3& up = Vec3::up);

    /// Scales to a local scale.
    static TweenHandle ScaleTo(Transform& t, const Vector3& scale, float seconds);
    /// Scales one axis of the local scale.
    static TweenHandle ScaleTo(Transform& t, Axis axis, float value, float seconds);

    /// Shakes the local position by up to `amount` per axis, fading out, and puts it back at the end.
    static TweenHandle ShakePosition(Transform& t, const Vector3& amount, float seconds);
    /// Shakes the local rotation by up to `degrees` per axis, fading out, and puts it back at the end.
    static TweenHandle ShakeRotation(Transform& t, const Vector3& degrees, float seconds);
    /// Shakes the local scale by up to `amount` per axis, fading out, and puts it back at the end.
    static TweenHandle ShakeScale(Transform& t, const Vector3& amount, float seconds);

    /// Runs a number from `from` to `to`, handing each value to `apply`. The tween belongs to the object
    /// of `owner`; a newer value tween there with the same non-empty `key` replaces it.
    static TweenHandle ValueTo(Object& owner, std::string key, float from, float to, float seconds,
                               std::function<void(float)> apply);
    /// The same for a 2D value, such as an anchored position.
    static TweenHandle ValueTo(Object& owner, std::string key, const Vector2& from, const Vector2& to, float seconds,
                               std::function<void(Vector2)> apply);

    /// Ends every tween on the object of `target`; with `complete` each jumps to its end and completes first.
    static int Kill(const Object& target, bool complete = false);
    /// True while a tween on the object of `target` is active.
    static bool IsTweening(const Object& target);
};

}  // namespace platform
