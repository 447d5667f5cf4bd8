#pragma once

// Vectors, quaternions and the helpers the game uses. Angles are radians inside glm and
// degrees at the game's surface. Axes: +X right, +Y up, +Z forward.
#ifndef GLM_FORCE_CTOR_INIT
#define GLM_FORCE_CTOR_INIT
#endif
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

/// An RGBA colour, components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

/// A half-line from `origin` along `direction` (kept unit length by those who make one).
struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A rectangle by corner and size; cameras use it in normalised viewport units.
struct Rect {
    float x = 0, y = 0, width = 1, height = 1;
    bool operator==(const Rect&) const = default;
};

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
}  // namespace Vec3

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1e-6f;

inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline int Clamp(int v, int lo, int hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
/// Shortest signed difference between two angles in degrees, in -180..180.
float DeltaAngle(float current, float target);
/// Like Lerp for angles in degrees, taking the short way round.
float LerpAngle(float a, float b, float t);
/// An angle in degrees brought to 0..360.
float Repeat360(float degrees);
}  // namespace Mathf

float Distance(const Vector3& a, const Vector3& b);
float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
Vector3 Normalized(const Vector3& v);  // zero stays zero
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
/// Unsigned angle between two directions, in degrees.
float Angle(const Vector3& from, const Vector3& to);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);

namespace Quat {
inline const Quaternion identity{1, 0, 0, 0};
/// Rotation by Euler angles in degrees, applied z, then x, then y.
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
/// Euler angles in degrees (each in 0..360) of a rotation, the inverse of Euler.
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
/// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion Inverse(const Quaternion& q);
}  // namespace Quat

}  // namespace platform
