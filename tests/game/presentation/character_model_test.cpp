/*
 * Checks how a character's model is dressed: weapon models and their colours, skin pieces on
 * bones, mesh skins, the boss hat and the body colour buttons. The tests call the model's setters
 * directly on a bot or the player and compare the result with the game's own data lists. Some
 * tests edit those lists first to reach short or empty data. Replaced objects are gone from their
 * containers only after a frame has run, so child counts are read after one.
 */
#include "game/presentation/character_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/render/material.h"
#include "game/presentation/player_material_changer.h"
#include "tests/game/combat/combat_fixture.h"

namespace vantorel {
namespace {

using testing::CombatFixture;
using testing::TestBot;

class CharacterModelTest : public CombatFixture {
  protected:
    void SetUp() override {
        // Set before the base set-up runs, so that it already applies there.
        playerActs = false;
        CombatFixture::SetUp();
    }
    // Finds a suitable skin in the game's data instead of fixing an index. The search starts at 1
    // because skin 0 means no skin, and -1 means nothing fits, so callers assert a result above 0.
    // A plain function pointer accepts only lambdas without captures.
    int FirstSkinWhere(bool (*fits)(const Data_CharSkin&)) {
        for (size_t i = 1; i < gm().listCharSkin.size(); ++i)
            if (fits(gm().listCharSkin[i])) return static_cast<int>(i);
        return -1;
    }
    // Reads the colours actually on the renderer's materials, in slot order, so they can be
    // compared with the list the component stores.
    static std::vector<Color> Colours(const Obj_3D_Component* o) {
        std::vector<Color> out;
        for (const auto& m : o->mesh3D->sharedMaterials()) out.push_back(m->color());
        return out;
    }
};

TEST_F(CharacterModelTest, ABotOnSkinZeroDrawsItsColoursAndThePlayerKeepsTheAuthoredOnes) {
    // Six distinct colours, so each drawn colour maps back to a single index, and the first half
    // is indices 0 to 2.
    const std::vector<Color> palette = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
                                        {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};
    gm().listColors_SkinCustom = palette;
    const int idGun = 4;  // three material slots, the bright one is slot 1
    const WeaponData& w = gm().listWeapon[idGun];
    ASSERT_EQ(w.idMat_Bright, 1);
    TestBot* b = Bot({0, 0, 0}, idGun);
    // One set of palette indices per material slot. A colour that isn't in the palette would give
    // index 6, the end position, and fail the comparisons below.
    std::vector<std::set<size_t>> drawn(3);
    // The draw is random, so it is repeated until a gap is practically impossible: with six
    // equally likely colours, the chance of missing a given one is (5/6)^300.
    for (int i = 0; i < 300; ++i) {
        b->characterModel->SetWeaponModel(w.rightHandObject, nullptr, nullptr, b->color, idGun, 0, b->idChar);
        Obj_3D_Component* held = b->characterModel->weapon;
        ASSERT_EQ(held->listColor.size(), 3u);
        EXPECT_EQ(Colours(held), held->listColor);  // painted as stored
        for (size_t k = 0; k < 3; ++k)
            drawn[k].insert(static_cast<size_t>(
                std::find(palette.begin(), palette.end(), held->listColor[k]) - palette.begin()));
    }
    EXPECT_EQ(drawn[1], (std::set<size_t>{0, 1, 2, 3, 4, 5}));  // the bright part: the whole palette
    EXPECT_EQ(drawn[0], (std::set<size_t>{0, 1, 2}));           // the others: its first half
    EXPECT_EQ(drawn[2], (std::set<size_t>{0, 1, 2}));
    // The player (and a chosen skin) shows the skin's colours and texture.
    PlayerController* p = Player({3, 0, 0}, idGun);
    // Same weapon and skin 0 as the bot, but with character id 0, the player's. That selects the
    // skin's authored colours instead of a draw.
    p->characterModel->SetWeaponModel(w.rightHandObject, nullptr, nullptr, p->color, idGun, 0, 0);
    EXPECT_EQ(p->characterModel->weapon->listColor, w.listSkin[0].listColor);
    const int textured = static_cast<int>(w.listSkin.size()) - 1;
    // A bot with a skin other than 0 also takes the skin's own colours, so the palette applies
    // only to bots on skin 0.
    b->characterModel->SetWeaponModel(w.rightHandObject, nullptr, nullptr, b->color, idGun, textured,
                                      b->idChar);
    EXPECT_EQ(b->characterModel->weapon->listColor, w.listSkin[static_cast<size_t>(textured)].listColor);
    // Only one weapon model in the hand, however often it is replaced.
    engine().RunFrame();
    // The hand has been given more than 300 models by now. The frame above lets the replaced ones
    // leave the container before the count.
    EXPECT_EQ(b->characterModel->rightHandContainer->childCount(), 1);
}

TEST_F(CharacterModelTest, ShortListsAndAnEmptyPaletteKeepWhatTheModelHas) {
    const int idGun = 4;
    WeaponData& w = gm().listWeapon[idGun];
    TestBot* b = Bot({0, 0, 0}, idGun);
    gm().listColors_SkinCustom.clear();
    b->characterModel->SetWeaponModel(w.rightHandObject, nullptr, nullptr, b->color, idGun, 0, b->idChar);
    // With no palette there is nothing to draw from, so the colours stay those of the weapon's
    // model.
    EXPECT_EQ(b->characterModel->weapon->listColor, w.rightHandObject.listColor);
    // One colour for a model with three slots: slot 0 takes it, and slot 2 must keep the model's
    // own colour.
    w.listSkin[1].listColor.resize(1);
    b->characterModel->SetWeaponModel(w.rightHandObject, nullptr, nullptr, b->color, idGun, 1, b->idChar);
    EXPECT_EQ(b->characterModel->weapon->listColor[0], w.listSkin[1].listColor[0]);
    EXPECT_EQ(b->characterModel->weapon->listColor[2], w.rightHandObject.listColor[2]);
    b->characterModel->SetWeaponModel(w.rightHandObject, nullptr, nullptr, b->color, idGun, 99, b->idChar);
    EXPECT_TRUE(b->characterModel->weapon);  // an unknown skin: the model in its own colours
}

TEST_F(CharacterModelTest, SkinPiecesHangOnTheirBonesAndSkinZeroTakesThemAllOff) {
    // A skin with a single piece that is an object of its own, so one slot is enough to check the
    // whole result.
    const int piece = FirstSkinWhere(
        [](const Data_CharSkin& s) { return s.listComponent.size() == 1 && !s.listComponent[0].isSkinMesh; });
    ASSERT_GT(piece, 0);
    TestBot* b = Bot({0, 0, 0});
    CharacterModel* m = b->characterModel;
    b->idCharSkin = piece;
    m->SetSkinModel(piece, b);
    const CharSkin_Component& c = gm().listCharSkin[static_cast<size_t>(piece)].listComponent[0];
    // Held by reference, so the same slot can be checked again after the skin is taken off.
    SkinModel& slot = m->slot(c.skeleton);
    ASSERT_TRUE(slot.obj_3D);
    EXPECT_EQ(slot.obj_3D->transform()->parent(), slot.tran_Container.get());
    EXPECT_EQ(slot.obj_3D->transform()->localPosition(), c.pos_Skin);
    EXPECT_FLOAT_EQ(slot.obj_3D->transform()->localScale().x, c.sca_Skin);
    EXPECT_EQ(Colours(slot.obj_3D), c.obj_3D.listColor);
    m->SetSkinModel(0, b);
    // The slot's reference is empty at once, while the container is only checked for leftovers
    // after the next frame.
    EXPECT_FALSE(slot.obj_3D);
    engine().RunFrame();
    for (const SkinModel& s : m->listSkinModel) {
        EXPECT_EQ(s.tran_Container->childCount(), 0) << EnumName(s.skeleton);
        // Not every slot has a mesh that follows the body. Where there is one, it is hidden, not
        // removed.
        if (s.skinMesh3D) {
            EXPECT_FALSE(s.skinMesh3D->gameObject()->activeSelf());
        }
    }
}

TEST_F(CharacterModelTest, AMeshPieceOnlyPaintsTheBodyMesh) {
    const int suit = FirstSkinWhere([](const Data_CharSkin& s) {
        return std::any_of(s.listComponent.begin(), s.listComponent.end(),
                           [](const CharSkin_Component& c) { return c.isSkinMesh && !c.texture.empty(); });
    });
    ASSERT_GT(suit, 0);
    TestBot* b = Bot({0, 0, 0});
    CharacterModel* m = b->characterModel;
    m->SetSkinModel(suit, b);
    for (const CharSkin_Component& c : gm().listCharSkin[static_cast<size_t>(suit)].listComponent) {
        // A suit may mix both kinds of piece, and only the mesh ones follow the rule tested here.
        if (!c.isSkinMesh) continue;
        const SkinModel& s = m->slot(c.skeleton);
        EXPECT_FALSE(s.obj_3D);
        ASSERT_TRUE(s.skinMesh3D);
        EXPECT_TRUE(s.skinMesh3D->gameObject()->activeSelf());
        // Both sides must be the same shared texture, the one the asset store returns for the
        // piece's name.
        EXPECT_EQ(s.skinMesh3D->materials()[0]->mainTexture(), GameAssets::Shared().textures.Get(c.texture));
    }
}

TEST_F(CharacterModelTest, TheBossHatGoesOnTheHeadAndComesOff) {
    save().idMode = 2;
    TestBot* b = Bot({0, 0, 0});
    CharacterModel* m = b->characterModel;
    m->SetBossModel(1);
    SkinModel& head = m->slot(CharSkin_Skeleton::Head);
    ASSERT_TRUE(head.obj_3D);
    EXPECT_TRUE(head.obj_3D->gameObject()->activeSelf());
    EXPECT_EQ(head.obj_3D->transform()->localPosition(), gm().listDataBoss[1].pos_Hat);
    m->SetBossModel(-1);
    // Taking the hat off only hides it: the object stays in the head slot, unlike a skin piece,
    // whose slot is emptied.
    ASSERT_TRUE(head.obj_3D);
    EXPECT_FALSE(head.obj_3D->gameObject()->activeSelf());
}

TEST_F(CharacterModelTest, TheColourButtonsStepAndWrapOnlyWithoutASkinColour) {
    PlayerController* p = Player();
    auto* changer = CreateGameObject("Colours")->AddComponent<PlayerMaterialChanger>();
    const int last = static_cast<int>(gm().listColorsChar.size()) - 1;
    save().idCharSkin = 0;
    changer->currentIndex = 0;
    changer->leftButton();
    // Stepping left from 0 wraps to the last colour. The new index must reach the button's own
    // state, the player, the save and the body material together.
    EXPECT_EQ(changer->currentIndex, last);
    EXPECT_EQ(p->idMaterial, last);
    EXPECT_EQ(save().idMaterial, last);
    EXPECT_EQ(p->mesh3D->materials()[0]->color(), gm().listColorsChar[static_cast<size_t>(last)]);
    changer->rightButton();
    EXPECT_EQ(changer->currentIndex, 0);
    // A skin with a material of its own decides the body colour, so the press below must change
    // neither the index, which would otherwise become 1, nor the save.
    const int set = FirstSkinWhere([](const Data_CharSkin& s) { return s.idMaterial >= 0; });
    ASSERT_GT(set, 0);
    save().idCharSkin = set;
    changer->rightButton();
    EXPECT_EQ(changer->currentIndex, 0);
    EXPECT_EQ(save().idMaterial, 0);
}

}  // namespace
}  // namespace vantorel
