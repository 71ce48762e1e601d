#include "engine/ui/vector_canvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vantorel {
namespace {

// The same shape as a plain function: the canvas cannot tell it is a distance, so it evaluates
// every pixel. Drawing skips the blocks a true distance cannot reach; the pictures must match to
// the bit.
ShapeFn Plain(const ShapeFn& s) {
    return [s](Vector2 p) { return s(p); };
}

std::vector<Color> Pixels(const VectorCanvas& v) {
    std::vector<Color> out;
    for (int y = 0; y < v.height(); ++y)
        for (int x = 0; x < v.width(); ++x) out.push_back(v.Pixel(x, y));
    return out;
}

TEST(VectorCanvasTest, SkippingUnreachedBlocksDrawsTheSamePixels) {
    struct Case {
        std::string name;
        ShapeFn shape;
        float feather;
    };
    const ShapeFn circle = Shape::Circle({31, 22}, 6);
    const ShapeFn box = Shape::RoundRect({-5, 40}, {18, 61}, 7);  // partly off the canvas
    const ShapeFn tri = Shape::Polygon({{40, 5}, {66, 12}, {47, 30}});
    const Case cases[] = {
        {"circle", circle, 1},
        {"wide soft glow", Shape::Circle({35, 35}, 9), 44},
        {"ring", Shape::Ring({50, 50}, 11, 3), 1},
        {"rounded box off the edge", box, 2},
        {"polygon", tri, 1},
        {"capsule", Shape::Capsule({3, 3}, {64, 58}, 2.5f), 1.5f},
        {"union", Shape::Union(circle, tri), 1},
        {"cut", Shape::Subtract(box, Shape::Circle({10, 50}, 4)), 1},
        {"intersection", Shape::Intersect(Shape::Circle({45, 18}, 14), tri), 1},
        {"far outside", Shape::Circle({400, -300}, 5), 1},
        {"covering everything", Shape::Circle({33, 33}, 500), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.shape.isDistance());
        // An odd size, so the last blocks are partial; a colour already there, so compositing counts.
        VectorCanvas culled(67, 65), full(67, 65);
        for (VectorCanvas* v : {&culled, &full}) v->Fill(Shape::Circle({20, 20}, 15), Color(0, 0, 1, 0.5f));
        culled.Fill(c.shape, Color(1, 0.5f, 0, 0.8f), c.feather);
        full.Fill(Plain(c.shape), Color(1, 0.5f, 0, 0.8f), c.feather);
        culled.FillGradient(c.shape, Color(1, 0, 0, 1), Color(0, 1, 0, 0.5f), 0, 60, c.feather);
        full.FillGradient(Plain(c.shape), Color(1, 0, 0, 1), Color(0, 1, 0, 0.5f), 0, 60, c.feather);
        culled.Erase(Shape::Intersect(c.shape, Shape::Circle({30, 30}, 8)), c.feather);
        full.Erase(Plain(Shape::Intersect(c.shape, Shape::Circle({30, 30}, 8))), c.feather);
        EXPECT_EQ(Pixels(culled), Pixels(full));
    }
    // An estimate is never taken for a distance, nor is anything combined with one.
    EXPECT_FALSE(Shape::Ellipse({10, 10}, {8, 3}).isDistance());
    EXPECT_FALSE(Shape::Union(circle, Shape::Ellipse({10, 10}, {8, 3})).isDistance());
    EXPECT_FALSE(Plain(circle).isDistance());
}

// The steps are carried out late (at a pixel's read, at a texture's first use): a texture shows
// the canvas as it stood when made, whatever is drawn on the canvas afterwards or read meanwhile.
TEST(VectorCanvasTest, ATextureShowsTheCanvasAsItStoodWhenMade) {
    const ShapeFn a = Shape::Circle({12, 12}, 8), b = Shape::RoundRect({4, 10}, {30, 20}, 3);
    VectorCanvas v(33, 31), onlyA(33, 31), both(33, 31);
    v.Fill(a, Color(1, 0, 0, 0.7f));
    onlyA.Fill(a, Color(1, 0, 0, 0.7f));
    const std::shared_ptr<Texture> first = v.ToTexture();
    EXPECT_EQ(v.Pixel(12, 12), onlyA.Pixel(12, 12));  // read between steps
    v.FillGradient(b, Color(0, 0, 1, 1), Color(0, 1, 0, 0.4f), 10, 20, 2);
    v.Erase(Shape::Circle({6, 14}, 3));
    both.Fill(a, Color(1, 0, 0, 0.7f));
    both.FillGradient(b, Color(0, 0, 1, 1), Color(0, 1, 0, 0.4f), 10, 20, 2);
    both.Erase(Shape::Circle({6, 14}, 3));
    const std::shared_ptr<Texture> second = v.ToTexture();
    ASSERT_EQ(first->pixels().size(), 33u * 31u * 4u);
    EXPECT_EQ(first->pixels(), onlyA.ToTexture()->pixels());
    EXPECT_EQ(second->pixels(), both.ToTexture()->pixels());
    EXPECT_NE(first->pixels(), second->pixels());
    EXPECT_EQ(Pixels(v), Pixels(both));
}

}  // namespace
}  // namespace vantorel
