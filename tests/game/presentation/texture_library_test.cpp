/*
 * Checks how a TextureLibrary turns JSON layer descriptions into pixels, and how it refuses faulty
 * ones. A table of bad texts drives one parameterised test, which runs each against a library that
 * already holds a good entry. The painting test then reads single pixels and sums colour
 * differences through two small helpers, to compare the result with the layer settings, the tile's
 * edges with its middle, and one library's output with another's.
 */
#include "game/presentation/texture_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/texture.h"

namespace vantorel {
namespace {

using ::testing::HasSubstr;

// One row of the faulty-input table. The message needs to be only a part of the reported error, so
// a row can pin down the full path to the field or just a telling word.
struct BadCase {
    const char* name;
    const char* text;
    const char* message;
};

const BadCase kBad[] = {
    {"NotJson", "{", "t.json"},
    {"UnknownTopKey", R"({"textures": {}, "extra": 1})", "extra"},
    {"UnknownLayerKind", R"({"textures": {"a": {"layers": [{"kind": "Swirl"}]}}})",
     "t.json: textures \"a\": layers[0]: field \"kind\": \"Swirl\" is not a layer kind"},
    {"BadColour", R"({"textures": {"a": {"base": "red"}}})", "textures \"a\": field \"base\""},
    {"SizeOutOfRange", R"({"textures": {"a": {"size": 4}}})", "field \"size\": expected 8 to 512"},
    {"BadAxis", R"({"textures": {"a": {"layers": [{"kind": "Band", "axis": "w"}]}}})", "field \"axis\""},
    {"ZeroCount", R"({"textures": {"a": {"layers": [{"kind": "Stripes", "count": 0}]}}})", "field \"count\""},
    {"TypoInLayer", R"({"textures": {"a": {"layers": [{"kind": "Dots", "colour": "#FFFFFF"}]}}})", "colour"},
};

class TextureLibraryBadTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(TextureLibraryBadTest, AFaultyFileAddsNothingAndNamesWhere) {
    TextureLibrary lib;
    // Loaded first so that the final check on ids proves two things: the failed load added
    // nothing, and it did not disturb what an earlier load had put there.
    ASSERT_TRUE(lib.LoadText("ok.json", R"({"textures": {"kept": {"base": "#102030"}}})"));
    std::string error;
    const std::string text = std::string(GetParam().text);
    // A good entry before the bad one is not kept either.
    EXPECT_FALSE(lib.LoadText("t.json", text, &error));
    EXPECT_THAT(error, HasSubstr(GetParam().message));
    EXPECT_EQ(lib.ids(), std::vector<std::string>{"kept"});
}

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores; GoogleTest rejects spaces and dashes.
INSTANTIATE_TEST_SUITE_P(Textures, TextureLibraryBadTest, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

// Points at the first of a pixel's four bytes, in rows of width pixels. In a 32-wide texture (5,
// 29) is byte (29 * 32 + 5) * 4 = 3732. The pointer looks into the texture's own pixels, so the
// texture must outlive it, and the caller keeps x and y in range.
const uint8_t* At(const Texture& t, int x, int y) {
    return &t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4];
}

// Sums the distance of the first three channels, from 0 for equal colours to 765 for black against
// white. The fourth byte is left out, which is why three-byte arrays can be passed as the expected
// colour.
int Diff(const uint8_t* a, const uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

TEST(TextureLibraryTest, PaintsLayersOverTheBaseAndTilesWithoutSeams) {
    TextureLibrary lib;
    // In "half" the colour's last byte, 0x80, is its alpha: white at 128 of 255 over black comes
    // out at about 128.
    ASSERT_TRUE(lib.LoadText("t.json", R"({"textures": {
        "band": {"size": 32, "base": "#000000", "layers": [{"kind": "Band", "color": "#FF0000", "from": 0.5, "to": 1.0}]},
        "half": {"size": 16, "base": "#000000", "layers": [{"kind": "Band", "color": "#FFFFFF80", "from": 0, "to": 1}]},
        "busy": {"size": 64, "base": "#808080", "layers": [
            {"kind": "Stripes", "color": "#FFFFFF", "count": 5, "width": 0.3, "angle": 45},
            {"kind": "Noise", "color": "#000000", "scale": 3, "amount": 0.6},
            {"kind": "Dots", "color": "#FF0000", "count": 4, "width": 0.2, "stagger": true},
            {"kind": "Scales", "color": "#00FF00", "count": 6, "width": 0.1}]}}})"));
    auto band = lib.Get("band");
    ASSERT_TRUE(band);
    EXPECT_TRUE(band->repeat);
    // Rows run bottom to top: v < 0.5 keeps the base, v > 0.5 is the band's colour.
    EXPECT_EQ(Diff(At(*band, 5, 2), std::array<uint8_t, 3>{0, 0, 0}.data()), 0);
    EXPECT_EQ(Diff(At(*band, 5, 29), std::array<uint8_t, 3>{255, 0, 0}.data()), 0);
    // A half-transparent layer mixes halfway.
    EXPECT_NEAR(At(*lib.Get("half"), 3, 3)[0], 128, 1);
    // Opposite edges meet: the last column continues into the first as neighbouring columns do.
    auto busy = lib.Get("busy");
    const int n = busy->width();
    // Both sums take 2 * n pairs of neighbours, one horizontal and one vertical per step, so they
    // can be compared directly: seam across the wrap-around, inner across the middle.
    int seam = 0, inner = 0;
    for (int y = 0; y < n; ++y) {
        seam += Diff(At(*busy, n - 1, y), At(*busy, 0, y)) + Diff(At(*busy, y, n - 1), At(*busy, y, 0));
        inner += Diff(At(*busy, n / 2, y), At(*busy, n / 2 + 1, y)) +
                 Diff(At(*busy, y, n / 2), At(*busy, y, n / 2 + 1));
    }
    // The layers have hard edges, so the seam can't be held to zero. It may reach twice the inner
    // sum plus 6 a step, which is 384 for n = 64 and keeps the limit usable when the middle
    // happens to be flat.
    EXPECT_LT(seam, inner * 2 + n * 6);
    // Painted once, shared, and the same on every run.
    EXPECT_EQ(lib.Get("busy"), busy);
    // A second library has to paint "busy" afresh, since the first would only hand back the
    // texture it shares. Its text leaves out the other two entries, so the pixels can't depend on
    // them either.
    TextureLibrary again;
    ASSERT_TRUE(again.LoadText("t.json", R"({"textures": {"busy": {"size": 64, "base": "#808080", "layers": [
            {"kind": "Stripes", "color": "#FFFFFF", "count": 5, "width": 0.3, "angle": 45},
            {"kind": "Noise", "color": "#000000", "scale": 3, "amount": 0.6},
            {"kind": "Dots", "color": "#FF0000", "count": 4, "width": 0.2, "stagger": true},
            {"kind": "Scales", "color": "#00FF00", "count": 6, "width": 0.1}]}}})"));
    EXPECT_EQ(again.Get("busy")->pixels(), busy->pixels());
}

}  // namespace
}  // namespace vantorel
