/*
 * Generates the vertices and indices of simple solids centred on the origin, and maps shape names
 * to their types. Every shape fills a Builder, which hands out vertex indices as it goes, and ends
 * with Finish, which corrects the winding and moves the data into a new Mesh with one sub-mesh.
 * Because Finish judges winding by the vertex normals, each shape must supply normals that point
 * outward, while its triangle order is free. Vertices are shared where shading should be smooth
 * and duplicated where an edge is hard or the uv has a seam. Segment, ring and side counts are
 * used as divisors unchecked, so callers must pass positive ones.
 */
#include "engine/render/primitive_mesh.h"

#include <cmath>

#include "engine/core/mathf.h"

namespace vantorel {

namespace {

// Collects one mesh. Indices are absolute positions in `v`, so several parts can be added one
// after another. Finish moves both vectors out, after which the builder is spent.
struct Builder {
    std::vector<Vertex> v;
    std::vector<uint32_t> i;
    uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& uv) {
        Vertex x;
        x.position = p;
        x.normal = n;
        x.uv = uv;
        v.push_back(x);
        return static_cast<uint32_t>(v.size() - 1);
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c) { i.insert(i.end(), {a, b, c}); }
    // The corners must run around the quad's edge, since it is split along a-c. Any other order
    // gives overlapping triangles.
    void QuadIdx(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // Turns every triangle so that its geometric normal agrees with its vertex normals: the
    // solids are written without minding winding, and this makes the front faces outward.
    std::shared_ptr<Mesh> Finish(const char* name) {
        for (size_t k = 0; k + 2 < i.size(); k += 3) {
            const Vertex& a = v[i[k]];
            const Vertex& b = v[i[k + 1]];
            const Vertex& c = v[i[k + 2]];
            Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
            // Plane(2, 2) shows a swap: its first triangle has the face vector (0, -4, 0) against
            // a normal sum of (0, 3, 0), so the dot product is -12 and two indices trade places. A
            // degenerate triangle gives 0 and stays as it is.
            if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f) std::swap(i[k + 1], i[k + 2]);
        }
        auto m = std::make_shared<Mesh>(name);
        m->vertices = std::move(v);
        m->indices = std::move(i);
        SubMesh s;
        s.indexCount = static_cast<uint32_t>(m->indices.size());
        m->subMeshes.push_back(s);
        m->MarkChanged();
        return m;
    }
};

// Ring of a round solid: a circle of `segments` + 1 vertices (the seam is doubled for the uv).
void Ring(Builder& b, float radius, float y, const Vector3& normalTilt, bool smooth, float vCoord,
          int segments, float normalY) {
    for (int s = 0; s <= segments; ++s) {
        float a = 2.0f * Mathf::PI * s / segments;
        Vector3 dir(std::cos(a), 0.0f, std::sin(a));
        // With `smooth` the normal points away from the axis, tilted by normalY (0 for an upright
        // wall), and normalTilt is ignored. Otherwise every vertex takes normalTilt unchanged.
        Vector3 n = smooth ? glm::normalize(Vector3(dir.x, normalY, dir.z)) : normalTilt;
        b.Add(dir * radius + Vector3(0, y, 0), n, Vector2(static_cast<float>(s) / segments, vCoord));
    }
}

// A flat disc with a rim of its own. Reusing the wall's vertices would blend the two normals and
// round off the edge. The uv is the circle that fits the unit square.
void Cap(Builder& b, float radius, float y, float ny, int segments) {
    uint32_t c = b.Add(Vector3(0, y, 0), Vector3(0, ny, 0), Vector2(0.5f));
    uint32_t first = static_cast<uint32_t>(b.v.size());
    for (int s = 0; s <= segments; ++s) {
        float a = 2.0f * Mathf::PI * s / segments;
        b.Add(Vector3(std::cos(a) * radius, y, std::sin(a) * radius), Vector3(0, ny, 0),
              Vector2(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)));
    }
    for (int s = 0; s < segments; ++s) b.Tri(c, first + s, first + s + 1);
}

// Joins two rings of `segments` + 1 vertices each, given by their first index. The doubled seam
// vertex makes s + 1 valid for the last segment, so nothing wraps round.
void Strip(Builder& b, uint32_t lower, uint32_t upper, int segments) {
    for (int s = 0; s < segments; ++s) b.QuadIdx(lower + s, lower + s + 1, upper + s + 1, upper + s);
}

// Shoelace formula, positive for a counter-clockwise outline: the unit square (0,0), (1,0), (1,1),
// (0,1) sums to 2 and returns 1.
float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t k = 0; k < p.size(); ++k) {
        const Vector2& u = p[k];
        const Vector2& w = p[(k + 1) % p.size()];
        a += u.x * w.y - w.x * u.y;
    }
    return a * 0.5f;
}

// Twice the signed area of a, b, c: positive when c lies to the left of the line from a to b, 0
// when the three are in line.
float Cross2(const Vector2& a, const Vector2& b, const Vector2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Expects a counter-clockwise triangle. A point on the border counts as inside, so Triangulate
// won't cut an ear whose edge touches another vertex.
bool InTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
    return Cross2(a, b, p) >= 0 && Cross2(b, c, p) >= 0 && Cross2(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon; returns index triples.
std::vector<uint32_t> Triangulate(const std::vector<Vector2>& p) {
    std::vector<uint32_t> out;
    // The corners still to be cut, in outline order, as indices into `p`.
    std::vector<uint32_t> idx(p.size());
    for (size_t k = 0; k < p.size(); ++k) idx[k] = static_cast<uint32_t>(k);
    size_t guard = 0;
    while (idx.size() > 3 && guard++ < p.size() * p.size()) {
        bool clipped = false;
        for (size_t k = 0; k < idx.size(); ++k) {
            uint32_t a = idx[(k + idx.size() - 1) % idx.size()], b = idx[k], c = idx[(k + 1) % idx.size()];
            if (Cross2(p[a], p[b], p[c]) <= 1e-9f) continue;  // reflex or flat corner
            bool inside = false;
            // An ear may hold no other remaining corner. In the L (0,0), (2,0), (2,1), (1,1),
            // (1,2), (0,2) the corner (0,0) is passed over because (1,1) lies on its ear's border,
            // and (2,0) is cut first.
            for (uint32_t q : idx)
                if (q != a && q != b && q != c && InTriangle(p[q], p[a], p[b], p[c])) {
                    inside = true;
                    break;
                }
            if (inside) continue;
            out.insert(out.end(), {a, b, c});
            // Removing b changes the angles at both neighbours, so the scan starts again from the
            // first corner.
            idx.erase(idx.begin() + static_cast<long>(k));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: fan the rest rather than loop forever
    }
    // Normally three corners are left and this adds the last triangle, making n - 2 for n points.
    for (size_t k = 1; k + 1 < idx.size(); ++k) out.insert(out.end(), {idx[0], idx[k], idx[k + 1]});
    return out;
}

}  // namespace

std::shared_ptr<Mesh> PrimitiveMesh::Box(const Vector3& size) {
    Builder b;
    Vector3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            // Each face has four vertices of its own, 24 in all, so that the normals stay flat
            // across the edges.
            Vector3 n(0.0f);
            n[axis] = static_cast<float>(sign);
            int u = (axis + 1) % 3, w = (axis + 2) % 3;
            uint32_t first = static_cast<uint32_t>(b.v.size());
            for (int c = 0; c < 4; ++c) {
                // The corners go (-,-), (+,-), (+,+), (-,+), the walk around the edge that QuadIdx
                // needs. This winds towards the positive axis, so Finish turns the three negative
                // faces.
                float su = (c == 1 || c == 2) ? 1.0f : -1.0f;
                float sw = (c >= 2) ? 1.0f : -1.0f;
                Vector3 p(0.0f);
                p[axis] = h[axis] * sign;
                p[u] = h[u] * su;
                p[w] = h[w] * sw;
                b.Add(p, n, Vector2(su * 0.5f + 0.5f, sw * 0.5f + 0.5f));
            }
            b.QuadIdx(first, first + 1, first + 2, first + 3);
        }
    return b.Finish("Box");
}

std::shared_ptr<Mesh> PrimitiveMesh::Cylinder(float radius, float height, int segments) {
    Builder b;
    float h = height * 0.5f;
    uint32_t lower = static_cast<uint32_t>(b.v.size());
    Ring(b, radius, -h, {}, true, 0.0f, segments, 0.0f);
    uint32_t upper = static_cast<uint32_t>(b.v.size());
    Ring(b, radius, h, {}, true, 1.0f, segments, 0.0f);
    Strip(b, lower, upper, segments);
    // The caps are added after the wall and bring their own vertices: 16 segments make 34 for the
    // wall and 18 for each cap.
    Cap(b, radius, h, 1.0f, segments);
    Cap(b, radius, -h, -1.0f, segments);
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> PrimitiveMesh::Sphere(float radius, int segments, int rings) {
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        float phi = Mathf::PI * r / rings;  // 0 at the top
        float y = std::cos(phi), rr = std::sin(phi);
        for (int s = 0; s <= segments; ++s) {
            float a = 2.0f * Mathf::PI * s / segments;
            Vector3 n(std::cos(a) * rr, y, std::sin(a) * rr);
            b.Add(n * radius, n,
                  Vector2(static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings));
        }
    }
    for (int r = 0; r < rings; ++r) {
        uint32_t a = static_cast<uint32_t>(r * (segments + 1)), c = a + segments + 1;
        for (int s = 0; s < segments; ++s) {
            // The first and last rows collapse to a pole, where one triangle of each quad has no
            // area and is left out. That leaves 2 * segments * (rings - 1) triangles, 224 for 16
            // by 8, and none for a single ring.
            if (r != 0) b.Tri(a + s, a + s + 1, c + s);
            if (r != rings - 1) b.Tri(a + s + 1, c + s + 1, c + s);
        }
    }
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> PrimitiveMesh::Capsule(float radius, float height, int segments) {
    Builder b;
    // `height` includes both round ends: radius 0.5 and height 2 give half = 0.5, a straight part
    // 1 m long. A height below the diameter gives a sphere of the full radius, taller than asked.
    float half = std::max(0.0f, height * 0.5f - radius);
    // A quarter of the segments per hemisphere makes the steps down match the steps around: 16
    // segments give 4 rows of 22.5 degrees.
    int cap = std::max(2, segments / 4);
    // Rings from the top pole down: the upper hemisphere, then the lower one.
    int rowCount = 0;
    for (int hemi = 0; hemi < 2; ++hemi)
        for (int r = 0; r <= cap; ++r) {
            // Runs from 0 to 90 degrees for the upper half and from 90 to 180 for the lower. Both
            // write the equator, at +half and -half, and the band between those two rows becomes
            // the straight wall.
            float phi = Mathf::PI * 0.5f *
                        (hemi == 0 ? static_cast<float>(r) / cap : 1.0f + static_cast<float>(r) / cap);
            float y = std::cos(phi), rr = std::sin(phi);
            float cy = hemi == 0 ? half : -half;
            for (int s = 0; s <= segments; ++s) {
                float a = 2.0f * Mathf::PI * s / segments;
                Vector3 n(std::cos(a) * rr, y, std::sin(a) * rr);
                float py = cy + n.y * radius;
                // v follows the real height, not the row, so the texture isn't squeezed into the
                // round ends. It reaches 1 at the top pole when the height is at least the
                // diameter.
                b.Add(n * radius + Vector3(0, cy, 0), n,
                      Vector2(static_cast<float>(s) / segments, 0.5f + py / std::max(height, 1e-4f)));
            }
            ++rowCount;
        }
    for (int r = 0; r + 1 < rowCount; ++r) {
        uint32_t a = static_cast<uint32_t>(r * (segments + 1)), c = a + segments + 1;
        for (int s = 0; s < segments; ++s) {
            b.Tri(a + s, a + s + 1, c + s);
            b.Tri(a + s + 1, c + s + 1, c + s);
        }
    }
    // Drop the degenerate triangles at the poles.
    std::vector<uint32_t> kept;
    for (size_t k = 0; k + 2 < b.i.size(); k += 3) {
        const Vector3& p0 = b.v[b.i[k]].position;
        Vector3 f = glm::cross(b.v[b.i[k + 1]].position - p0, b.v[b.i[k + 2]].position - p0);
        // This compares the square of twice the area. A tolerance is needed because the sine of a
        // rounded pi isn't exactly 0, which leaves slivers at the lower pole. With no straight
        // part, the flat band between the equators goes too.
        if (glm::dot(f, f) > 1e-14f) kept.insert(kept.end(), {b.i[k], b.i[k + 1], b.i[k + 2]});
    }
    b.i = std::move(kept);
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> PrimitiveMesh::Cone(float radius, float height, int segments) {
    Builder b;
    float h = height * 0.5f;
    // The side's normal rises by radius / height for each unit outward: for radius 1 and height 2
    // that is (1, 0.5), at right angles to the slant (-1, 2).
    float slope = radius / std::max(height, 1e-4f);
    for (int s = 0; s < segments; ++s) {
        float a0 = 2.0f * Mathf::PI * s / segments, a1 = 2.0f * Mathf::PI * (s + 1) / segments;
        float am = (a0 + a1) * 0.5f;
        auto n = [&](float a) { return glm::normalize(Vector3(std::cos(a), slope, std::sin(a))); };
        // Each segment has its own tip vertex, with the normal of the segment's middle. One shared
        // tip could hold only a single normal and would shade every side alike.
        uint32_t tip = b.Add(Vector3(0, h, 0), n(am), Vector2((s + 0.5f) / segments, 1.0f));
        uint32_t p0 = b.Add(Vector3(std::cos(a0) * radius, -h, std::sin(a0) * radius), n(a0),
                            Vector2(static_cast<float>(s) / segments, 0.0f));
        uint32_t p1 = b.Add(Vector3(std::cos(a1) * radius, -h, std::sin(a1) * radius), n(a1),
                            Vector2(static_cast<float>(s + 1) / segments, 0.0f));
        b.Tri(tip, p0, p1);
    }
    Cap(b, radius, -h, -1.0f, segments);
    return b.Finish("Cone");
}

std::shared_ptr<Mesh> PrimitiveMesh::Torus(float major, float minor, int segments, int sides) {
    Builder b;
    for (int s = 0; s <= segments; ++s) {
        float a = 2.0f * Mathf::PI * s / segments;
        Vector3 dir(std::cos(a), 0, std::sin(a));
        for (int t = 0; t <= sides; ++t) {
            float c = 2.0f * Mathf::PI * t / sides;
            Vector3 n = dir * std::cos(c) + Vector3(0, std::sin(c), 0);
            // `major` runs from the axis to the middle of the tube and `minor` is the tube's
            // radius, so the whole is 2 * (major + minor) across.
            b.Add(dir * major + n * minor, n,
                  Vector2(static_cast<float>(s) / segments, static_cast<float>(t) / sides));
        }
    }
    for (int s = 0; s < segments; ++s)
        for (int t = 0; t < sides; ++t) {
            // A slice holds sides + 1 vertices, so c is the same point of the tube one slice on:
            // with 8 sides, s = 1 and t = 2 give a = 11 and c = 20.
            uint32_t a = static_cast<uint32_t>(s * (sides + 1) + t), c = a + sides + 1;
            b.QuadIdx(a, a + 1, c + 1, c);
        }
    return b.Finish("Torus");
}

std::shared_ptr<Mesh> PrimitiveMesh::Extrude(const std::vector<Vector2>& outline, float depth) {
    Builder b;
    // Too few points give an empty mesh, not null.
    if (outline.size() < 3) return b.Finish("Extrude");
    std::vector<Vector2> p = outline;
    // The ear clipping and the outward edge normals below both rely on counter-clockwise order, so
    // a clockwise outline is reversed in the copy.
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    Vector2 lo = p[0], hi = p[0];
    for (auto& q : p) {
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    // The floor avoids a division by zero in the uv when all points share one x or y.
    Vector2 span = glm::max(hi - lo, Vector2(1e-4f));
    float h = depth * 0.5f;
    std::vector<uint32_t> tris = Triangulate(p);
    for (int side = -1; side <= 1; side += 2) {
        uint32_t first = static_cast<uint32_t>(b.v.size());
        for (auto& q : p)
            b.Add(Vector3(q.x, q.y, h * side), Vector3(0, 0, static_cast<float>(side)), (q - lo) / span);
        // Both faces use the same triangles, and Finish turns those of the back one.
        for (size_t k = 0; k + 2 < tris.size(); k += 3)
            b.Tri(first + tris[k], first + tris[k + 1], first + tris[k + 2]);
    }
    float perimeter = 0, run = 0;
    for (size_t k = 0; k < p.size(); ++k) perimeter += glm::length(p[(k + 1) % p.size()] - p[k]);
    for (size_t k = 0; k < p.size(); ++k) {
        const Vector2& a = p[k];
        const Vector2& c = p[(k + 1) % p.size()];
        Vector2 e = c - a;
        float len = glm::length(e);
        // Skips repeated points, such as a last point equal to the first, whose normal would
        // divide by zero. If all points coincide, this also keeps the zero perimeter from being
        // used.
        if (len < 1e-6f) continue;
        // Counter-clockwise outline: the outward side of an edge is to its right.
        Vector3 n(e.y / len, -e.x / len, 0.0f);
        // u advances by length, not by point, so a texture runs evenly around the side: on a unit
        // square the second edge covers 0.25 to 0.5.
        float u0 = run / perimeter, u1 = (run + len) / perimeter;
        run += len;
        // Four new vertices per edge keep the corners of the outline sharp.
        uint32_t i0 = b.Add(Vector3(a, -h), n, Vector2(u0, 0));
        uint32_t i1 = b.Add(Vector3(c, -h), n, Vector2(u1, 0));
        uint32_t i2 = b.Add(Vector3(c, h), n, Vector2(u1, 1));
        uint32_t i3 = b.Add(Vector3(a, h), n, Vector2(u0, 1));
        b.QuadIdx(i0, i1, i2, i3);
    }
    return b.Finish("Extrude");
}

std::shared_ptr<Mesh> PrimitiveMesh::Plane(float width, float depth, float uvScale) {
    Builder b;
    float w = width * 0.5f, d = depth * 0.5f;
    Vector3 n(0, 1, 0);
    uint32_t a = b.Add({-w, 0, -d}, n, {0, 0});
    // A uvScale above 1 takes the uv past the unit square, so repeating the texture depends on its
    // wrap mode.
    uint32_t c = b.Add({w, 0, -d}, n, {uvScale, 0});
    uint32_t e = b.Add({w, 0, d}, n, {uvScale, uvScale});
    uint32_t f = b.Add({-w, 0, d}, n, {0, uvScale});
    b.QuadIdx(a, c, e, f);
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> PrimitiveMesh::Quad(float size) {
    Builder b;
    float s = size * 0.5f;
    // Faces -Z and has a single side, unlike Plane, which lies flat and faces up.
    Vector3 n(0, 0, -1);
    uint32_t a = b.Add({-s, -s, 0}, n, {0, 0});
    uint32_t c = b.Add({s, -s, 0}, n, {1, 0});
    uint32_t e = b.Add({s, s, 0}, n, {1, 1});
    uint32_t f = b.Add({-s, s, 0}, n, {0, 1});
    b.QuadIdx(a, c, e, f);
    return b.Finish("Quad");
}

bool PrimitiveMesh::ParseType(std::string_view name, PrimitiveType& out) {
    static const std::pair<std::string_view, PrimitiveType> kNames[] = {
        {"box", PrimitiveType::Box},         {"cylinder", PrimitiveType::Cylinder},
        {"sphere", PrimitiveType::Sphere},   {"capsule", PrimitiveType::Capsule},
        {"cone", PrimitiveType::Cone},       {"torus", PrimitiveType::Torus},
        {"extrude", PrimitiveType::Extrude}, {"plane", PrimitiveType::Plane}};
    // The match is exact and case-sensitive. `out` is written only on success, so a caller's
    // default survives an unknown name.
    for (auto& [n, t] : kNames)
        if (n == name) {
            out = t;
            return true;
        }
    return false;
}

}  // namespace vantorel
