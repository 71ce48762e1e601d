/*
 * Packs a bake input and its mesh into one byte image and unpacks it again under checks. Encode
 * writes magic, format, build tag, input, mesh and checksum, and Decode reads the same fields in
 * the same order, so a change on one side needs the other changed and kFormat raised. Write stores
 * an image under a temporary name, renames it and trims the folder. Read loads the file named
 * after the input and hands it to Decode, which has TileIsSound examine the tile.
 */
#include "engine/nav/nav_mesh_disk_cache.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh_baker.h"

namespace vantorel {

namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'V', 'N', 'A', 'V', 'M', 'E', 'S', 'H'};
constexpr uint32_t kFormat = 1;
// The tile's header counts are held to this limit too. At 2^24 entries of 32 bytes a part takes
// 2^29 bytes, which still fits the int that dtAlign4 works in.
constexpr size_t kMaxCount = 1u << 24;  // of triangles, obstacles, outline points

uint64_t Fnv(const unsigned char* p, size_t n, uint64_t h = 14695981039346656037ull) {
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// The build that wrote a file: a tile baked by another compiler or Detour, or on another
// machine, may differ in its last bits, and a replay must meet the very mesh a fresh bake gives.
uint64_t BuildTag() {
    // The struct sizes belong in the tag because a tile is raw Detour memory, copied back into
    // those same structs. When the tag changes, Decode refuses the older files and Read reports
    // them as damaged.
    const std::string tag = std::string(__VERSION__) + "|detour " + std::to_string(DT_NAVMESH_VERSION) + "|" +
                            std::to_string(sizeof(void*)) + "|" + std::to_string(sizeof(dtPoly)) + "|" +
                            std::to_string(sizeof(dtMeshHeader));
    return Fnv(reinterpret_cast<const unsigned char*>(tag.data()), tag.size());
}

class Writer {
  public:
    // Copies the object's memory as it stands, so T has to be a plain value; a vector passed here
    // would store its pointers instead of its contents.
    template <class T>
    void Put(const T& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof v);
    }
    void Put(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + n);
    }
    std::vector<unsigned char> bytes;
};

class Reader {
  public:
    Reader(const unsigned char* p, size_t n) : p_(p), left_(n) {}
    template <class T>
    bool Get(T& v) {
        return Get(&v, sizeof v);
    }
    // Comparing n with what is left before touching the pointer keeps the read inside the buffer.
    // A refused read moves nothing and leaves `out` as it was.
    bool Get(void* out, size_t n) {
        if (n > left_) return false;
        std::memcpy(out, p_, n);
        p_ += n;
        left_ -= n;
        return true;
    }
    bool Count(uint32_t& n) { return Get(n) && n <= kMaxCount; }
    size_t left() const { return left_; }

  private:
    const unsigned char* p_;
    size_t left_;
};

// Each array's length goes ahead of it, and floats are stored bit for bit so the copy can compare
// equal. A new setting has to be added here and in GetInput at the same place, or Decode compares
// its default value.
void PutInput(Writer& w, const NavMeshBuildInput& in) {
    const NavMeshBuildSettings& s = in.settings;
    for (float f : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight,
                    s.minRegionArea})
        w.Put(f);
    w.Put(static_cast<uint32_t>(in.groundTriangles.size()));
    w.Put(in.groundTriangles.data(), in.groundTriangles.size() * sizeof(Vector3));
    w.Put(static_cast<uint32_t>(in.obstacles.size()));
    for (const NavMeshObstacleShape& o : in.obstacles) {
        w.Put(static_cast<uint32_t>(o.outline.size()));
        w.Put(o.outline.data(), o.outline.size() * sizeof(Vector2));
        w.Put(o.minY);
        w.Put(o.maxY);
    }
}

bool GetInput(Reader& r, NavMeshBuildInput& in) {
    NavMeshBuildSettings& s = in.settings;
    for (float* f : {&s.agentRadius, &s.agentHeight, &s.agentMaxClimb, &s.agentMaxSlope, &s.cellSize,
                     &s.cellHeight, &s.minRegionArea})
        if (!r.Get(*f)) return false;
    uint32_t n = 0;
    // The length is held against the bytes left before resizing, so a wrong count fails here
    // instead of allocating room for absent data.
    if (!r.Count(n) || n * sizeof(Vector3) > r.left()) return false;
    in.groundTriangles.resize(n);
    if (!r.Get(in.groundTriangles.data(), n * sizeof(Vector3))) return false;
    if (!r.Count(n)) return false;
    in.obstacles.resize(n);
    for (NavMeshObstacleShape& o : in.obstacles) {
        uint32_t points = 0;
        if (!r.Count(points) || points * sizeof(Vector2) > r.left()) return false;
        o.outline.resize(points);
        if (!r.Get(o.outline.data(), points * sizeof(Vector2)) || !r.Get(o.minY) || !r.Get(o.maxY))
            return false;
    }
    return true;
}

// Fills from the right end, four bits a step, so leading zeros stay and names keep one length:
// 0x2f gives fourteen zeros, then "2f".
std::string Hex(uint64_t v) {
    static const char digits[] = "0123456789abcdef";
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = digits[v & 15];
    return s;
}

// The oldest files go once the folder holds more than it should; the one just written stays.
void Trim(const fs::path& folder, const fs::path& keep) {
    std::error_code ec;
    // Paths are gathered before any file is removed, so the folder doesn't change during the walk.
    // Temporary files end in .tmp and a process id, so the extension test passes them by.
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".navmesh" && e.path() != keep)
            files.emplace_back(e.last_write_time(ec), e.path());
    const size_t others = NavMeshDiskCache::kMaxFiles - 1;
    if (files.size() <= others) return;
    std::sort(files.begin(), files.end());
    // With kMaxFiles at 16, 15 others may stay beside `keep`: given 17 others, i takes 0 and 1,
    // and the two oldest go.
    for (size_t i = 0; i + others < files.size(); ++i) fs::remove(files[i].second, ec);
}

}  // namespace

std::string NavMeshDiskCache::FileName(const NavMeshBuildInput& input) {
    return Hex(input.Hash()) + ".navmesh";
}

std::vector<unsigned char> NavMeshDiskCache::Encode(const NavMeshBuildInput& input, const NavMeshData& data) {
    Writer w;
    w.Put(kMagic, sizeof kMagic);
    w.Put(kFormat);
    w.Put(BuildTag());
    PutInput(w, input);
    w.Put(data.boundsMin);
    w.Put(data.boundsMax);
    w.Put(static_cast<int32_t>(data.polygonCount));
    w.Put(static_cast<uint32_t>(data.tile.size()));
    w.Put(data.tile.data(), data.tile.size());
    // The checksum is computed before it is appended, so it covers all the bytes ahead of it and
    // has to stay the last value.
    w.Put(Fnv(w.bytes.data(), w.bytes.size()));
    return std::move(w.bytes);
}

// On false, `out` may be half filled, so pass an object that can be thrown away, as Read does.
bool NavMeshDiskCache::Decode(const std::vector<unsigned char>& bytes, const NavMeshBuildInput& input,
                              NavMeshData& out) {
    // Without this check the subtraction below could wrap for a very short file. A 100-byte file
    // splits into 92 bytes of body and 8 of checksum.
    if (bytes.size() < sizeof kMagic + sizeof(uint64_t)) return false;
    const size_t body = bytes.size() - sizeof(uint64_t);
    uint64_t sum = 0;
    std::memcpy(&sum, bytes.data() + body, sizeof sum);
    if (sum != Fnv(bytes.data(), body)) return false;
    Reader r(bytes.data(), body);
    char magic[sizeof kMagic];
    uint32_t format = 0;
    uint64_t tag = 0;
    if (!r.Get(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return false;
    if (!r.Get(format) || format != kFormat || !r.Get(tag) || tag != BuildTag()) return false;
    NavMeshBuildInput stored;
    // Inputs whose hashes collide share a file name; this comparison keeps one from getting the
    // other's mesh.
    if (!GetInput(r, stored) || !(stored == input)) return false;
    int32_t polygons = 0;
    uint32_t tileSize = 0;
    if (!r.Get(out.boundsMin) || !r.Get(out.boundsMax) || !r.Get(polygons) || !r.Get(tileSize)) return false;
    // The tile has to fill the rest of the body exactly, so stray bytes after it are refused too.
    if (tileSize != r.left() || polygons <= 0) return false;
    out.tile.resize(tileSize);
    if (!r.Get(out.tile.data(), tileSize) || !TileIsSound(out.tile)) return false;
    const auto* header = reinterpret_cast<const dtMeshHeader*>(out.tile.data());
    if (header->polyCount != polygons) return false;
    out.polygonCount = polygons;
    out.settings = input.settings;
    return true;
}

// The stages lean on each other: counts are bounded, then the part sizes are summed against the
// tile, and only then are parts copied out and their indices checked. Copying before the size
// check could read past the tile.
bool NavMeshDiskCache::TileIsSound(const std::vector<unsigned char>& tile) {
    if (tile.size() < sizeof(dtMeshHeader) || tile.size() > kMaxFileBytes) return false;
    dtMeshHeader h;
    std::memcpy(&h, tile.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
    const int counts[] = {h.polyCount,       h.vertCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    for (int c : counts)
        if (c < 0 || c > static_cast<int>(kMaxCount)) return false;
    // The layout below has no part for off-mesh connections, so a tile with some is refused. One
    // detail mesh per polygon lets detailList[i] pair with polyList[i] further down.
    if (h.offMeshConCount != 0 || h.detailMeshCount != h.polyCount || h.polyCount == 0) return false;
    // The same layout as dtNavMesh::addTile reads, part after part.
    auto part = [](size_t each, int count) {
        return static_cast<size_t>(dtAlign4(static_cast<int>(each * count)));
    };
    const size_t header = part(sizeof(dtMeshHeader), 1);
    const size_t verts = part(sizeof(float) * 3, h.vertCount);
    const size_t polys = part(sizeof(dtPoly), h.polyCount);
    const size_t links = part(sizeof(dtLink), h.maxLinkCount);
    const size_t details = part(sizeof(dtPolyDetail), h.detailMeshCount);
    const size_t detailVerts = part(sizeof(float) * 3, h.detailVertCount);
    const size_t detailTris = part(4, h.detailTriCount);
    const size_t bv = part(sizeof(dtBVNode), h.bvNodeCount);
    if (header + verts + polys + links + details + detailVerts + detailTris + bv != tile.size()) return false;

    const unsigned char* base = tile.data();
    std::vector<dtPoly> polyList(static_cast<size_t>(h.polyCount));
    std::memcpy(polyList.data(), base + header + verts, sizeof(dtPoly) * polyList.size());
    for (const dtPoly& p : polyList) {
        if (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON) return false;
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h.vertCount) return false;
            // An edge with DT_EXT_LINK set borders another tile and holds no polygon number, so
            // the range check skips it. Otherwise, with 5 polygons, 5 means index 4 and 6 is
            // refused.
            const unsigned short n = p.neis[j];
            if (!(n & DT_EXT_LINK) && n > h.polyCount) return false;  // 1-based, 0 is no neighbour
        }
    }
    std::vector<dtPolyDetail> detailList(static_cast<size_t>(h.detailMeshCount));
    std::memcpy(detailList.data(), base + header + verts + polys + links,
                sizeof(dtPolyDetail) * detailList.size());
    const unsigned char* tris = base + header + verts + polys + links + details + detailVerts;
    for (size_t i = 0; i < detailList.size(); ++i) {
        const dtPolyDetail& d = detailList[i];
        if (static_cast<size_t>(d.vertBase) + d.vertCount > static_cast<size_t>(h.detailVertCount) ||
            static_cast<size_t>(d.triBase) + d.triCount > static_cast<size_t>(h.detailTriCount))
            return false;
        // A detail triangle's corners are the polygon's own vertices, then the sub-mesh's.
        const int corners = polyList[i].vertCount + d.vertCount;
        // A triangle takes 4 bytes: three corner indices, then edge flags, which are not an index
        // and go unchecked.
        for (int t = 0; t < d.triCount; ++t)
            for (int k = 0; k < 3; ++k)
                if (tris[(static_cast<size_t>(d.triBase) + t) * 4 + k] >= corners) return false;
    }
    std::vector<dtBVNode> nodes(static_cast<size_t>(h.bvNodeCount));
    std::memcpy(nodes.data(), tris + detailTris, sizeof(dtBVNode) * nodes.size());
    for (const dtBVNode& n : nodes) {
        // A leaf names a polygon; an inner node's escape skips ahead inside the tree.
        if (n.i >= 0 ? n.i >= h.polyCount : -n.i > h.bvNodeCount) return false;
    }
    return true;
}

NavMeshDiskCache::ReadResult NavMeshDiskCache::Read(const std::string& folder, const NavMeshBuildInput& input,
                                                    std::shared_ptr<const NavMeshData>& out) {
    const fs::path path = fs::path(folder) / FileName(input);
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) return ReadResult::Missing;
    if (size > kMaxFileBytes) return ReadResult::Damaged;
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    std::ifstream in(path, std::ios::binary);
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return ReadResult::Damaged;
    auto data = std::make_shared<NavMeshData>();
    if (!Decode(bytes, input, *data)) return ReadResult::Damaged;
    // Set only once Decode has succeeded; with the other results the caller's pointer keeps its
    // value.
    out = std::move(data);
    return ReadResult::Read;
}

bool NavMeshDiskCache::Write(const std::string& folder, const NavMeshBuildInput& input,
                             const NavMeshData& data) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path path = fs::path(folder) / FileName(input);
    // It lies in the same folder so that the rename stays within one file system, and the process
    // id keeps two running games from sharing it.
    const fs::path temp = path.string() + ".tmp" + std::to_string(::getpid());
    const std::vector<unsigned char> bytes = Encode(input, data);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out errors from buffered writes before the stream's state is tested.
        out.flush();
        if (!out) {
            Log::Warning("Nav mesh cache: cannot write {}", temp.string());
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        Log::Warning("Nav mesh cache: cannot put {} in place: {}", path.string(), ec.message());
        fs::remove(temp, ec);
        return false;
    }
    Trim(folder, path);
    return true;
}

}  // namespace vantorel
