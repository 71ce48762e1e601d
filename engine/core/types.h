#pragma once

// Vector, rotation and colour types of the engine. World axes: +X right, +Y up, +Z forward
// (left-handed); angles in degrees at every public interface.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vantorel {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;
// Linear RGBA, each channel 0..1.
using Color = glm::vec4;

}  // namespace vantorel
