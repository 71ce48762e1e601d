#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/mesh.h"

namespace vantorel {

enum class PrimitiveType { Box, Cylinder, Sphere, Capsule, Cone, Torus, Extrude, Plane };

// Meshes generated from simple solids, centred on the origin, one sub-mesh each. Sizes are in
// metres; round solids stand along +Y. Texture coordinates run 0..1 around and along each solid.
class PrimitiveMesh {
  public:
    static std::shared_ptr<Mesh> Box(const Vector3& size);
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 16);
    static std::shared_ptr<Mesh> Sphere(float radius, int segments = 16, int rings = 10);
    // `height` is the whole length, caps included (at least 2 × radius).
    static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 16);
    // Base at -height/2, tip at +height/2.
    static std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 16);
    // A ring around the Y axis: `major` from the axis to the tube's centre, `minor` the tube radius.
    static std::shared_ptr<Mesh> Torus(float major, float minor, int segments = 20, int sides = 10);
    // A flat outline in the XY plane (a simple polygon, either winding) extruded along Z over
    // `depth`, centred. Returns an empty mesh for fewer than 3 points.
    static std::shared_ptr<Mesh> Extrude(const std::vector<Vector2>& outline, float depth);
    // A flat rectangle facing +Y; the texture repeats `uvScale` times over it.
    static std::shared_ptr<Mesh> Plane(float width, float depth, float uvScale = 1.0f);
    // A unit billboard quad in the XY plane facing -Z (towards a camera looking along +Z).
    static std::shared_ptr<Mesh> Quad(float size = 1.0f);

    static bool ParseType(std::string_view name, PrimitiveType& out);
};

}  // namespace vantorel
