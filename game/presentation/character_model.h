#pragma once

#include <array>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/presentation/fighter_rig.h"
#include "game/presentation/skin_model.h"

namespace vantorel {

class CharacterBase;
class GameObject;
struct Obj_3D;

// A fighter's visual rig (on its model node): the weapon in the right hand with the colours of
// its weapon skin, the pieces of its character skin on bones or painted onto the body-following
// meshes, and the Vazodo Rero boss hat. The body colour itself is CharacterBase::ChangeMaterial's.
class CharacterModel : public Component {
  public:
    // The held weapon model; its node is active exactly while the weapon is in the hand.
    Ref<Obj_3D_Component> weapon;
    Ref<Transform> rightHandContainer;                            // where the weapon model goes
    Ref<Animator> TempAnimator;                                   // the fighter's animation controller
    std::array<SkinModel, kCharSkinSkeletonCount> listSkinModel;  // by CharSkin_Skeleton value

    // Takes the containers, meshes and animator of a built rig.
    void Wire(const FighterRig& rig);

    // Replaces the held weapon with a copy of `rightHandModel`, coloured by weapon skin `idSkin`
    // of weapon `idGun`; a bot (idChar ≠ 0) on skin 0 draws each colour from the custom palette.
    // The hand, shield and colour arguments are not used.
    void SetWeaponModel(const Obj_3D& rightHandModel, GameObject* leftHandModel, GameObject* shieldModel,
                        Color color, int idGun, int idSkin, int idChar);
    // A copy of `model` under `parent` at identity, stored as the held weapon; null when the model
    // is unknown. The list and idGun are not used.
    Obj_3D_Component* AddModel(const Obj_3D& model, Transform* parent,
                               const std::vector<GameObject*>* list = nullptr, int idGun = 0);
    // Removes every skin piece and dresses the fighter in character skin `idCharSkin` (0 = none),
    // repainting `charBase` for it.
    void SetSkinModel(int idCharSkin, CharacterBase* charBase);
    // Puts boss `idBoss`'s hat on the head slot (≥ 0), or hides the head slot's model (< 0).
    void SetBossModel(int idBoss);

    SkinModel& slot(CharSkin_Skeleton s) { return listSkinModel[static_cast<size_t>(s)]; }

  private:
    void DestroyModel(Ref<Obj_3D_Component>& model);
};

}  // namespace vantorel
