#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/types.h"

namespace vantorel {

// How the walkable surface is measured; world units and degrees.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;  // clearance kept from obstacles and edges
    float agentHeight = 2.0f;  // an obstacle lower than this above the ground still blocks
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    float cellSize = 0.2f;  // horizontal sampling step; smaller is finer and slower to bake
    float cellHeight = 0.1f;
    float minRegionArea = 2.0f;  // islands smaller than this (square units) are dropped
    bool operator==(const NavMeshBuildSettings&) const = default;
};

// A static obstacle: a convex outline on the ground (x, z) standing from minY to maxY.
struct NavMeshObstacleShape {
    std::vector<Vector2> outline;
    float minY = 0.0f;
    float maxY = 0.0f;
    bool operator==(const NavMeshObstacleShape&) const = default;
};

// Everything a bake depends on.
struct NavMeshBuildInput {
    NavMeshBuildSettings settings;
    std::vector<Vector3> groundTriangles;  // walkable ground, three corners per triangle
    std::vector<NavMeshObstacleShape> obstacles;
    bool operator==(const NavMeshBuildInput&) const = default;
    uint64_t Hash() const;
};

// A baked navigation mesh: one Detour tile, ready to load into a dtNavMesh.
struct NavMeshData {
    std::vector<unsigned char> tile;
    NavMeshBuildSettings settings;
    Vector3 boundsMin{0.0f};
    Vector3 boundsMax{0.0f};
    int polygonCount = 0;
};

// Bakes navigation meshes with Recast. Results are kept in a small cache keyed by a hash of the
// input (and checked against the input itself), so reloading an arena does not bake it again;
// with a cache folder set they are also kept on disk (NavMeshDiskCache), so a new run of the
// game does not bake it again either.
class NavMeshBaker {
  public:
    // The baked mesh, or nullptr with `error` set when the input gives no walkable surface.
    static std::shared_ptr<const NavMeshData> Bake(const NavMeshBuildInput& input,
                                                   std::string* error = nullptr);
    // Where baked meshes are kept between runs ("" keeps them in memory only, the default).
    static void SetDiskCacheFolder(std::string folder);
    static const std::string& diskCacheFolder();
    // What the disk cache did in this process (for tests and benchmarks).
    struct DiskStats {
        int read = 0;     // meshes read back instead of baked
        int damaged = 0;  // files found unsound and baked again
        int written = 0;
    };
    static DiskStats diskStats();
    // Bakes without the cache.
    static std::shared_ptr<const NavMeshData> BakeUncached(const NavMeshBuildInput& input,
                                                           std::string* error);
    static void ClearCache();
    static size_t cacheSize();
    static constexpr size_t kCacheCapacity = 8;
};

}  // namespace vantorel
