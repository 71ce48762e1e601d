// The start-up reconciliation of the save record's mode, weapon and skin lists with the catalogue.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/data/data_loader.h"
#include "tests/game/data/test_catalogue.h"

namespace vantorel {
namespace {

using testing::TestCatalogue;
using testing::TestSkin;
using testing::TestWeapon;

// Calls the reconciliation steps of DataLoader one at a time on a hand-made record. No LoadData()
// runs and no store is installed, so results are read straight from DataLoader::gameSave and the
// catalogue.
class ReconciliationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The statics outlive a test, so they are cleared before the new services and record go
        // in. The record starts with no mode, weapon or skin list.
        DataLoader::Reset();
        catalogue_ = TestCatalogue();
        DataLoaderServices s;
        s.catalogue = &catalogue_;
        DataLoader::SetServices(s);
        DataLoader::gameSave = std::make_shared<GameSave>();
    }
    void TearDown() override { DataLoader::Reset(); }

    GameSave& save() { return *DataLoader::gameSave; }

    // Leaves id and isBuy at their defaults on purpose: matching goes by keyID, and the index is
    // expected to be assigned by the loader.
    static Weapon_Save Stored(const std::string& key, bool unlocked, int videos, std::vector<Vector3> colours,
                              std::vector<int> owned) {
        Weapon_Save w;
        w.keyID = key;
        w.isUnlock = unlocked;
        w.amountVideAds = videos;
        w.listColor = std::move(colours);
        w.listUnlock = std::move(owned);
        return w;
    }

    Catalogue catalogue_;
};

TEST_F(ReconciliationTest, ModesComeFromTheTableWithStoredResultsByPosition) {
    DataLoader::LoadMode();  // nothing stored: the table
    EXPECT_EQ(save().gameMode->at(0), GameMode_Save(0, "Battle IO", 0, 9, 2));
    EXPECT_EQ(save().gameMode->at(1), GameMode_Save(1, "Survival", 0, 49, 0));
    EXPECT_EQ(save().gameMode->at(2), GameMode_Save(2, "Vazodo Rero", 0, 999, 0));

    // The id and name do not match the table, yet the results are taken: the entry belongs to mode
    // 0 because it is first. bestCore 15 and top 4 stay, id and name come from the table, and the
    // two absent modes are added.
    save().gameMode = std::vector<GameMode_Save>{GameMode_Save(7, "Old name", 15, 4, 0)};
    DataLoader::LoadMode();
    ASSERT_EQ(save().gameMode->size(), 3u);
    EXPECT_EQ(save().gameMode->at(0), GameMode_Save(0, "Battle IO", 15, 4, 2));  // Battle IO always map 2
    EXPECT_EQ(save().gameMode->at(1), GameMode_Save::Initial(1));
    EXPECT_EQ(save().gameMode->at(2), GameMode_Save::Initial(2));

    save().gameMode->at(1) = GameMode_Save(1, "Survival", 30, 2, 1);
    // A fourth entry has no row in the table, so the next load cuts the list back to three.
    // Survival keeps its stored map 1, unlike mode 0, whose map is forced.
    save().gameMode->push_back(GameMode_Save(3, "Future mode", 1, 1, 1));
    DataLoader::LoadMode();
    EXPECT_EQ(save().gameMode->size(), 3u);
    EXPECT_EQ(save().gameMode->at(1), GameMode_Save(1, "Survival", 30, 2, 1));
}

TEST_F(ReconciliationTest, SwappedWeaponsKeepTheirOwnProgressUnderTheNewIndex) {
    // Stored in the old order axe, knife, bow; the catalogue now lists axe, bow, knife.
    save().listWeapon = std::vector<Weapon_Save>{
        Stored("axe", true, 0, {{0.1f, 0.1f, 0.1f}, {0.2f, 0.2f, 0.2f}}, {0, 1, 2}),
        Stored("knife", true, 3, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 2, 3}),
        Stored("bow", false, 1, {{0.5f, 0.5f, 0.5f}}, {}),
    };
    // Only the catalogue changes order. If progress were matched by position, the locked bow would
    // receive the knife's unlock and its three videos.
    std::swap(catalogue_.listWeapon[1], catalogue_.listWeapon[2]);
    DataLoader::LoadListWeapon();

    const auto& list = *save().listWeapon;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].keyID, "bow");
    EXPECT_EQ(list[1].id, 1);
    EXPECT_FALSE(list[1].isUnlock);
    EXPECT_EQ(list[1].amountVideAds, 1);
    EXPECT_EQ(list[1].listColor, (std::vector<Vector3>{{0.5f, 0.5f, 0.5f}}));
    EXPECT_EQ(list[1].listUnlock, (std::vector<int>{0, 1, 2}));  // an empty stored list is not taken
    EXPECT_EQ(list[2].keyID, "knife");
    EXPECT_EQ(list[2].id, 2);
    EXPECT_TRUE(list[2].isUnlock);
    EXPECT_FALSE(list[2].isBuy);
    EXPECT_EQ(list[2].amountVideAds, 3);
    EXPECT_EQ(list[2].listColor->at(2), Vector3(0, 0, 1));
    EXPECT_EQ(list[2].listUnlock, (std::vector<int>{0, 2, 3}));
    // Computed on the new order: the unlocked knife now stands at 2, above the locked bow at 1.
    EXPECT_EQ(DataLoader::idWeaponBest, 2);
}

TEST_F(ReconciliationTest, WeaponZeroIsAlwaysOwnedAndALaterDuplicateWins) {
    save().listWeapon = std::vector<Weapon_Save>{
        Stored("axe", false, 0, {}, {}), Stored("knife", true, 1, {}, {1}),
        Stored("knife", false, 4, {}, {2}),
        Stored("gone", true, 9, {}, {0}),  // no longer in the catalogue: dropped
    };
    // Both flags of weapon 0 are false in the record, so the true values checked below can come
    // only from the loader.
    save().listWeapon->at(0).isBuy = false;
    DataLoader::LoadListWeapon();
    const auto& list = *save().listWeapon;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[0].isUnlock);
    EXPECT_TRUE(list[0].isBuy);
    // The later knife entry replaces the earlier one completely: locked, 4 videos, skin 2. Nothing
    // is merged, so the unlock of the first entry is gone and weapon 0 is the best one left.
    EXPECT_FALSE(list[1].isUnlock);
    EXPECT_EQ(list[1].amountVideAds, 4);
    EXPECT_EQ(list[1].listUnlock, std::vector<int>{2});
    EXPECT_EQ(DataLoader::idWeaponBest, 0);
    // A weapon new to the record: one black colour per slot of skin 0, skins 0..2 owned.
    EXPECT_EQ(list[2].listColor, std::vector<Vector3>(1, Vector3(0, 0, 0)));
    EXPECT_EQ(list[2].listUnlock, (std::vector<int>{0, 1, 2}));
}

TEST_F(ReconciliationTest, ChosenColoursAreCopiedUntilARecordIsTooShort) {
    // Copies, taken before the load, because LoadWeaponColours() writes into these same catalogue
    // lists.
    const std::vector<Color> authoredKnife = catalogue_.listWeapon[1].listSkin[0].listColor;
    const std::vector<Color> authoredBow = catalogue_.listWeapon[2].listSkin[0].listColor;
    save().listWeapon = std::vector<Weapon_Save>{
        Stored("axe", true, 0, {{0.9f, 0.1f, 0.2f}, {0.3f, 0.4f, 0.5f}}, {0}),
        Stored("knife", true, 0, {{1, 1, 1}, {1, 1, 1}}, {0}),  // 2 colours for 3 slots
        Stored("bow", true, 0, {{0, 1, 0}}, {0}),
    };
    // Has to run first: it puts the record's weapons in catalogue order, and the colour step
    // depends on that. The log is captured after it, so the one error counted belongs to the
    // colour step.
    DataLoader::LoadListWeapon();
    LogCapture log;
    DataLoader::LoadWeaponColours();

    EXPECT_TRUE(log.Contains("?"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    // The record stores three components per colour; the alpha of 1 is added on copying.
    EXPECT_EQ(catalogue_.listWeapon[0].listSkin[0].listColor,
              (std::vector<Color>{{0.9f, 0.1f, 0.2f, 1}, {0.3f, 0.4f, 0.5f, 1}}));
    EXPECT_EQ(catalogue_.listWeapon[1].listSkin[0].listColor, authoredKnife);
    // The bow's own record is long enough, but it comes after the knife, where copying stopped, so
    // its authored colour stays. The knife itself is not half written either: its length is
    // checked before the first slot is changed.
    EXPECT_EQ(catalogue_.listWeapon[2].listSkin[0].listColor, authoredBow);
    EXPECT_EQ(save().listWeapon->at(1).listColor->size(), 2u);  // the record keeps its short list
    EXPECT_NE(catalogue_.listWeapon[1].listSkin[1].listColor[0], Color(1, 1, 1, 1));  // other skins untouched
}

TEST_F(ReconciliationTest, SkinsMatchByKeyAndAnEquippedSkinBeyondAShrunkCatalogueIsReset) {
    save().listCharSkin = std::vector<CharSkin_Save>{CharSkin_Save(0, "none"), CharSkin_Save(1, "hat_a"),
                                                     CharSkin_Save(2, "hat_b"), CharSkin_Save(3, "set_x"),
                                                     CharSkin_Save(4, "set_y")};
    // Everything but "none" is unlocked and nothing is bought, so the two flags of skin 0 checked
    // below must have been set by the loader.
    for (CharSkin_Save& s : *save().listCharSkin) {
        s.isUnlock = s.keyID != "none";
        s.isBuy = false;
    }
    save().listCharSkin->at(3).amountVideAds = 2;
    save().listCharSkin->at(3).play1Game_Unlock1Time = true;
    // Valid among the five stored skins, but one past the end once the catalogue holds four, so it
    // is reset to 0.
    save().idCharSkin = 4;
    // set_y is gone and hat_b moved behind set_x.
    catalogue_.listCharSkin = {TestSkin("none", CharSkin_Type::None), TestSkin("hat_a", CharSkin_Type::Hat),
                               TestSkin("set_x", CharSkin_Type::Set), TestSkin("hat_b", CharSkin_Type::Hat)};
    DataLoader::LoadListCharSkin();

    const auto& list = *save().listCharSkin;
    ASSERT_EQ(list.size(), 4u);
    EXPECT_TRUE(list[0].isUnlock && list[0].isBuy);
    // Progress moves with the key from index 3 to 2, and the id is rewritten to the new position.
    EXPECT_EQ(list[2].keyID, "set_x");
    EXPECT_EQ(list[2].id, 2);
    EXPECT_EQ(list[2].amountVideAds, 2);
    EXPECT_TRUE(list[2].play1Game_Unlock1Time);
    EXPECT_EQ(list[3].keyID, "hat_b");
    EXPECT_TRUE(list[3].isUnlock);
    EXPECT_EQ(save().idCharSkin, 0);

    // The last valid index of a list of four. It must be left alone, which fixes the upper limit
    // of the check exactly.
    save().idCharSkin = 3;
    DataLoader::LoadListCharSkin();
    EXPECT_EQ(save().idCharSkin, 3);
}

}  // namespace
}  // namespace vantorel
