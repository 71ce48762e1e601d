#pragma once

#include <cmath>

#include "engine/core/types.h"

namespace vantorel {

// Scalar, vector and rotation helpers with the conventions of the world axes: angles in degrees,
// Euler angles applied Z, then X, then Y; a positive X angle pitches the forward axis down.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1.17549435e-38f;

    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
    static float MoveTowards(float current, float target, float maxDelta);
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // Shortest signed difference from one angle to another, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float LerpAngle(float a, float b, float t);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
    static bool Approximately(float a, float b);
    static int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
};

struct Vec3 {
    static constexpr Vector3 zero{0, 0, 0};
    static constexpr Vector3 one{1, 1, 1};
    static constexpr Vector3 up{0, 1, 0};
    static constexpr Vector3 down{0, -1, 0};
    static constexpr Vector3 right{1, 0, 0};
    static constexpr Vector3 left{-1, 0, 0};
    static constexpr Vector3 forward{0, 0, 1};
    static constexpr Vector3 back{0, 0, -1};

    static float Magnitude(const Vector3& v) { return glm::length(v); }
    static float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
    static float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
    // Unit vector, or zero for a (near) zero vector.
    static Vector3 Normalize(const Vector3& v);
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return a + (b - a) * Mathf::Clamp01(t);
    }
    static Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
    static float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
    // Unsigned angle in degrees, 0..180.
    static float Angle(const Vector3& from, const Vector3& to);
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
};

struct Quat {
    static Quaternion Identity() { return Quaternion(1, 0, 0, 0); }
    // Rotation by Euler angles in degrees, applied Z, then X, then Y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
    // Euler angles in degrees, each in [0, 360), that Euler() turns back into the rotation.
    static Vector3 ToEuler(const Quaternion& q);
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Rotation whose forward (+Z) looks along `forward` with its up as close to `up` as possible.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    static Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }
};

}  // namespace vantorel
