#include "engine/ui/text.h"

#include <map>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/font.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8.h"
#include "tests/engine/ui/ui_fixture.h"

namespace vantorel {
namespace {

std::shared_ptr<Font> UIFont() {
    auto f = Font::Default();
    if (!f) ADD_FAILURE() << "the DejaVu font is missing (fonts-dejavu-core)";
    return f;
}

TEST(TextLayoutTest, VietnameseAndBulletGlyphsExist) {
    auto f = UIFont();
    ASSERT_TRUE(f);
    for (uint32_t cp : Utf8::Decode("Tiếng Việt: Chúc mừng bạn đã thắng! •ẦỞƯ"))
        EXPECT_TRUE(f->HasGlyph(cp) || cp == ' ') << std::hex << cp;
    GlyphAtlas& atlas = f->Atlas(32);
    const GlyphInfo& g = atlas.Get(0x1EBF);  // ế: the mark sits above the x-height
    EXPECT_GT(g.height, 0);
    EXPECT_GT(g.offsetY + g.height, f->ascent(32) * 0.7f);
}

// The atlas starts small and doubles as glyphs come: every glyph keeps its place and its
// coverage, and its corners map to the same texels at every height, also when a window lets
// the texture's pixels go after uploading them (every fifth glyph here).
TEST(TextLayoutTest, AGrowingAtlasKeepsEveryGlyphWhereItWas) {
    auto f = UIFont();
    ASSERT_TRUE(f);
    GlyphAtlas& atlas = f->Atlas(71);  // a size no other test draws at
    struct Seen {
        GlyphInfo info;
        std::vector<uint8_t> alpha;
    };
    auto coverage = [&](const GlyphInfo& g) {
        std::vector<uint8_t> out;
        const Texture& t = *atlas.texture();
        for (int y = g.atlasY; y < g.atlasY + g.height; ++y)
            for (int x = g.atlasX; x < g.atlasX + g.width; ++x)
                out.push_back(t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4 + 3]);
        return out;
    };
    std::map<uint32_t, Seen> seen;
    const int first = atlas.texture()->height();
    for (uint32_t cp = 'A'; cp <= 'z'; ++cp) {
        const GlyphInfo& g = atlas.Get(cp);
        seen[cp] = {g, coverage(g)};
        if (cp % 5 == 0) std::vector<uint8_t>().swap(atlas.texture()->pixels());
    }
    const int height = atlas.texture()->height();
    EXPECT_GE(height, first * 4);
    EXPECT_EQ(atlas.generation(), 1u);
    for (const auto& [cp, s] : seen) {
        SCOPED_TRACE(static_cast<char>(cp));
        const GlyphInfo& now = atlas.Get(cp);
        EXPECT_EQ(now.atlasX, s.info.atlasX);
        EXPECT_EQ(now.atlasY, s.info.atlasY);
        EXPECT_EQ(coverage(now), s.alpha);
        EXPECT_EQ(atlas.UV(now.atlasX, now.atlasY + now.height).y * height,
                  static_cast<float>(now.atlasY + now.height));
    }
}

TEST(TextLayoutTest, WrapsAtSpacesAndBreaksLongWords) {
    auto f = UIFont();
    ASSERT_TRUE(f);
    TextSettings s;
    s.fontSize = 40;
    float word = TextLayout::Measure("mừng", f.get(), 40).x;
    float space = f->Advance(' ', 40);
    // Room for two words per line.
    Vector2 box(word * 2 + space + 1, 400);
    TextLayout l = TextLayout::Build("mừng mừng mừng", f.get(), s, box);
    ASSERT_EQ(l.lineWidths.size(), 2u);
    EXPECT_NEAR(l.lineWidths[0], word * 2 + space, 0.01f);
    EXPECT_NEAR(l.lineWidths[1], word, 0.01f);
    EXPECT_NEAR(l.height, f->lineHeight(40) * 2, 0.01f);
    // A word wider than the box is cut between letters; newlines always break.
    TextLayout cut = TextLayout::Build("mừngmừngmừng\nx", f.get(), s, Vector2(word * 1.5f, 400));
    EXPECT_EQ(cut.lineWidths.size(), 4u);
    for (float w : cut.lineWidths) EXPECT_LE(w, word * 1.5f + 0.01f);
    EXPECT_EQ(cut.glyphs.size(), 13u);
}

TEST(TextLayoutTest, AlignmentPlacesTheBlock) {
    auto f = UIFont();
    ASSERT_TRUE(f);
    Vector2 box(600, 200);
    float w = TextLayout::Measure("Zone 2", f.get(), 40).x;
    struct Case {
        TextAnchor a;
        float x;    // first glyph's pen
        float top;  // baseline + ascent
    };
    float textH = f->ascent(40) - f->descent(40);
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 200},
        {TextAnchor::MiddleCenter, (600 - w) / 2, (200 + textH) / 2},
        {TextAnchor::LowerRight, 600 - w, textH},
    };
    for (const Case& c : cases) {
        TextSettings s;
        s.alignment = c.a;
        TextLayout l = TextLayout::Build("Zone 2", f.get(), s, box);
        ASSERT_FALSE(l.glyphs.empty());
        EXPECT_NEAR(l.glyphs[0].x, c.x, 0.01f);
        EXPECT_NEAR(l.glyphs[0].y + l.ascent, c.top, 0.01f);
    }
}

TEST(TextLayoutTest, BestFitShrinksToFit) {
    auto f = UIFont();
    ASSERT_TRUE(f);
    TextSettings s;
    s.wrap = false;
    s.bestFit = true;
    s.bestFitMinSize = 10;
    s.bestFitMaxSize = 60;
    std::string text = "Congratulation, you have just unlocked Zone 2!";
    TextLayout l = TextLayout::Build(text, f.get(), s, Vector2(500, 100));
    EXPECT_LT(l.fontSize, 60);
    EXPECT_LE(l.width, 500.01f);
    EXPECT_GT(TextLayout::Measure(text, f.get(), l.fontSize + 1).x, 500);
}

TEST(TextLayoutTest, MissingFontLogsAndDrawsNothing) {
    LogCapture log;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(log.Contains("/nonexistent/font.ttf"));
    EXPECT_TRUE(TextLayout::Build("abc", nullptr, TextSettings{}, Vector2(100)).glyphs.empty());
}

TEST(Utf8Test, BadBytesBecomeReplacementsAndEditsKeepWholeLetters) {
    EXPECT_EQ(Utf8::Decode("a\xFF"
                           "b"),
              (std::vector<uint32_t>{'a', Utf8::kReplacement, 'b'}));
    EXPECT_EQ(Utf8::Decode("\xE1\xBA"), (std::vector<uint32_t>{Utf8::kReplacement, Utf8::kReplacement}));
    EXPECT_EQ(Utf8::Decode("\xC0\x80"), (std::vector<uint32_t>{Utf8::kReplacement}));  // overlong
    EXPECT_EQ(Utf8::DropLast("Việt"), "Việ");
    EXPECT_EQ(Utf8::DropLast("ệ"), "");
    EXPECT_EQ(Utf8::Prefix("Chúc mừng", 3), "Chú");
    EXPECT_EQ(Utf8::Length("•ế"), 2u);
}

using TextDraw = UIFixture;

// Text drawn on a half-size screen rasterises at the on-screen size and keeps its layout.
TEST_F(TextDraw, GlyphQuadsFollowTheScreenScale) {
    Screen::SetSize(540, 960);
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = Box(canvas->transform(), {0, 0}, {800, 100});
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = "Chúc mừng •";
    t->fontSize = 40;
    t->useShadow = true;
    const UIDrawList& list = UISystem::Get().BuildDrawList(540, 960);
    ASSERT_EQ(list.drawn.size(), 1u);
    // Nine visible glyphs (spaces have none), each as a shadow and a face quad, from the atlas
    // of the on-screen size (40 units at half scale: 20 pixels).
    EXPECT_EQ(list.indices.size(), 9u * 2 * 6);
    EXPECT_GT(t->resolvedFont()->Atlas(20).glyphCount(), 0u);
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture, t->resolvedFont()->Atlas(20).texture());
}

// A label under a scale tween is drawn at a new size every frame; the atlases it needs stay few.
TEST_F(TextDraw, ScalingALabelMakesFewAtlases) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = Box(canvas->transform(), {0, 0}, {400, 200});
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = "3";
    t->fontSize = 33;  // a size no other test draws at
    size_t before = t->resolvedFont()->atlasCount();
    for (int i = 0; i <= 60; ++i) {
        float s = 1.0f + 2.0f * static_cast<float>(i) / 60.0f;
        rt->transform()->SetLocalScale(Vector3(s, s, 1));
        UISystem::Get().BuildDrawList(1080, 1920);
    }
    EXPECT_LE(t->resolvedFont()->atlasCount() - before, 11u);
}

}  // namespace
}  // namespace vantorel
