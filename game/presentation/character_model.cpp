/*
 * Dresses a fighter: it puts the weapon in the right hand, the skin pieces and body meshes on the
 * skeleton slots, and a boss hat on the head. Wire must run first, because the other methods
 * attach to the containers it copies from the rig. Models are created from the GameManager
 * catalogues and removed through DestroyModel before their slot is filled again. Skin and hat
 * share the head slot, so SetBossModel has to follow SetSkinModel, which would otherwise remove
 * the hat.
 */
#include "game/presentation/character_model.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/material.h"
#include "game/combat/character_base.h"
#include "game/data/obj_3d.h"
#include "game/match/game_manager.h"
#include "game/presentation/game_assets.h"

namespace vantorel {

void CharacterModel::Wire(const FighterRig& rig) {
    rightHandContainer = rig.rightHandContainer;
    TempAnimator = rig.animator;
    // Slots are matched by index, so entry i of the rig has to describe the same body part as
    // entry i here. Pieces already worn, in obj_3D, are not touched.
    for (size_t i = 0; i < listSkinModel.size(); ++i) {
        const FighterRigSlot& from = rig.listSkinModel[i];
        SkinModel& to = listSkinModel[i];
        to.skeleton = from.skeleton;
        to.isSkinMesh = from.isSkinMesh;
        to.tran_Container = from.tran_Container;
        to.skinMesh3D = from.skinMesh3D;
    }
}

// Accepts an empty reference and leaves it null in either case, so a slot whose next model cannot
// be created stays empty instead of pointing at a removed one.
void CharacterModel::DestroyModel(Ref<Obj_3D_Component>& model) {
    if (GameObject* g = model ? model->gameObject() : nullptr) {
        // Hidden at once: the removal itself waits for the end of the frame.
        g->SetActive(false);
        Destroy(g);
    }
    model = nullptr;
}

Obj_3D_Component* CharacterModel::AddModel(const Obj_3D& model, Transform* parent,
                                           const std::vector<GameObject*>* /*list*/, int /*idGun*/) {
    // Without a mesh or a parent nothing is created and `weapon` keeps its value.
    if (model.mesh3D.empty() || !parent) return nullptr;
    Obj_3D_Component* copy = Obj_3D_Component::Create(model, parent);
    if (!copy) return nullptr;
    Transform* t = copy->transform();
    // The local transform is reset so that the model sits exactly on its container.
    t->SetLocalPosition(Vector3(0.0f));
    t->SetLocalEulerAngles(Vector3(0.0f));
    t->SetLocalScale(Vector3(1.0f));
    copy->gameObject()->SetActive(true);
    // Replaces the reference without removing the model it held; SetWeaponModel therefore calls
    // DestroyModel first.
    weapon = copy;
    return copy;
}

void CharacterModel::SetWeaponModel(const Obj_3D& rightHandModel, GameObject* /*leftHandModel*/,
                                    GameObject* /*shieldModel*/, Color /*color*/, int idGun, int idSkin,
                                    int idChar) {
    // The old weapon goes before anything is checked, so a model that cannot be created leaves the
    // hand empty. An unknown weapon or colour skin is handled later and still leaves the new model
    // in the hand.
    DestroyModel(weapon);
    Obj_3D_Component* model = AddModel(rightHandModel, rightHandContainer);
    if (!model) return;
    const GameManager* gm = GameManager::instance;
    if (!gm || idGun < 0 || static_cast<size_t>(idGun) >= gm->listWeapon.size()) {
        Log::Warning("CharacterModel: weapon {} is not in the catalogue; the model keeps its own colours",
                     idGun);
        return;
    }
    const WeaponData& w = gm->listWeapon[static_cast<size_t>(idGun)];
    if (idSkin < 0 || static_cast<size_t>(idSkin) >= w.listSkin.size()) {
        Log::Warning("CharacterModel: weapon {} has no colour skin {}; the model keeps its own colours",
                     idGun, idSkin);
        return;
    }
    const WeaponSkinData& k = w.listSkin[static_cast<size_t>(idSkin)];
    const std::vector<Color>& palette = gm->listColors_SkinCustom;
    // Only colour skin 0 on a character other than 0 gets random colours; other combinations use
    // the colours listed in the catalogue.
    const bool authored = idSkin != 0 || idChar == 0;
    for (size_t i = 0; i < model->listColor.size(); ++i) {
        if (authored) {
            // A skin listing fewer colours than the model has slots leaves the rest as authored.
            if (i < k.listColor.size()) model->listColor[i] = k.listColor[i];
            continue;
        }
        // The bright part draws from the whole palette, the others from its darker first half
        // (the whole palette when it has a single colour; an empty one keeps the authored colour).
        int n = static_cast<int>(palette.size());
        if (n == 0) continue;
        // With 12 colours the bright slot draws from all 12 and the others from the first 6. With
        // a single colour half would be 0, so the test keeps n at 1.
        if (static_cast<int>(i) != w.idMat_Bright && n / 2 > 0) n /= 2;
        model->listColor[i] = palette[static_cast<size_t>(Random::Range(0, n))];
    }
    // Colours are written to listColor first and applied together here; the random case also uses
    // the texture of its colour skin.
    model->ApplyColors(GameAssets::Shared().textures.Get(k.texture));
}

void CharacterModel::SetSkinModel(int idCharSkin, CharacterBase* charBase) {
    // Every slot is cleared first, since the new skin may not cover the slots of the old one.
    // Attached pieces are destroyed, but body meshes belong to the rig and are only hidden, ready
    // to be shown again.
    for (SkinModel& s : listSkinModel) {
        DestroyModel(s.obj_3D);
        if (s.skinMesh3D) s.skinMesh3D->gameObject()->SetActive(false);
    }
    // Comes before the return for skin 0, so a fighter that takes its skin off has its material
    // changed as well.
    if (charBase) charBase->ChangeMaterial(false, idCharSkin);
    if (idCharSkin == 0) return;
    const GameManager* gm = GameManager::instance;
    if (!gm || idCharSkin < 0 || static_cast<size_t>(idCharSkin) >= gm->listCharSkin.size()) {
        Log::Warning("CharacterModel: character skin {} is not in the catalogue; the fighter wears none",
                     idCharSkin);
        return;
    }
    GameAssets& assets = GameAssets::Shared();
    // A component is either a texture painted on a body mesh of the rig or a separate piece hung
    // on the slot's container. One that cannot be shown is skipped and the rest of the skin is
    // still worn.
    for (const CharSkin_Component& c : gm->listCharSkin[static_cast<size_t>(idCharSkin)].listComponent) {
        SkinModel& s = slot(c.skeleton);
        if (c.isSkinMesh) {
            if (!s.skinMesh3D) {
                Log::Warning("CharacterModel: skin {} paints the {} slot, which has no body mesh", idCharSkin,
                             EnumName(c.skeleton));
                continue;
            }
            s.skinMesh3D->gameObject()->SetActive(true);
            auto texture = assets.textures.Get(c.texture);
            // The texture goes to each material of the mesh, so a mesh with several parts is
            // painted as a whole.
            for (auto& m : s.skinMesh3D->materials()) m->SetMainTexture(texture);
            continue;
        }
        // Two pieces on one slot would leave the first one behind at the next change.
        DestroyModel(s.obj_3D);
        Obj_3D_Component* piece = Obj_3D_Component::Create(c.obj_3D, s.tran_Container);
        if (!piece) continue;
        piece->transform()->SetLocalPosition(c.pos_Skin);
        piece->transform()->SetLocalEulerAngles(c.rot_Skin);
        piece->transform()->SetLocalScale(Vector3(c.sca_Skin));
        s.obj_3D = piece;
        piece->ApplyColors(assets.textures.Get(c.texture));
    }
}

// A negative index hides the head piece but leaves it in the slot, where the next skin or hat
// change removes it. An index past the catalogue changes nothing, and a valid one replaces
// whatever the head wears, a skin's piece included.
void CharacterModel::SetBossModel(int idBoss) {
    SkinModel& head = slot(CharSkin_Skeleton::Head);
    if (idBoss < 0) {
        if (head.obj_3D) head.obj_3D->gameObject()->SetActive(false);
        return;
    }
    const GameManager* gm = GameManager::instance;
    if (!gm || static_cast<size_t>(idBoss) >= gm->listDataBoss.size()) {
        Log::Warning("CharacterModel: boss {} is not in the catalogue; no hat", idBoss);
        return;
    }
    // Done only after the index has been checked, so an unknown boss does not cost the fighter its
    // present head piece.
    DestroyModel(head.obj_3D);
    const Data_Boss& b = gm->listDataBoss[static_cast<size_t>(idBoss)];
    Obj_3D_Component* hat = Obj_3D_Component::Create(b.mesh_Hat, head.tran_Container);
    if (!hat) return;
    hat->transform()->SetLocalPosition(b.pos_Hat);
    hat->transform()->SetLocalEulerAngles(b.rot_Hat);
    hat->transform()->SetLocalScale(Vector3(b.sca_Hat));
    hat->gameObject()->SetActive(true);
    head.obj_3D = hat;
}

}  // namespace vantorel
