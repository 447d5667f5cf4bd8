/*
 * Turns the static Tween calls into TweenState records and hands them to the TweenSystem of the
 * current world, which returns the handle. Transform tweens go through Request, apart from LookAt,
 * and value tweens through RequestValue; both start from NewState. No tween is advanced here, and
 * Kill and IsTweening simply ask the same system.
 */
#include "platform/tween/Tween.h"

#include "platform/core/World.h"
#include "platform/tween/TweenState.h"
#include "platform/tween/TweenSystem.h"

namespace platform {
namespace {

// Looked up on every call instead of cached, so a request goes to whichever world is current at
// that moment.
TweenSystem& System() { return World::Current().GetOrAddSystem<TweenSystem>(); }

// One bit per axis: the enumerator with value 1 gives 1 << 1 = 2. OnAxis uses the same value as a
// vector index, so the enumerators must stay valid component indices.
std::uint8_t MaskOf(Tween::Axis axis) { return static_cast<std::uint8_t>(1u << static_cast<int>(axis)); }

// The zeros in the other components are only filler; the mask passed beside this vector tells
// which component counts. For axis value 1 and 5.0 the pair is (0, 5, 0) with mask 2.
Vector3 OnAxis(Tween::Axis axis, float value) {
    Vector3 v{0.0f};
    v[static_cast<int>(axis)] = value;
    return v;
}

// Sets only what all kinds share; other fields keep the TweenState defaults until the caller fills
// them. The duration is stored as given, with no check for zero or negative values.
std::shared_ptr<TweenState> NewState(GameObject& target, TweenKind kind, TweenProperty property, float seconds) {
    auto s = std::make_shared<TweenState>();
    s->kind = kind;
    s->property = property;
    s->target = Ref<GameObject>(target);
    s->duration = seconds;
    return s;
}

// The transform serves only to find its game object, which becomes the target. What `to` means
// depends on the kind: an end value for move, rotate and scale, a strength for shakes. The start
// value is not set here.
TweenHandle Request(Transform& t, TweenKind kind, TweenProperty property, bool local, std::uint8_t axes,
                    const Vector3& to, float seconds) {
    auto s = NewState(t.gameObject(), kind, property, seconds);
    s->local = local;
    s->axes = axes;
    s->to = to;
    // Replaces the default curve for shakes. It has to happen before Add, because the pointer is
    // moved away there.
    if (kind == TweenKind::Shake) s->ease = Ease::Linear;
    return System().Add(std::move(s));
}

// Carries every value tween as a Vector3, so narrower types are padded by the callers. Unlike
// Request, it records an explicit start value, since there is no transform property to take one
// from.
TweenHandle RequestValue(Object& owner, std::string key, const Vector3& from, const Vector3& to, float seconds,
                         std::function<void(const Vector3&)> apply) {
    GameObject* go = TweenTargetOf(owner);
    // Without a game object to attach to, nothing is queued: the caller gets a default handle and
    // `apply` is never called.
    if (!go) return {};
    auto s = NewState(*go, TweenKind::Value, TweenProperty::Value, seconds);
    s->key = std::move(key);
    s->from = from;
    s->to = to;
    s->apply = std::move(apply);
    return System().Add(std::move(s));
}

}  // namespace

TweenHandle Tween::MoveTo(Transform& t, const Vector3& position, float seconds) {
    return Request(t, TweenKind::Move, TweenProperty::Position, false, kAllAxes, position, seconds);
}

TweenHandle Tween::MoveTo(Transform& t, Axis axis, float value, float seconds) {
    return Request(t, TweenKind::Move, TweenProperty::Position, false, MaskOf(axis), OnAxis(axis, value), seconds);
}

TweenHandle Tween::LocalMoveTo(Transform& t, const Vector3& position, float seconds) {
    return Request(t, TweenKind::Move, TweenProperty::Position, true, kAllAxes, position, seconds);
}

TweenHandle Tween::LocalMoveTo(Transform& t, Axis axis, float value, float seconds) {
    return Request(t, TweenKind::Move, TweenProperty::Position, true, MaskOf(axis), OnAxis(axis, value), seconds);
}

// The angles are passed on as Euler degrees; no conversion to another rotation form takes place
// here.
TweenHandle Tween::RotateTo(Transform& t, const Vector3& eulerDegrees, float seconds) {
    return Request(t, TweenKind::Rotate, TweenProperty::Rotation, false, kAllAxes, eulerDegrees, seconds);
}

TweenHandle Tween::RotateTo(Transform& t, Axis axis, float degrees, float seconds) {
    return Request(t, TweenKind::Rotate, TweenProperty::Rotation, false, MaskOf(axis), OnAxis(axis, degrees), seconds);
}

TweenHandle Tween::LocalRotateTo(Transform& t, const Vector3& eulerDegrees, float seconds) {
    return Request(t, TweenKind::Rotate, TweenProperty::Rotation, true, kAllAxes, eulerDegrees, seconds);
}

TweenHandle Tween::LocalRotateTo(Transform& t, Axis axis, float degrees, float seconds) {
    return Request(t, TweenKind::Rotate, TweenProperty::Rotation, true, MaskOf(axis), OnAxis(axis, degrees), seconds);
}

// Builds its state directly because Request has no parameter for `up`; `local` and `axes`
// therefore keep their defaults. The point is copied as a fixed position, so a moving object is
// not followed. It claims the same Rotation property as RotateTo.
TweenHandle Tween::LookAt(Transform& t, const Vector3& worldPoint, float seconds, const Vector3& up) {
    auto s = NewState(t.gameObject(), TweenKind::LookAt, TweenProperty::Rotation, seconds);
    s->to = worldPoint;
    s->up = up;
    return System().Add(std::move(s));
}

// Scale requests are always marked local; there is no world-space variant.
TweenHandle Tween::ScaleTo(Transform& t, const Vector3& scale, float seconds) {
    return Request(t, TweenKind::Scale, TweenProperty::Scale, true, kAllAxes, scale, seconds);
}

TweenHandle Tween::ScaleTo(Transform& t, Axis axis, float value, float seconds) {
    return Request(t, TweenKind::Scale, TweenProperty::Scale, true, MaskOf(axis), OnAxis(axis, value), seconds);
}

// For shakes the vector is a strength per axis, not a destination, and is marked local.
TweenHandle Tween::ShakePosition(Transform& t, const Vector3& amount, float seconds) {
    return Request(t, TweenKind::Shake, TweenProperty::Position, true, kAllAxes, amount, seconds);
}

TweenHandle Tween::ShakeRotation(Transform& t, const Vector3& degrees, float seconds) {
    return Request(t, TweenKind::Shake, TweenProperty::Rotation, true, kAllAxes, degrees, seconds);
}

TweenHandle Tween::ShakeScale(Transform& t, const Vector3& amount, float seconds) {
    return Request(t, TweenKind::Shake, TweenProperty::Scale, true, kAllAxes, amount, seconds);
}

// The number travels in x with y and z at 0, and the lambda unpacks it for the caller's function.
TweenHandle Tween::ValueTo(Object& owner, std::string key, float from, float to, float seconds,
                           std::function<void(float)> apply) {
    return RequestValue(owner, std::move(key), {from, 0, 0}, {to, 0, 0}, seconds,
                        [apply = std::move(apply)](const Vector3& v) {
                            // The check must sit inside the wrapper: the wrapper itself is never
                            // empty, so a test on the stored function could not tell that the
                            // caller passed none.
                            if (apply) apply(v.x);
                        });
}

// Same scheme as the float version, with the pair in x and y and z held at 0.
TweenHandle Tween::ValueTo(Object& owner, std::string key, const Vector2& from, const Vector2& to, float seconds,
                           std::function<void(Vector2)> apply) {
    return RequestValue(owner, std::move(key), {from, 0}, {to, 0}, seconds,
                        [apply = std::move(apply)](const Vector3& v) {
                            if (apply) apply({v.x, v.y});
                        });
}

// Takes any Object, not just a Transform; matching it to running tweens, and the meaning of
// `complete`, are left to the system.
int Tween::Kill(const Object& target, bool complete) { return System().Kill(target, complete); }

bool Tween::IsTweening(const Object& target) { return System().IsTweening(target); }

}  // namespace platform
