/*
 * Implements the angle, vector and quaternion helpers as pure functions with no shared state. The
 * angle functions rest on Repeat360, and the direction functions on Normalized. Degenerate input
 * such as a zero vector gets a fixed answer instead of a division by zero.
 */
#include "platform/core/Math.h"

namespace platform {

float Mathf::Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must wrap to 0.
    if (r >= 360.0f) r -= 360.0f;
    if (r == 0.0f) r = 0.0f;  // no "-0" in dumps
    return r;
}

// From 350 to 10 the difference -340 repeats to 20; from 10 to 350 it is 340, which becomes -20.
// An exact half turn gives +180.
float Mathf::DeltaAngle(float current, float target) {
    float d = Repeat360(target - current);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// The result is not wrapped: from 350 to 10 with t = 1 it is 370.
float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
float Magnitude(const Vector3& v) { return glm::length(v); }
float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }

Vector3 Normalized(const Vector3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vector3(0.0f);
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 d = target - current;
    const float len = glm::length(d);
    // Returning the target itself avoids overshoot and rounding drift on the last step.
    if (len <= maxDistance || len == 0.0f) return target;
    return current + d / len * maxDistance;
}

float Angle(const Vector3& from, const Vector3& to) {
    const float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos would give NaN.
    const float c = std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * Mathf::Rad2Deg;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    const float sqr = glm::dot(normal, normal);
    if (sqr < 1e-12f) return v;
    // Dividing by the squared length lets `normal` have any length.
    return v - normal * (glm::dot(v, normal) / sqr);
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float len = glm::length(v);
    return len > maxLength && len > 0 ? v / len * maxLength : v;
}

namespace Quat {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Mathf::Deg2Rad, Normalized(axis));
}

Quaternion Euler(float x, float y, float z) {
    return AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
}

Vector3 EulerAngles(const Quaternion& q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // This element is -sin(x), so asin yields a pitch of -90..90 before wrapping. Euler(100, 0, 0)
    // therefore comes back as about (80, 180, 180), the same rotation.
    const float r12 = m[2][1];
    const float sx = std::clamp(-r12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about 0.8 degrees of straight up or down, y and z turn about nearly the same
        // axis. Only their combination can be recovered, so y takes it all and z is 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Mathf::Repeat360(x * Mathf::Rad2Deg), Mathf::Repeat360(y * Mathf::Rad2Deg),
            Mathf::Repeat360(z * Mathf::Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = Normalized(forward);
    if (glm::dot(f, f) < 1e-12f) return identity;
    Vector3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // Looking straight along `up`: pick any right axis.
        r = glm::cross(Vec3::forward, f);
        if (glm::dot(r, r) < 1e-12f) r = Vec3::right;
    }
    r = Normalized(r);
    // f and r are perpendicular unit vectors, so u is a unit vector too and the three columns form
    // a rotation.
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Mathf::Clamp01(t)); }

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value.
    const float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    // Rotations closer than about 0.16 degrees count as equal.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Ends on `to` exactly and keeps the division below from meeting zero. With an angle of 90 and
    // maxDegrees of 30, the slerp goes a third of the way.
    if (angle == 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

}  // namespace Quat
}  // namespace platform
