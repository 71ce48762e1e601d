#include "engine/nav/nav_mesh_disk_cache.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/nav/nav_mesh_baker.h"

namespace vantorel {
namespace {

namespace fs = std::filesystem;

NavMeshBuildInput Arena(float wall = 2.0f) {
    NavMeshBuildInput in;
    in.groundTriangles = {{-8, 0, -8}, {-8, 0, 8}, {8, 0, 8}, {-8, 0, -8}, {8, 0, 8}, {8, 0, -8}};
    in.obstacles.push_back({{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 0.0f, wall});
    in.obstacles.push_back({{{3, 3}, {5, 3}, {5, 6}}, 0.0f, 3.0f});
    return in;
}

std::vector<unsigned char> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& p, const std::vector<unsigned char>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class NavDiskCache : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() / ("vantorel-navcache-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        NavMeshBaker::ClearCache();
        NavMeshBaker::SetDiskCacheFolder(folder_.string());
    }
    void TearDown() override {
        NavMeshBaker::SetDiskCacheFolder("");
        NavMeshBaker::ClearCache();
        fs::remove_all(folder_);
    }
    // A bake as a new run of the game makes it: nothing in memory, only what the folder holds.
    std::shared_ptr<const NavMeshData> NewRunBake(const NavMeshBuildInput& in) {
        NavMeshBaker::ClearCache();
        return NavMeshBaker::Bake(in);
    }
    fs::path file(const NavMeshBuildInput& in) const { return folder_ / NavMeshDiskCache::FileName(in); }
    fs::path folder_;
};

// A later run reads the very mesh the first one baked.
TEST_F(NavDiskCache, ALaterRunReadsTheBakeBack) {
    const NavMeshBuildInput in = Arena();
    const auto before = NavMeshBaker::diskStats();
    auto baked = NewRunBake(in);
    ASSERT_TRUE(baked);
    ASSERT_TRUE(fs::exists(file(in)));
    EXPECT_EQ(NavMeshBaker::diskStats().written, before.written + 1);
    auto read = NewRunBake(in);
    ASSERT_TRUE(read);
    EXPECT_EQ(NavMeshBaker::diskStats().read, before.read + 1);
    EXPECT_EQ(read->tile, baked->tile);
    EXPECT_EQ(read->polygonCount, baked->polygonCount);
    EXPECT_EQ(read->boundsMin, baked->boundsMin);
    EXPECT_EQ(read->boundsMax, baked->boundsMax);
    // Another geometry is another file, baked on its own.
    auto other = NewRunBake(Arena(3.0f));
    ASSERT_TRUE(other);
    EXPECT_NE(file(Arena(3.0f)), file(in));
    EXPECT_TRUE(fs::exists(file(Arena(3.0f))));
}

// However the file is damaged, the arena is baked again to the same mesh and the file rewritten;
// nothing of the damaged file is used.
TEST_F(NavDiskCache, ADamagedFileIsBakedAgainNeverTrusted) {
    const NavMeshBuildInput in = Arena();
    auto baked = NewRunBake(in);
    ASSERT_TRUE(baked);
    const std::vector<unsigned char> good = ReadAll(file(in));
    ASSERT_GT(good.size(), 200u);
    struct Damage {
        const char* what;
        std::function<std::vector<unsigned char>(std::vector<unsigned char>)> apply;
    };
    const Damage damages[] = {
        {"empty", [](auto) { return std::vector<unsigned char>(); }},
        {"cut short", [](auto b) { return std::vector<unsigned char>(b.begin(), b.begin() + b.size() / 2); }},
        {"a byte flipped in the tile",
         [](auto b) {
             b[b.size() - 100] ^= 0x40;
             return b;
         }},
        {"a byte flipped in the magic",
         [](auto b) {
             b[0] ^= 1;
             return b;
         }},
        {"longer than written",
         [](auto b) {
             b.insert(b.end(), 16, 0);
             return b;
         }},
        {"another arena's file under this name", [&](auto) {
             NavMeshBuildInput other = Arena(3.0f);
             auto data = NavMeshBaker::BakeUncached(other, nullptr);
             return NavMeshDiskCache::Encode(other, *data);
         }}};
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        WriteAll(file(in), d.apply(good));
        const auto before = NavMeshBaker::diskStats();
        auto again = NewRunBake(in);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->tile, baked->tile);
        EXPECT_EQ(NavMeshBaker::diskStats().damaged, before.damaged + 1);
        EXPECT_EQ(NavMeshBaker::diskStats().read, before.read);
        EXPECT_EQ(ReadAll(file(in)), good);  // written anew, sound
    }
}

// A file whose checksum was made to match what it holds is still refused when its tile would send
// the nav mesh out of its own memory: the counts must add up and every index stay inside.
TEST_F(NavDiskCache, ATileThatIndexesOutsideItselfIsRefused) {
    const NavMeshBuildInput in = Arena();
    auto baked = NavMeshBaker::BakeUncached(in, nullptr);
    ASSERT_TRUE(baked);
    EXPECT_TRUE(NavMeshDiskCache::TileIsSound(baked->tile));
    struct Edit {
        const char* what;
        size_t offset;  // from the start of the tile
        int value;
    };
    dtMeshHeader header;
    std::memcpy(&header, baked->tile.data(), sizeof header);
    const size_t firstPoly =
        static_cast<size_t>(dtAlign4(sizeof(dtMeshHeader)) + dtAlign4(12 * header.vertCount));
    // dtMeshHeader: magic, version, x, y, layer, userId, polyCount, vertCount, maxLinkCount, ...
    const Edit edits[] = {{"the version", 4, 99},
                          {"more polygons than the tile holds", 24, 100000},
                          {"fewer vertices than the polygons use", 28, 1},
                          {"a negative count", 32, -5},
                          // dtPoly: firstLink, then the corners' vertex indices
                          {"a polygon corner past the vertices", firstPoly + 4, 0x7fff7fff}};
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        NavMeshData bad = *baked;
        std::memcpy(bad.tile.data() + e.offset, &e.value, sizeof e.value);
        EXPECT_FALSE(NavMeshDiskCache::TileIsSound(bad.tile));
        NavMeshData out;
        EXPECT_FALSE(NavMeshDiskCache::Decode(NavMeshDiskCache::Encode(in, bad), in, out));
    }
}

TEST_F(NavDiskCache, TheFolderKeepsTheLatestFiles) {
    for (int i = 0; i < NavMeshDiskCache::kMaxFiles + 3; ++i) ASSERT_TRUE(NewRunBake(Arena(1.0f + 0.1f * i)));
    int files = 0;
    for (const auto& e : fs::directory_iterator(folder_)) files += e.path().extension() == ".navmesh";
    EXPECT_EQ(files, NavMeshDiskCache::kMaxFiles);
    EXPECT_TRUE(fs::exists(file(Arena(1.0f + 0.1f * (NavMeshDiskCache::kMaxFiles + 2)))));
}

}  // namespace
}  // namespace vantorel
