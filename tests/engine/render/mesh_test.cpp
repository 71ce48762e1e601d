#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <nlohmann/json.hpp>
#include <tuple>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/texture.h"

using namespace vantorel;

namespace {

// Every triangle of a closed convex solid must face away from its centre (fronts wind clockwise
// seen from outside, so the face normal cross(b - a, c - a) points out).
TEST(PrimitiveMesh, SolidsFaceOutward) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
    };
    const Case cases[] = {{"box", PrimitiveMesh::Box({1, 2, 3})},
                          {"cylinder", PrimitiveMesh::Cylinder(0.5f, 2)},
                          {"sphere", PrimitiveMesh::Sphere(1)},
                          {"capsule", PrimitiveMesh::Capsule(0.5f, 2)},
                          {"cone", PrimitiveMesh::Cone(0.5f, 1)},
                          {"extrude", PrimitiveMesh::Extrude({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& m = *c.mesh;
        ASSERT_GT(m.indices.size(), 0u);
        // The bounds centre serves as the inside point. The test below needs it to lie strictly
        // inside, which holds for these convex shapes but would not for a concave outline.
        Vector3 center = m.bounds().center;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            Vector3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                    d = m.vertices[m.indices[i + 2]].position;
            Vector3 face = glm::cross(b - a, d - a);
            // The comparison is strict, so a zero-area triangle fails too: its cross product is
            // zero and so is the dot product.
            ASSERT_GT(glm::dot(face, (a + b + d) / 3.0f - center), 0.0f) << "triangle " << i / 3;
        }
    }
}

TEST(PrimitiveMesh, ConcaveOutlineCapsCoverExactlyItsArea) {
    // An L shape: area 3 of unit squares; either winding is accepted.
    std::vector<Vector2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // Reversing the points flips the winding, and both passes must give the same area and depth.
    for (bool reversed : {false, true}) {
        auto pts = l;
        if (reversed) std::reverse(pts.begin(), pts.end());
        auto m = PrimitiveMesh::Extrude(pts, 0.5f);
        float capArea = 0;
        for (size_t i = 0; i < m->indices.size(); i += 3) {
            const Vertex& a = m->vertices[m->indices[i]];
            // The first corner's normal stands for the whole triangle. Side walls have z near 0
            // and the back cap has -1, so 0.5 separates them from the front cap.
            if (a.normal.z < 0.5f) continue;  // the +Z cap only
            Vector3 b = m->vertices[m->indices[i + 1]].position, c = m->vertices[m->indices[i + 2]].position;
            capArea += glm::length(glm::cross(b - a.position, c - a.position)) * 0.5f;
        }
        // The L is a 2 x 1 strip plus a 1 x 1 square, so 3. A gap lowers the sum, while
        // overlapping triangles or a filled notch raise it; filling the notch completely would
        // give 4.
        EXPECT_NEAR(capArea, 3.0f, 1e-4f);
        EXPECT_NEAR(m->bounds().size().z, 0.5f, 1e-5f);
    }
}

// GoogleTest builds a new fixture for each test, so models loaded in one are not found in another.
// The members are constructed before SetUp runs, so the engine already exists when headless mode
// is set.
class ModelLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override { Application::SetHeadless(true); }
    Engine engine;
    ModelLibrary lib;
};

// A two-bone rig with one part per bone. R_Hand's position is relative to Hips. The box names no
// material and lands in slot 0, while the sphere picks slot 1, so each part gets its own submesh.
const char* kArm = R"({
  "materials": [{"name": "Skin", "color": [1, 0.8, 0.6]}, {"name": "Glass", "color": [1, 1, 1, 0.4], "mode": "fade"}],
  "bones": [{"name": "Hips", "position": [0, 1, 0]}, {"name": "R_Hand", "parent": "Hips", "position": [0.5, 0, 0]}],
  "parts": [{"primitive": "box", "size": [0.2, 0.2, 0.2], "bone": "Hips"},
            {"primitive": "sphere", "size": [0.1, 0.1, 0.1], "position": [0, -0.05, 0], "bone": "R_Hand", "material": 1}]
})";

TEST_F(ModelLibraryTest, RiggedModelsBecomeBonesAndASkinnedMeshThatFollowsThem) {
    std::string err;
    ASSERT_TRUE(lib.Load("arm", nlohmann::json::parse(kArm), "arm.json", &err)) << err;
    const Model* m = lib.Find("arm");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->mesh()->subMeshCount(), 2);
    EXPECT_EQ(m->materials[1]->renderQueue(), 3000);
    GameObject* g = lib.Instantiate("arm");
    Transform* hand = g->transform()->Find("Hips/R_Hand");
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->position(), Vector3(0.5f, 1, 0));
    auto* skin = g->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_TRUE(skin);
    Bounds before = skin->bounds();
    EXPECT_NEAR(before.center.x, 0.5f * 0.5f, 0.06f);
    // Moving a bone carries its vertices: the box around the mesh follows the hand.
    hand->SetLocalPosition({0.5f, 3, 0});
    EXPECT_GT(skin->bounds().max().y, 3.9f);
}

// Round parts get a cheaper mesh for far views: the same slots (so materials and tints apply to
// both) and the same rig, fewer triangles; the camera's share of view height picks it.
TEST_F(ModelLibraryTest, RoundModelsCarryALowDetailMeshChosenByViewShare) {
    std::string err;
    ASSERT_TRUE(lib.Load("arm", nlohmann::json::parse(kArm), "arm.json", &err)) << err;
    const char* kBox = R"({"materials": [{}], "parts": [{"primitive": "box"}]})";
    ASSERT_TRUE(lib.Load("crate", nlohmann::json::parse(kBox), "crate.json", &err)) << err;
    EXPECT_EQ(lib.Find("crate")->mesh()->lowDetail, nullptr);  // boxes do not simplify

    const Mesh& full = *lib.Find("arm")->mesh();
    ASSERT_TRUE(full.lowDetail);
    const Mesh& low = *full.lowDetail;
    ASSERT_EQ(low.subMeshCount(), full.subMeshCount());
    EXPECT_EQ(low.subMeshes[0].indexCount, full.subMeshes[0].indexCount);  // the box slot
    EXPECT_LT(low.subMeshes[1].indexCount * 2, full.subMeshes[1].indexCount);
    EXPECT_EQ(low.bindposes, full.bindposes);
    EXPECT_EQ(low.boneBounds.size(), full.boneBounds.size());

    GameObject* cg = CreateGameObject("Camera");
    auto* cam = cg->AddComponent<Camera>();
    cam->fieldOfView = 60.0f;
    Bounds box({0, 0, 0}, {0.5f, 1.0f, 0.5f});
    struct Case {
        float distance;
        bool low;
    };
    // 1 m tall at 60 degrees: the view is 1.155 m high per metre away; 15 % is reached at 5.8 m.
    for (Case c : {Case{2.0f, false}, Case{5.5f, false}, Case{6.2f, true}, Case{40.0f, true}}) {
        cg->transform()->SetPosition({0, 0, -c.distance});
        float share = cam->ViewHeightShare(box);
        EXPECT_NEAR(share, 1.0f / (c.distance * 1.1547f), 1e-3f) << c.distance;
        EXPECT_EQ(full.DetailFor(share) == &low, c.low) << c.distance;
    }
    cam->orthographic = true;
    cam->orthographicSize = 5.0f;
    EXPECT_NEAR(cam->ViewHeightShare(box), 0.1f, 1e-5f);
}

// A model's mesh is built when first asked for, once, and marked draw-only whether the mark
// came before or after; libraries that share it build it once, whichever asks first.
TEST_F(ModelLibraryTest, MeshesAreBuiltOnFirstUseOnly) {
    std::string err;
    ASSERT_TRUE(lib.Load("arm", nlohmann::json::parse(kArm), "arm.json", &err)) << err;
    ASSERT_TRUE(lib.Load("ball",
                         nlohmann::json::parse(R"({"materials": [{}], "parts": [{"primitive": "sphere"}]})"),
                         "ball.json", &err))
        << err;
    const Model* arm = lib.Find("arm");
    EXPECT_FALSE(arm->meshBuilt());
    lib.MarkDrawOnly("arm");
    GameObject* g = lib.Instantiate("arm");
    ASSERT_TRUE(arm->meshBuilt());
    EXPECT_EQ(g->GetComponentInChildren<SkinnedMeshRenderer>()->sharedMesh(), arm->mesh());
    EXPECT_EQ(lib.Instantiate("arm")->GetComponentInChildren<SkinnedMeshRenderer>()->sharedMesh(),
              arm->mesh());
    EXPECT_TRUE(arm->mesh()->drawOnly);
    EXPECT_TRUE(arm->mesh()->lowDetail->drawOnly);

    const Model* ball = lib.Find("ball");
    const std::shared_ptr<Mesh> built = ball->mesh();
    lib.MarkDrawOnly("ball");
    EXPECT_EQ(ball->mesh(), built);
    EXPECT_TRUE(built->drawOnly && built->lowDetail->drawOnly);

    ModelLibrary other;
    ASSERT_TRUE(other.Load("arm", nlohmann::json::parse(kArm), "arm.json", &err)) << err;
    ModelLibrary mine;
    ASSERT_TRUE(mine.Load("arm", nlohmann::json::parse(kArm), "arm.json", &err)) << err;
    // Measured for its bounds, a mesh is not kept: those are the bounds it has when built.
    const Bounds bounds = other.Find("arm")->bounds();
    EXPECT_FALSE(other.Find("arm")->meshBuilt());
    EXPECT_EQ(mine.ShareMeshesWith(other), std::vector<std::string>{"arm"});
    EXPECT_FALSE(other.Find("arm")->meshBuilt());
    const std::shared_ptr<Mesh> shared = mine.Find("arm")->mesh();
    EXPECT_TRUE(other.Find("arm")->meshBuilt());
    EXPECT_EQ(other.Find("arm")->mesh(), shared);
    EXPECT_EQ(shared->bounds().center, bounds.center);
    EXPECT_EQ(shared->bounds().extents, bounds.extents);
}

TEST_F(ModelLibraryTest, BadContentNamesTheFileTheEntryAndTheField) {
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"materials": [{}], "parts": [{"primitive": "pyramid"}]})",
         "bad.json: part 0: field 'primitive'"},
        {R"({"materials": [{}], "parts": [{"primitive": "box", "size": [1, 0, 1]}]})",
         "part 0: field 'size'"},
        {R"({"materials": [{}], "parts": [{"primitive": "box"}, {"primitive": "box", "material": 3}]})",
         "part 1: field 'material'"},
        {R"({"materials": [{}], "bones": [{"name": "Hips"}], "parts": [{"primitive": "box", "bone": "Head"}]})",
         "part 0: field 'bone'"},
        {R"({"materials": [{"color": [2, 0, 0]}], "parts": [{"primitive": "box"}]})",
         "material 0: field 'color'"},
        {R"({"materials": [{}], "bones": [{"name": "A", "parent": "B"}], "parts": [{"primitive": "box"}]})",
         "bone 0: field 'parent'"},
        {R"({"materials": [{}]})", "model: field 'parts'"},
        {R"({"materials": [{}], "parts": [{"primitive": "extrude", "outline": [[0, 0], [1]]}]})",
         "part 0: field 'outline'"},
        // Past float range a number made the mesh infinite (found by the model fuzzer).
        {R"({"materials": [{}], "parts": [{"primitive": "sphere", "position": [0, 6.6e52, 0]}]})",
         "part 0: field 'position': every number must be between -100000 and 100000"},
        {R"({"materials": [{}], "parts": [{"primitive": "extrude", "outline": [[0, 0], [1, 0], [0, 1e39]]}]})",
         "part 0: field 'outline'"},
        // Meshes are built on first use, long after loading: every fault must show at loading.
        {R"({"materials": [{}], "parts": [{"primitive": "box"}, {"primitive": "torus", "size": [1, 1, 1]}]})",
         "part 1: field 'size': a torus must be wider"},
        {R"({"materials": [{}], "parts": [{"primitive": "sphere", "segments": 2}]})",
         "part 0: field 'segments'"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_FALSE(lib.Load("bad", nlohmann::json::parse(c.json), "bad.json", &err)) << c.json;
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
        EXPECT_EQ(lib.Find("bad"), nullptr);  // nothing half-read is kept
    }
}

// Two libraries that load the same model keep one mesh between them; a model whose mesh differs
// in anything (a part's size, a low-detail stand-in, its rig) keeps its own.
TEST_F(ModelLibraryTest, LibrariesShareOnlyMeshesOfTheSameContent) {
    const char* kBox = R"({"materials": [{}], "parts": [{"primitive": "box"}]})";
    const char* kBigBox = R"({"materials": [{}], "parts": [{"primitive": "box", "size": [1, 1, 1.001]}]})";
    const char* kBall = R"({"materials": [{}], "parts": [{"primitive": "sphere"}]})";
    const char* kBallOnBone =
        R"({"materials": [{}], "bones": [{"name": "B"}], "parts": [{"primitive": "sphere", "bone": "B"}]})";
    ModelLibrary other;
    std::string err;
    for (auto [name, mine, theirs] : {std::tuple{"same_box", kBox, kBox},
                                      {"same_ball", kBall, kBall},
                                      {"grown_box", kBox, kBigBox},
                                      {"ball_to_box", kBall, kBox},
                                      {"rigged_ball", kBall, kBallOnBone}}) {
        ASSERT_TRUE(lib.Load(name, nlohmann::json::parse(mine), name, &err)) << err;
        ASSERT_TRUE(other.Load(name, nlohmann::json::parse(theirs), name, &err)) << err;
    }
    ASSERT_TRUE(lib.Load("only_mine", nlohmann::json::parse(kBox), "only_mine", &err)) << err;
    const std::shared_ptr<Mesh> ownBall = lib.Find("same_ball")->mesh();
    const std::shared_ptr<Material> ownMaterial = lib.Find("same_ball")->materials[0];

    EXPECT_EQ(lib.ShareMeshesWith(other), (std::vector<std::string>{"same_ball", "same_box"}));
    for (const char* name : {"same_box", "same_ball"})
        EXPECT_EQ(lib.Find(name)->mesh(), other.Find(name)->mesh()) << name;
    for (const char* name : {"grown_box", "ball_to_box", "rigged_ball"})
        EXPECT_NE(lib.Find(name)->mesh(), other.Find(name)->mesh()) << name;
    // The shared mesh is the very content it replaced; the materials stay each library's own.
    EXPECT_TRUE(lib.Find("same_ball")->mesh()->SameContentAs(*ownBall));
    EXPECT_EQ(lib.Find("same_ball")->materials[0], ownMaterial);
    EXPECT_NE(lib.Find("same_ball")->materials[0], other.Find("same_ball")->materials[0]);
}

TEST_F(ModelLibraryTest, TheShippedModelsLoad) {
    std::vector<std::string> errors;
    // On failure the first collected error is printed; the empty check keeps errors[0] from being
    // read when there is none.
    EXPECT_TRUE(lib.LoadDirectory(std::string(VANTOREL_ASSETS_DIR) + "/models", &errors))
        << (errors.empty() ? "" : errors[0]);
    const Model* fighter = lib.Find("fighter");
    ASSERT_TRUE(fighter);
    EXPECT_EQ(fighter->bones.size(), 19u);
}

TEST(TextureTest, PngKeepsTheTopRowOnTop) {
    // Rows are stored bottom first: the red row is the bottom of the picture.
    auto t = Texture::FromPixels(2, 2, {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255});
    std::vector<uint8_t> png = t->EncodeToPNG();
    ASSERT_FALSE(png.empty());
    int w, h, n;
    // This flag is global state in stb_image. With it off, the first decoded row is the top row of
    // the file.
    stbi_set_flip_vertically_on_load(0);
    // The 4 forces RGBA output whatever the file holds, so a 2-pixel row is 8 bytes and the second
    // row starts at px[8].
    unsigned char* px = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
    ASSERT_TRUE(px);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(px[2], 255);  // first row in the file is blue
    EXPECT_EQ(px[8 + 0], 255);
    stbi_image_free(px);
}

}  // namespace
