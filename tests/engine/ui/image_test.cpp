/*
 * Checks the triangles that an image generates, by calling Populate on a shared mesh and measuring
 * bounds, area or index count. Filled and sliced images are covered this way, while the
 * render-texture case goes through the UI system's draw list instead. The sprite factory and the
 * vector canvas are checked by reading pixels back, without the fixture.
 */
#include "engine/ui/image.h"

#include "engine/ui/sprite_factory.h"
#include "engine/ui/vector_canvas.h"
#include "tests/engine/ui/ui_fixture.h"

namespace vantorel {
namespace {

class ImageMesh : public UIFixture {
  protected:
    Image* Make(Vector2 size) {
        Canvas* canvas = MakeCanvas();
        return ImageBox(canvas->transform(), {0, 0}, size);
    }
    // Starts from inverted extremes so that the first vertex replaces both. The result means
    // nothing for a mesh without vertices.
    static Rect Bounds(const UIMesh& m) {
        Vector2 lo(1e9f), hi(-1e9f);
        for (auto& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        return Rect::MinMax(lo, hi);
    }
    // Sums absolute triangle areas, so winding does not matter but overlapping triangles count
    // twice. Together with the bounds this catches both gaps and double cover.
    static float Area(const UIMesh& m) {
        float a = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            Vector2 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
                    r = m.vertices[m.indices[i + 2]].position;
            a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
        }
        return a;
    }
    // Reused across Populate calls. The exact counts and areas hold only because each call
    // replaces the old contents instead of adding to them.
    UIMesh mesh;
};

TEST_F(ImageMesh, FilledShowsTheFilledPart) {
    Image* img = Make({200, 100});
    img->type = Image::Type::Filled;
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Rect bounds;
        float area;
    };
    // The image is centred on the origin and spans -100..100 by -50..50, an area of 20000, so an
    // amount of 0.25 must cover 5000. Rects are x, y, width, height. The last case sweeps half a
    // turn clockwise from the bottom, which is the left half.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, {-100, -50, 50, 100}, 5000},
        {Image::FillMethod::Horizontal, 1, 0.25f, {50, -50, 50, 100}, 5000},
        {Image::FillMethod::Vertical, 0, 0.5f, {-100, -50, 200, 50}, 10000},
        // A quarter sweep clockwise from the top covers the upper-right quarter.
        {Image::FillMethod::Radial360, 2, 0.25f, {0, 0, 100, 50}, 5000},
        {Image::FillMethod::Radial360, 0, 0.5f, {-100, -50, 100, 100}, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        img->Populate(mesh, {});
        Rect b = Bounds(mesh);
        EXPECT_NEAR(b.x, c.bounds.x, 0.01f);
        EXPECT_NEAR(b.y, c.bounds.y, 0.01f);
        EXPECT_NEAR(b.width, c.bounds.width, 0.01f);
        EXPECT_NEAR(b.height, c.bounds.height, 0.01f);
        EXPECT_NEAR(Area(mesh), c.area, 0.5f);
    }
    img->fillAmount = 0;
    img->Populate(mesh, {});
    // The mesh still held the last case's triangles, so an amount of zero has to clear it, not
    // just return early.
    EXPECT_TRUE(mesh.indices.empty());
}

TEST_F(ImageMesh, SlicedKeepsBordersAndShrinksThemWhenTight) {
    Image* img = Make({300, 100});
    img->sprite = SpriteFactory::RoundedBox(20);  // 44 px square, borders 21
    img->type = Image::Type::Sliced;
    img->Populate(mesh, {});
    EXPECT_EQ(mesh.indices.size(), 9u * 6);
    // Vertices 0 and 2 are opposite corners of the first quad, so their x distance is the left
    // border.
    EXPECT_NEAR(mesh.vertices[2].position.x - mesh.vertices[0].position.x, 21, 0.01f);  // corner quad
    img->fillCenter = false;
    img->Populate(mesh, {});
    EXPECT_EQ(mesh.indices.size(), 8u * 6);
    // 30 wide: the two 21-unit side borders shrink to 15 each and the middle column vanishes.
    img->rectTransform()->SetSizeDelta({30, 100});
    img->fillCenter = true;
    img->Populate(mesh, {});
    // Two columns by three rows remain. The height of 100 still exceeds the two 21-unit borders,
    // so the middle row survives.
    EXPECT_EQ(mesh.indices.size(), 6u * 6);
    EXPECT_NEAR(Bounds(mesh).width, 30, 0.01f);
}

// A camera render is a texture that adopted a GL texture and has no CPU pixels; a sprite over
// it draws like any other.
TEST_F(ImageMesh, SpriteOverARenderTextureDraws) {
    Image* img = Make({256, 256});
    auto tex = std::make_shared<Texture>();
    tex->AdoptGLTexture(0, 512, 512);
    img->sprite = Sprite::Create(tex);
    const UIDrawList& list = UISystem::Get().BuildDrawList(1080, 1920);
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture, tex);
    // Vertex 2 is the quad's far corner; a UV of 1, 1 there means the sprite spans the whole
    // texture.
    EXPECT_EQ(list.vertices[2].uv, Vector2(1, 1));
}

TEST(SpriteFactoryTest, ShapesAndNames) {
    auto box = SpriteFactory::RoundedBox(16);
    ASSERT_TRUE(box);
    // The side is two borders of radius + 1 plus a 2-pixel middle: 17 + 17 + 2 = 36.
    EXPECT_EQ(box->texture->width(), 36);
    EXPECT_EQ(box->border, Vector4(17));
    EXPECT_EQ(SpriteFactory::Named("rounded/16"), box);  // made once, shared
    EXPECT_TRUE(SpriteFactory::Named("icon/coin"));
    EXPECT_EQ(SpriteFactory::Named("icon/nothing"), nullptr);
    EXPECT_EQ(SpriteFactory::Named("rounded/-3"), nullptr);
    // The corner is clear, the middle solid, the edge anti-aliased.
    auto& px = box->texture->pixels();
    // Pixels are tightly packed RGBA rows; the 36 must match the texture width checked above.
    auto alpha = [&](int x, int y) { return px[(y * 36 + x) * 4 + 3]; };
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(18, 18), 255);
    VectorCanvas v(20, 20);
    v.Fill(Shape::Circle({10, 10}, 5.0f), Color(1, 0, 0, 1));
    EXPECT_NEAR(v.Pixel(10, 10).r, 1.0f, 1e-5f);
    // The circle's right edge lies near x = 15, between these two pixels. However the edge is
    // softened, their coverage should add up to about one full pixel.
    EXPECT_NEAR(v.Pixel(14, 9).a + v.Pixel(15, 9).a, 1.0f, 0.35f);
    EXPECT_EQ(v.Pixel(0, 0).a, 0.0f);
}

}  // namespace
}  // namespace vantorel
