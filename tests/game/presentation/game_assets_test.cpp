/*
 * Holds the shipped assets and the catalogue against each other, and pins down how the checker and
 * the lookups behave when an id is wrong. Each test takes the shared ShippedAssets and asserts
 * that it loaded before reading from it, so a failed load stops the test there. The first tests
 * walk the real data: ids, weapon models, arena meshes, sound levels and texture colours. The last
 * two feed in faults, one through an edited catalogue passed to CheckCatalogue, the other through
 * lookups of unknown ids under a log capture.
 */
#include "game/presentation/game_assets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite.h"
#include "game/match/arena_models.h"
#include "tests/game/presentation/shipped_assets.h"

namespace vantorel {
namespace {

using ::testing::HasSubstr;
using testing::ShippedAssets;

// An empty list gives an empty string, so comparing the result with "" passes only without
// problems, and a failure prints each problem on its own line.
std::string Lines(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& l : v) s += l + "\n";
    return s;
}

TEST(ShippedAssetsTest, EveryIdTheCatalogueUsesResolves) {
    ShippedAssets& s = ShippedAssets::Get();
    // The catalogue's status comes first, so that a parse failure shows its own message before any
    // asset errors.
    ASSERT_TRUE(s.catalogueStatus.ok) << s.catalogueStatus.message;
    ASSERT_TRUE(s.loaded) << Lines(s.errors);
    // Models with exactly one material slot per colour (held, thrown, pieces, boss hats),
    // textures, pictures and sounds.
    EXPECT_EQ(Lines(s.assets.CheckCatalogue(s.catalogue)), "");
}

TEST(ShippedAssetsTest, EachWeaponFliesItsOwnModelWithTheHeldModelsSlots) {
    ShippedAssets& s = ShippedAssets::Get();
    ASSERT_TRUE(s.loaded);
    std::set<std::string> held;
    for (const WeaponData& w : s.catalogue.listWeapon) {
        SCOPED_TRACE(w.keyID);
        EXPECT_NE(w.damagePrefab.mesh3D, w.rightHandObject.mesh3D);
        // insert reports false in second when the name is already in the set, which is how a model
        // held by two weapons is caught.
        EXPECT_TRUE(held.insert(w.rightHandObject.mesh3D).second) << "two weapons share a model";
        const Model* h = s.assets.models.Find(w.rightHandObject.mesh3D);
        const Model* t = s.assets.models.Find(w.damagePrefab.mesh3D);
        ASSERT_TRUE(h && t);
        // This has to stop the test on a mismatch, because the loop below indexes both lists by
        // the held model's count. Names are compared slot by slot, so the same names in another
        // order fail too.
        ASSERT_EQ(h->materials.size(), t->materials.size());
        for (size_t i = 0; i < h->materials.size(); ++i)
            EXPECT_EQ(h->materials[i]->name, t->materials[i]->name);
    }
}

TEST(ShippedAssetsTest, TheGamesOwnCuesResolve) {
    ShippedAssets& s = ShippedAssets::Get();
    ASSERT_TRUE(s.loaded);
    // Has is asked rather than Get, since Get hands back a silent clip for an unknown id and would
    // hide a missing cue.
    for (const char* id : {"ui_click", "countdown_tick", "countdown_go", "match_win", "match_lose", "size_up",
                           "death", "zombie_death", "shield_block", "coin"})
        EXPECT_TRUE(s.assets.sounds.Has(id)) << id;
    EXPECT_TRUE(s.assets.textures.Has("tex_ground_plaza"));
}

// The arena's models are held once: the game's library draws the arena library's meshes, which
// keep their arrays (buildings copy them), while the fighters' and weapons' meshes stay draw-only.
TEST(ShippedAssetsTest, ArenaModelsAreHeldOnceAndOnlyDrawnMeshesLetGo) {
    ShippedAssets& s = ShippedAssets::Get();
    ASSERT_TRUE(s.loaded);
    const ArenaModels& arena = ArenaModels::Shared();
    int shared = 0;
    for (const std::string& name : s.assets.models.names()) {
        const Model* m = s.assets.models.Find(name);
        const Model* a = arena.library().Find(name);
        SCOPED_TRACE(name);
        if (a) {
            // The same mesh object is expected, not an equal one; the material lists must differ
            // even so.
            EXPECT_EQ(m->mesh(), a->mesh());
            EXPECT_FALSE(m->mesh()->drawOnly);
            EXPECT_NE(m->materials, a->materials);
            ++shared;
        } else {
            EXPECT_TRUE(m->mesh()->drawOnly);
        }
    }
    EXPECT_NE(arena.library().Find("prop_energy"), nullptr);
    // Without a minimum count the loop would also pass if no name matched the arena library.
    EXPECT_GT(shared, 10);
}

// Every shipped sound is audible, short, and peaks at the level the mixer expects; every shipped
// texture paints a picture that is not one flat colour.
TEST(ShippedAssetsTest, EverySoundIsAudibleAndEveryTextureHasAPattern) {
    ShippedAssets& s = ShippedAssets::Get();
    ASSERT_TRUE(s.loaded);
    for (const std::string& id : s.assets.sounds.ids()) {
        SCOPED_TRACE(id);
        auto clip = s.assets.sounds.Get(id);
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length(), 0.03f);
        EXPECT_LT(clip->length(), 2.0f);
        float peak = 0;
        double energy = 0;
        for (float v : clip->samples()) {
            // A NaN would slip past the peak, because std::max keeps its first argument when the
            // comparison is false.
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
            energy += static_cast<double>(v) * v;
        }
        EXPECT_NEAR(peak, 0.85f, 0.01f);
        // The root mean square catches a clip that is nearly all silence: one sample of 0.85 among
        // 10000 zeros has the right peak but gives only 0.0085.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(clip->samples().size())), 0.02);
    }
    for (const std::string& id : s.assets.textures.ids()) {
        SCOPED_TRACE(id);
        auto t = s.assets.textures.Get(id);
        ASSERT_TRUE(t);
        std::set<uint32_t> colours;
        const std::vector<uint8_t>& px = t->pixels();
        // Steps through four bytes a pixel and leaves the fourth out, so a change in alpha alone
        // adds no colour. Bytes 255, 128, 0 pack to 0xFF8000.
        for (size_t i = 0; i + 3 < px.size(); i += 4)
            colours.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
        EXPECT_GE(colours.size(), 3u);
    }
}

// A faulty catalogue: each fault is reported with where it is.
TEST(GameAssetsCheckTest, NamesEveryMismatchBetweenCatalogueAndAssets) {
    ShippedAssets& s = ShippedAssets::Get();
    ASSERT_TRUE(s.loaded);
    // The faults go into a copy, as other tests read the shared catalogue.
    Catalogue c = s.catalogue;
    c.listWeapon[0].rightHandObject.listColor.pop_back();    // 1 colour for the axe's 2 slots
    c.listWeapon[1].damagePrefab.mesh3D = "weapon_missing";  // no such thrown model
    c.listWeapon[2].listSkin[3].texture = "tex_nowhere";     // no such texture
    c.listWeapon[3].damagePrefab.audioClip_Attack = "throw_nowhere";
    c.listCharSkin[1].listComponent[0].obj_3D.mesh3D = "hat_nowhere";
    c.listDataBoss[1].sprite_Boss = "boss_nobody";
    c.sprite_Ranks[4] = "rank_none";
    const std::vector<std::string> p = s.assets.CheckCatalogue(c);
    const std::string all = Lines(p);
    // The exact count catches a message that none of the seven edits explains, which the substring
    // checks below would let through.
    EXPECT_EQ(p.size(), 8u) << all;  // the axe's held and thrown model both miss a colour
    EXPECT_THAT(all,
                HasSubstr("weapons.json: listWeapon[0] \"axe\": rightHandObject.mesh3D \"weapon_axe\": the "
                          "model has 2 material slots for 1 colours"));
    EXPECT_THAT(all,
                HasSubstr("listWeapon[1] \"knife\": damagePrefab.mesh3D \"weapon_missing\": no such model"));
    EXPECT_THAT(all, HasSubstr("listSkin[3].texture \"tex_nowhere\""));
    EXPECT_THAT(all, HasSubstr("damagePrefab.audioClip_Attack \"throw_nowhere\""));
    EXPECT_THAT(all,
                HasSubstr("char_skins.json: listCharSkin[1] \"hat_cap\": listComponent[0].obj_3D.mesh3D"));
    EXPECT_THAT(all, HasSubstr("bosses.json: listDataBoss[1]: sprite_Boss \"boss_nobody\""));
    EXPECT_THAT(all, HasSubstr("ranks.json: sprite_Ranks[4] \"rank_none\""));
}

TEST(GameAssetsCheckTest, UnknownIdsFallBackSafelyAndWarnOnce) {
    ShippedAssets& s = ShippedAssets::Get();
    ASSERT_TRUE(s.loaded);
    // Must stand before the first lookup, or that lookup's warning would be missed.
    LogCapture log;
    auto t1 = s.assets.textures.Get("tex_unknown_thing");
    auto t2 = s.assets.textures.Get("tex_unknown_thing");
    auto i1 = s.assets.icons.Get("icon_unknown_thing");
    auto c1 = s.assets.sounds.Get("sound_unknown_thing");
    ASSERT_TRUE(t1 && i1 && c1);
    EXPECT_EQ(t1, t2);
    // Untextured look: white, so the material's colour shows as it is.
    EXPECT_EQ(t1->pixels(), (std::vector<uint8_t>{255, 255, 255, 255}));
    for (float v : c1->samples()) ASSERT_EQ(v, 0.0f);
    // Four lookups but three warnings: the repeated texture id adds none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(log.Contains("tex_unknown_thing"));
    EXPECT_TRUE(log.Contains("icon_unknown_thing"));
    EXPECT_TRUE(log.Contains("sound_unknown_thing"));
    // Empty ids mean "none" and are not faults.
    EXPECT_EQ(s.assets.textures.Get(""), nullptr);
    EXPECT_EQ(s.assets.icons.Get(""), nullptr);
    EXPECT_EQ(s.assets.sounds.Get(""), nullptr);
    // The capture is still running, so an unchanged count shows that the three lookups above
    // logged no warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
}

}  // namespace
}  // namespace vantorel
