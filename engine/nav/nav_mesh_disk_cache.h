#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vantorel {

struct NavMeshBuildInput;
struct NavMeshData;

// Baked navigation meshes kept in a folder between runs, one file per arena geometry: the name
// is the hash of the bake input, and the file holds the whole input again, the baked tile and a
// checksum. A file is used only when all of it reads back right: the format and build it was
// written by, the checksum, the very same input and a tile whose every count and index stays
// inside the tile. Anything else is damaged, and the caller bakes again (and writes it anew).
// Files are written to a temporary name and renamed, so a crash never leaves half a file.
class NavMeshDiskCache {
  public:
    // Files kept in the folder; the least recently written go first.
    static constexpr int kMaxFiles = 16;
    // A bigger file is not read (no arena's mesh comes near it).
    static constexpr size_t kMaxFileBytes = 64u << 20;

    enum class ReadResult { Missing, Damaged, Read };
    // The mesh stored for `input`, when the folder has a sound file for it.
    static ReadResult Read(const std::string& folder, const NavMeshBuildInput& input,
                           std::shared_ptr<const NavMeshData>& out);
    // Stores a bake; false (logged) when the folder or the file cannot be written.
    static bool Write(const std::string& folder, const NavMeshBuildInput& input, const NavMeshData& data);
    static std::string FileName(const NavMeshBuildInput& input);

    // The file's bytes, and reading them back (for the cache and its tests).
    static std::vector<unsigned char> Encode(const NavMeshBuildInput& input, const NavMeshData& data);
    static bool Decode(const std::vector<unsigned char>& bytes, const NavMeshBuildInput& input,
                       NavMeshData& out);
    // Whether a Detour tile's header counts add up to its size and its polygons, detail meshes
    // and bounding-volume nodes index only inside it.
    static bool TileIsSound(const std::vector<unsigned char>& tile);
};

}  // namespace vantorel
