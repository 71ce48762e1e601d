/*
 * Turns ground triangles and obstacle outlines into one Detour navigation tile and keeps results,
 * so a repeated input can skip the bake. NavMeshBaker::Bake looks in a most-recently-used list in
 * memory, then in the disk folder if one is set, and runs BakeUncached last; a mesh from either
 * goes to the front of the list. BakeUncached is a chain of Recast stages, each working on earlier
 * results, and a failed stage ends it with a null result and a reason. The list, folder and disk
 * counts are process-wide state.
 */
#include "engine/nav/nav_mesh_baker.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <utility>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh_disk_cache.h"

namespace vantorel {
namespace {

// Detour's standard query filter passes a polygon only if it shares a flag bit with the filter, so
// polygons without flags can't be walked.
constexpr unsigned short kWalkFlag = 1;

// Sends Recast's errors to the engine log.
class BakeContext : public rcContext {
  public:
    BakeContext() : rcContext(true) {}

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR)
            Log::Warning("Nav mesh bake: {}", std::string(msg, static_cast<size_t>(len)));
    }
};

// Sole owner of a Recast object, so an early return in the bake frees what was built so far.
// Nulling the pointer on reset keeps the destructor from freeing it again.
template <class T, void (*Free)(T*)>
struct Owned {
    T* p;
    explicit Owned(T* ptr) : p(ptr) {}
    ~Owned() { reset(); }
    // Frees it now: a stage's buffers go as soon as the next stage has been built from them.
    void reset() {
        if (p) Free(p);
        p = nullptr;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    T& operator*() const { return *p; }
};

void FreeHeightfield(rcHeightfield* h) {
    rcFreeHeightField(h);
}

// FNV-1a over raw bytes. The running value passes from call to call, so several fields hash as one
// stream.
void Fnv(uint64_t& h, const void* data, size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= b[i];
        h *= 1099511628211ull;
    }
}

// The full input is kept because two inputs may share a hash. The mesh is shared, so evicting an
// entry does not free one a caller still holds.
struct CacheEntry {
    uint64_t hash;
    NavMeshBuildInput input;
    std::shared_ptr<const NavMeshData> data;
};

std::list<CacheEntry>& Cache() {
    static std::list<CacheEntry> cache;
    return cache;
}

std::string& DiskFolder() {
    static std::string folder;
    return folder;
}

NavMeshBaker::DiskStats& Stats() {
    static NavMeshBaker::DiskStats stats;
    return stats;
}

// The disk's copy of a bake, or a fresh bake written there.
std::shared_ptr<const NavMeshData> BakeThroughDisk(const NavMeshBuildInput& input, std::string* error) {
    const std::string& folder = DiskFolder();
    if (folder.empty()) return NavMeshBaker::BakeUncached(input, error);
    std::shared_ptr<const NavMeshData> data;
    switch (NavMeshDiskCache::Read(folder, input, data)) {
        case NavMeshDiskCache::ReadResult::Read:
            ++Stats().read;
            return data;
        case NavMeshDiskCache::ReadResult::Damaged:
            ++Stats().damaged;
            Log::Warning("Nav mesh cache: {} is damaged or stale; baking the arena again",
                         NavMeshDiskCache::FileName(input));
            break;
        case NavMeshDiskCache::ReadResult::Missing:
            break;
    }
    data = NavMeshBaker::BakeUncached(input, error);
    // A failed write loses only the saved copy; the mesh is returned all the same.
    if (data && NavMeshDiskCache::Write(folder, input, *data)) ++Stats().written;
    return data;
}

}  // namespace

// Outline lengths aren't mixed in, and floats hash by their bits, so 0 and -0 differ. Bake
// therefore takes an equal hash as a hint and compares the inputs too.
uint64_t NavMeshBuildInput::Hash() const {
    uint64_t h = 14695981039346656037ull;
    const NavMeshBuildSettings& s = settings;
    float f[] = {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope,
                 s.cellSize,    s.cellHeight,  s.minRegionArea};
    Fnv(h, f, sizeof f);
    Fnv(h, groundTriangles.data(), groundTriangles.size() * sizeof(Vector3));
    for (const NavMeshObstacleShape& o : obstacles) {
        Fnv(h, o.outline.data(), o.outline.size() * sizeof(Vector2));
        Fnv(h, &o.minY, sizeof o.minY);
        Fnv(h, &o.maxY, sizeof o.maxY);
    }
    return h;
}

// A failed bake isn't stored, so the same input is tried again on the next call.
std::shared_ptr<const NavMeshData> NavMeshBaker::Bake(const NavMeshBuildInput& input, std::string* error) {
    uint64_t hash = input.Hash();
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->hash != hash || !(it->input == input)) continue;
        cache.splice(cache.begin(), cache, it);  // most recently used first
        return cache.front().data;
    }
    std::shared_ptr<const NavMeshData> data = BakeThroughDisk(input, error);
    if (!data) return nullptr;
    cache.push_front(CacheEntry{hash, input, data});
    if (cache.size() > kCacheCapacity) cache.pop_back();
    return data;
}

// Entries already in memory still win over the new folder; ClearCache makes Bake look there.
void NavMeshBaker::SetDiskCacheFolder(std::string folder) {
    DiskFolder() = std::move(folder);
}

const std::string& NavMeshBaker::diskCacheFolder() {
    return DiskFolder();
}

NavMeshBaker::DiskStats NavMeshBaker::diskStats() {
    return Stats();
}

// Drops the memory entries alone; files on disk and the counts stay.
void NavMeshBaker::ClearCache() {
    Cache().clear();
}

size_t NavMeshBaker::cacheSize() {
    return Cache().size();
}

std::shared_ptr<const NavMeshData> NavMeshBaker::BakeUncached(const NavMeshBuildInput& input,
                                                              std::string* error) {
    auto fail = [&](const char* why) -> std::shared_ptr<const NavMeshData> {
        if (error) *error = why;
        return nullptr;
    };
    const NavMeshBuildSettings& s = input.settings;
    if (input.groundTriangles.size() < 3 || input.groundTriangles.size() % 3 != 0)
        return fail("no walkable ground to bake");
    // The negated comparisons make NaN fail too.
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f) || !(s.agentHeight > 0.0f) || s.agentRadius < 0.0f)
        return fail("bake settings out of range");

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up, climb rounds down. With cells 0.25 high, an agent 1.9 tall needs
    // 8 cells of headroom and a climb of 0.4 counts as 1; with cells 0.3 wide, a radius of 0.5
    // becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are counted in cells: at a cell size of 0.25, 2 square units become 2 / 0.0625 = 32.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;

    // Ground triangles go in half a cell low with the bounds' floor on a cell boundary below the
    // ground, so the walkable surface comes out exactly at the ground's height.
    std::vector<float> verts;
    verts.reserve(input.groundTriangles.size() * 3);
    float minY = input.groundTriangles[0].y, maxY = minY;
    float bmin[3] = {1e30f, 0, 1e30f}, bmax[3] = {-1e30f, 0, -1e30f};
    for (const Vector3& v : input.groundTriangles) {
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
        bmin[0] = std::min(bmin[0], v.x), bmin[2] = std::min(bmin[2], v.z);
        bmax[0] = std::max(bmax[0], v.x), bmax[2] = std::max(bmax[2], v.z);
    }
    bmin[1] = minY - 2.0f * cfg.ch;
    bmax[1] = maxY + s.agentHeight + 2.0f * cfg.ch;
    for (const Vector3& v : input.groundTriangles) {
        verts.push_back(v.x);
        // With the lowest ground at 0 and cells 0.5 high, the floor is -1 and vertices go in at
        // -0.25, 1.5 cells up; the span rounds out to cells 1 to 2, so its top is back at 0.
        // Unshifted, it would end one cell higher.
        verts.push_back(v.y - 0.5f * cfg.ch);
        verts.push_back(v.z);
    }
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width <= 0 || cfg.height <= 0) return fail("walkable ground has no area");
    // Widened before multiplying, since 50,000 by 50,000 cells overflows a 32-bit int. At a cell
    // size of 0.25, ground of 1000 by 1000 units gives 4000 by 4000 cells and just fits.
    if (static_cast<int64_t>(cfg.width) * cfg.height > 16'000'000)
        return fail("walkable ground too large for the cell size");

    BakeContext ctx;
    const int nverts = static_cast<int>(input.groundTriangles.size());
    const int ntris = nverts / 3;
    std::vector<int> tris(static_cast<size_t>(nverts));
    for (int i = 0; i < nverts; ++i) tris[static_cast<size_t>(i)] = i;
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);

    Owned<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("out of memory for the heightfield");
    // Only triangles that face up and aren't too steep are marked, so winding matters: (0,0,0),
    // (0,0,1), (1,0,0) faces up, the reverse order doesn't. The others are still rasterized, as
    // unwalkable surface.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb))
        return fail("could not rasterize the ground");
    // Order matters: this filter may make low steps walkable again, and the next two then take
    // away ledges and spots without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("could not build the compact heightfield");
    solid.reset();
    // Obstacles cut their footprint out before the erosion, so agents keep their radius from them.
    std::vector<float> outline;
    for (const NavMeshObstacleShape& o : input.obstacles) {
        if (o.outline.size() < 3) continue;
        outline.clear();
        for (const Vector2& p : o.outline) {
            outline.push_back(p.x);
            outline.push_back(o.minY);
            outline.push_back(p.y);
        }
        // The cut starts one agent height below the obstacle, so ground without room to pass under
        // it goes too. For an agent 2 high, an obstacle from 1.5 up removes ground at 0 (limit
        // -0.5), while one from 3 up leaves it (limit 1).
        rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(o.outline.size()), o.minY - s.agentHeight,
                             o.maxY, RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
        return fail("could not erode the walkable area");
    // rcBuildRegions reads this distance field, so it has to be computed after the erosion and
    // before the regions.
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("could not build the distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("could not build regions");

    Owned<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return fail("could not build contours");
    Owned<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("could not build polygons");
    cset.reset();
    // Caught here because dtCreateNavMeshData also refuses an empty mesh, and its failure is
    // reported as too many polygons.
    if (pmesh.p->npolys == 0) return fail("nothing walkable is left after the obstacles");
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("could not build the detail mesh");
    chf.reset();
    for (int i = 0; i < pmesh.p->npolys; ++i)
        pmesh.p->flags[i] = pmesh.p->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    // Only borrows the arrays of pmesh and dmesh, so both have to live until the tile is built.
    // Agent sizes go in as world units, not as the cell counts in cfg.
    dtNavMeshCreateParams params{};
    params.verts = pmesh.p->verts;
    params.vertCount = pmesh.p->nverts;
    params.polys = pmesh.p->polys;
    params.polyAreas = pmesh.p->areas;
    params.polyFlags = pmesh.p->flags;
    params.polyCount = pmesh.p->npolys;
    params.nvp = pmesh.p->nvp;
    params.detailMeshes = dmesh.p->meshes;
    params.detailVerts = dmesh.p->verts;
    params.detailVertsCount = dmesh.p->nverts;
    params.detailTris = dmesh.p->tris;
    params.detailTriCount = dmesh.p->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh.p->bmin);
    rcVcopy(params.bmax, pmesh.p->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* tile = nullptr;
    int tileSize = 0;
    if (!dtCreateNavMeshData(&params, &tile, &tileSize)) return fail("too many polygons for one tile");

    auto data = std::make_shared<NavMeshData>();
    // The tile is Detour's allocation, so it is copied into the vector and given back with dtFree.
    data->tile.assign(tile, tile + tileSize);
    dtFree(tile);
    data->settings = s;
    data->boundsMin = Vector3(pmesh.p->bmin[0], pmesh.p->bmin[1], pmesh.p->bmin[2]);
    data->boundsMax = Vector3(pmesh.p->bmax[0], pmesh.p->bmax[1], pmesh.p->bmax[2]);
    data->polygonCount = pmesh.p->npolys;
    return data;
}

}  // namespace vantorel
