/*
 * Holds the arithmetic of a single tween: Capture reads the start pose and fixes both ends, Apply
 * writes a value between them, and Complete jumps to the end and runs the callbacks. Capture must
 * come before Apply and run only once, since for relative tweens it turns the requested offset in
 * `to` into an absolute target. Every write goes through the object passed in, and `ended` is the
 * flag that the system and the handles go by.
 */
#include "platform/tween/TweenState.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {
namespace {

// Returns `b` itself at 1, because a + (b - a) may round to something slightly different and the
// tween has to land exactly on its target.
Vector3 Mix(const Vector3& a, const Vector3& b, float t) { return t == 1.0f ? b : a + (b - a) * t; }

/// The start angle for a turn to `target`: the current angle moved by whole turns to lie within
/// half a turn of the target's direction. The numbers are then interpolated without wrapping, so
/// the turn takes the short way plus every whole turn the target names: 0 → 720 turns twice,
/// 270 → 0 a quarter back, 0 → -90 a quarter forward.
float StartAngle(float current, float target) {
    // For example, from 350 to 90 the direction is 90 and the difference 100, so the start is -10
    // and the turn covers 100 degrees. From 10 to 450 the direction is again 90, the start stays
    // 10 and the turn covers 440.
    const float direction = std::fmod(target, 360.0f);
    return direction - Mathf::DeltaAngle(current, direction);
}

// Bit i of `axes` stands for component i: 0b010 takes y from `chosen` and leaves x and z as in
// `others`.
Vector3 Pick(const Vector3& chosen, const Vector3& others, std::uint8_t axes) {
    Vector3 v = others;
    for (int i = 0; i < 3; ++i)
        if (axes & (1 << i)) v[i] = chosen[i];
    return v;
}

// Needs the ends that Capture fixes. For Euler rotations this is the length of the plain angle
// difference, so whole turns count towards the way.
float Distance(const TweenState& s) {
    if (s.kind == TweenKind::LookAt) return Quat::Angle(s.rotationFrom, s.rotationTo);
    // A shake's way is its amount.
    if (s.kind == TweenKind::Shake) return glm::length(s.to);
    return glm::length(s.to - s.from);
}

void SendCompletion(Object* receiver, const std::string& method) {
    if (auto* go = dynamic_cast<GameObject*>(receiver)) {
        go->SendMessage(method);
    } else if (auto* c = dynamic_cast<Component*>(receiver)) {
        // A component's method has to be found by name in its type; a name that isn't there is
        // logged and the completion carries on.
        if (const MethodInfo* m = c->GetType().FindMethod(method)) m->call(c, {});
        else Log::Error("Tween completion: " + c->GetType().name + "." + method + " couldn't be called.");
    }
}

}  // namespace

// Gives null for an object that is neither a GameObject nor a Component. The const is cast away
// because a tween writes to the object it is requested on.
GameObject* TweenTargetOf(const Object& o) {
    if (auto* go = dynamic_cast<const GameObject*>(&o)) return const_cast<GameObject*>(go);
    if (auto* c = dynamic_cast<const Component*>(&o)) return &c->gameObject();
    return nullptr;
}

void TweenState::Capture(GameObject& go) {
    const Transform& t = go.transform();
    switch (kind) {
        case TweenKind::Move:
        case TweenKind::Scale: {
            from = kind == TweenKind::Scale ? t.localScale() : local ? t.localPosition() : t.position();
            // Undriven axes get the same value at both ends, so they add nothing to the distance
            // of a speed-based tween.
            to = Pick(relative ? from + to : to, from, axes);
            break;
        }
        case TweenKind::Rotate: {
            const Vector3 current = local ? t.localEulerAngles() : t.eulerAngles();
            for (int i = 0; i < 3; ++i) {
                if (!(axes & (1 << i))) {
                    from[i] = to[i] = current[i];
                } else if (relative) {
                    from[i] = current[i];
                    // A relative turn keeps its offset as written, without the whole-turn
                    // adjustment: 720 from 30 runs from 30 to 750.
                    to[i] += current[i];
                } else {
                    from[i] = StartAngle(current[i], to[i]);
                }
            }
            break;
        }
        case TweenKind::LookAt:
            rotationFrom = t.rotation();
            // `to` is a world point until here, so the object's position is subtracted to get a
            // direction. The result is fixed; later movement of the object doesn't change it.
            rotationTo = Quat::LookRotation(to - t.position(), up);
            break;
        case TweenKind::Shake:
            from = property == TweenProperty::Scale ? t.localScale() : t.localPosition();
            rotationFrom = t.localRotation();
            break;
        case TweenKind::Value:
            if (relative) to += from;
            break;
    }
    // Comes last because the distance needs both ends. Until now `duration` held a speed: 10 units
    // at 4 per second take 2.5 seconds. A speed of 0 or less gives 0, which the step treats as
    // finished.
    if (speedBased) duration = duration > 0 ? Distance(*this) / duration : 0;
}

void TweenState::Apply(GameObject& go, float eased) {
    Transform& t = go.transform();
    switch (kind) {
        case TweenKind::Move: {
            Vector3 v = Mix(from, to, eased);
            // Undriven axes are read afresh at each write, so tweens on x and y can run side by
            // side without undoing each other.
            if (local) t.SetLocalPosition(axes == kAllAxes ? v : Pick(v, t.localPosition(), axes));
            else t.SetPosition(axes == kAllAxes ? v : Pick(v, t.position(), axes));
            break;
        }
        case TweenKind::Scale: {
            const Vector3 v = Mix(from, to, eased);
            t.SetLocalScale(axes == kAllAxes ? v : Pick(v, t.localScale(), axes));
            break;
        }
        case TweenKind::Rotate: {
            const Quaternion q = Quat::Euler(Mix(from, to, eased));
            if (local) t.SetLocalRotation(q);
            else t.SetRotation(q);
            break;
        }
        case TweenKind::LookAt:
            t.SetRotation(eased == 1.0f ? rotationTo : Quat::Slerp(rotationFrom, rotationTo, eased));
            break;
        case TweenKind::Shake: {
            // With an amount of 0.5 and `eased` at 0.75, the strength is 0.25 and the offset at
            // most 0.125 either way.
            const float strength = 1.0f - eased;
            Vector3 offset{0.0f};
            if (strength != 0.0f) {
                RandomSource& random = go.world().random();
                // Axes without amount draw nothing, so they leave the shared sequence alone.
                for (int i = 0; i < 3; ++i)
                    if (to[i] != 0.0f) offset[i] = random.Range(-to[i], to[i]) * strength;
            }
            // The offset is added to the captured rest pose, not the current one, so shakes don't
            // drift and strength 0 restores the pose.
            if (property == TweenProperty::Position) t.SetLocalPosition(from + offset);
            else if (property == TweenProperty::Scale) t.SetLocalScale(from + offset);
            else t.SetLocalRotation(rotationFrom * Quat::Euler(offset));
            break;
        }
        case TweenKind::Value:
            apply(Mix(from, to, eased));
            break;
    }
}

void TweenState::Complete() {
    if (ended) return;
    // Set before any callback runs, so a Kill from inside one finds no live tween and can't
    // complete it twice.
    ended = true;
    GameObject* go = target.get();
    if (!go) return;
    if (!started) {
        // A tween completed during its delay hasn't read its start value yet; without this, a
        // relative target would be applied as an absolute one.
        Capture(*go);
        started = true;
    }
    // An even number of ping-pong legs ends at the start; a shake always comes to rest.
    const bool backAtStart = kind != TweenKind::Shake && loopMode == LoopMode::PingPong && loops > 0 && loops % 2 == 0;
    // Writes 0 or 1 directly, past the easing curve. Four ping-pong legs end at the start, three
    // at the target, and an endless tween that is completed goes to the target.
    Apply(*go, backAtStart ? 0.0f : 1.0f);
    if (onUpdate) onUpdate();
    // Moved out first: the callback may request tweens or kill this one.
    if (auto done = std::move(onComplete)) done();
    if (!message.empty())
        if (Object* receiver = messageReceiver.get()) SendCompletion(receiver, message);
}

// The kind and the space aren't compared, so a shake of the position and a world or local move
// replace one another.
bool TweenState::ConflictsWith(const TweenState& other) const {
    if (property != other.property) return false;
    switch (property) {
        case TweenProperty::Value: return !key.empty() && key == other.key;
        case TweenProperty::Rotation: return true;  // Euler angles are not independent
        // X alone (0b001) and Y alone (0b010) can coexist; a full vector (0b111) conflicts with
        // either.
        default: return (axes & other.axes) != 0;
    }
}

}  // namespace platform
