/*
 * Implements the scalar, vector and rotation helpers that step, smooth, measure and convert
 * values. The functions keep no state; SmoothDamp's velocity belongs to the caller, who passes it
 * back on the next call. Angle helpers build on DeltaAngle, and rotation helpers on
 * Vec3::Normalize and Slerp. Degenerate input such as a zero vector gets a defined result instead
 * of a division by zero.
 */
#include "engine/core/mathf.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace vantorel {

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::DeltaAngle(float current, float target) {
    // Repeat brings the difference into one turn first: from 350 to 10 it is -340, which becomes
    // 20; from 10 to 350 it is 340, which becomes -20.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at current + delta, not target, to go the short way: from 350 towards 10 by 5 gives
    // 355. The result is not wrapped, so a step of 15 gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Critically damped spring, as game cameras have used for decades.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368. It stays
    // between 0 and 1 for any positive x, so a long frame cannot make the spring blow up.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target from the side it started on; it then rests
    // there with zero velocity.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = deltaTime > 0 ? (out - target) / deltaTime : 0.0f;
    }
    return out;
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the larger value, 0.001 at 1000, and does not fall below 1e-6 near
    // zero.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

Vector3 Vec3::Normalize(const Vector3& v) {
    float m = glm::length(v);
    return m > 1e-5f ? v / m : Vector3(0.0f);
}

Vector3 Vec3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    Vector3 d = target - current;
    float m = glm::length(d);
    // The zero test matters for a negative maxDistance, which would otherwise let a zero length
    // reach the division.
    if (m <= maxDistance || m == 0.0f) return target;
    return current + d / m * maxDistance;
}

float Vec3::Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos returns NaN.
    float dot = Mathf::Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vec3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float a = Angle(from, to);
    // Positive when the turn from `from` to `to` is counterclockwise about the axis: forward to
    // right about up gives +90.
    float s = glm::dot(axis, glm::cross(from, to));
    return s < 0.0f ? -a : a;
}

Vector3 Vec3::ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    float sq = glm::dot(normal, normal);
    if (sq < 1e-15f) return v;
    // Dividing by the squared length lets the normal have any length.
    return v - normal * (glm::dot(v, normal) / sq);
}

Vector3 Vec3::ClampMagnitude(const Vector3& v, float maxLength) {
    float m = glm::length(v);
    return m > maxLength && m > 0 ? v / m * maxLength : v;
}

Quaternion Quat::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Vec3::Normalize(axis);
    if (n == Vector3(0.0f)) return Identity();
    return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

Quaternion Quat::Euler(float x, float y, float z) {
    // Applied Z first, then X, then Y: q = qy * qx * qz. The axes are unit already, so they go
    // straight in (AngleAxis would normalise them to themselves).
    return glm::angleAxis(y * Mathf::Deg2Rad, Vec3::up) * glm::angleAxis(x * Mathf::Deg2Rad, Vec3::right) *
           glm::angleAxis(z * Mathf::Deg2Rad, Vec3::forward);
}

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // Adding 360 to a tiny negative remainder can round to 360 itself, which must not be returned.
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}

Vector3 Quat::ToEuler(const Quaternion& q) {
    // For R = Ry * Rx * Rz: m12 = -sin x, m02/m22 = tan y, m10/m11 = tan z (row, column).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int r, int c) { return m[c][r]; };
    float sx = -at(1, 2);
    float x, y, z;
    // Past about 89.74 degrees of pitch, cos x is nearly zero and the other two ratios lose their
    // meaning. Y and Z then turn about the same axis, so z is set to 0 and y carries the whole
    // turn.
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(Mathf::Clamp(sx, -1.0f, 1.0f));
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        x = sx > 0 ? Mathf::PI / 2 : -Mathf::PI / 2;
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion Quat::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 z = Vec3::Normalize(forward);
    if (z == Vector3(0.0f)) return Identity();
    Vector3 x = glm::cross(up, z);
    if (glm::dot(x, x) < 1e-10f) {
        // Looking straight along `up`: any right axis perpendicular to forward will do.
        x = glm::cross(std::fabs(z.x) < 0.9f ? Vec3::right : Vec3::forward, z);
        // For forward (0,1,0) the first product is (0,0,1) and this one (1,0,0), so looking
        // straight up keeps world right.
        x = glm::cross(z, x);
    }
    x = glm::normalize(x);
    Vector3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Quat::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}

float Quat::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    d = std::min(d, 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quat::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Angle reports 0 for differences below about 0.16 degrees, so these snap to the target and
    // never divide by zero.
    if (angle == 0.0f) return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Quat::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Vec3::Normalize(from), b = Vec3::Normalize(to);
    if (a == Vector3(0.0f) || b == Vector3(0.0f)) return Identity();
    return glm::rotation(a, b);
}

}  // namespace vantorel
