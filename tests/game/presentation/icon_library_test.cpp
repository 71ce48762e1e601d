/*
 * Paints each picture the icon library lists and compares the pixels, so blank or repeated
 * pictures show up, and checks the library's ids against what the painter can draw.
 */
#include "game/presentation/icon_library.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/render/texture.h"
#include "engine/ui/sprite.h"
#include "game/presentation/icon_painter.h"

namespace vantorel {
namespace {

// Every picture is drawn, fills a good part of its square, and no two are the same.
TEST(IconLibraryTest, EveryPictureIsDrawnAndDistinct) {
    IconLibrary lib(48);
    std::map<std::vector<uint8_t>, std::string> seen;
    for (const std::string& id : lib.ids()) {
        SCOPED_TRACE(id);
        auto s = lib.Get(id);
        ASSERT_TRUE(s && s->texture);
        EXPECT_EQ(s->texture->width(), 48);
        const std::vector<uint8_t>& px = s->texture->pixels();
        size_t opaque = 0;
        // Starts at 3 to read only the alpha bytes. A 48 x 48 picture has 2304 pixels, so more
        // than 768 must have an alpha above 200.
        for (size_t i = 3; i < px.size(); i += 4) opaque += px[i] > 200;
        EXPECT_GT(opaque, px.size() / 4 / 3);
        // emplace() keeps the entry already there, so on a clash it->second names the earlier
        // picture.
        auto [it, fresh] = seen.emplace(px, id);
        EXPECT_TRUE(fresh) << "looks the same as " << it->second;
        EXPECT_EQ(lib.Get(id), s);
    }
    EXPECT_GE(seen.size(), 50u);
}

TEST(IconLibraryTest, KnowsExactlyWhatThePainterDraws) {
    IconLibrary lib;
    EXPECT_EQ(lib.ids().size(), IconPainter::ids().size());
    for (const char* id : {"ability_piercing", "map_zone_1", "map_coming_soon", "upgrade_speed", "boss_king",
                           "rank_01", "rank_12", "icon_set_santa"})
        EXPECT_TRUE(lib.Has(id)) << id;
    EXPECT_FALSE(lib.Has("rank_13"));
    EXPECT_EQ(IconPainter::Paint("rank_13"), nullptr);
}

}  // namespace
}  // namespace vantorel
