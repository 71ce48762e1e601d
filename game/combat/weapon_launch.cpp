// WeaponData::Launch and Instantiate_Weapon: where the copies of a throw leave and in which
// directions, and how they are taken from the scene's pool.
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/resources.h"
#include "game/combat/character_base.h"
#include "game/combat/combat_prefabs.h"
#include "game/combat/damage_entity.h"
#include "game/combat/match_context.h"
#include "game/data/weapon_data.h"
#include "game/presentation/character_model.h"
#include "game/screens/gui_manager.h"

namespace vantorel {

namespace {

// Sideways step between the copies of one throw, × twice the size.
float SpreadStep(int count) {
    // The gap shrinks as copies are added: two copies sit at 0 and −0.3 × h, three at 0 and ±0.25
    // × h, and any other count uses 0.2.
    if (count == 2) return 0.3f;
    if (count == 3) return 0.25f;
    return 0.2f;
}

// Lateral offset of copy k: 0, −1, +1, −2, +2 … steps.
float LateralOffset(int k, float step, float h) {
    // Odd copies go left and even ones right, and the integer division gives copies 1 and 2 rank
    // 1, copies 3 and 4 rank 2. Copy 3 with step 0.2 and h = 2 lands at 0.2 × 2 × −1 × 2 = −0.8.
    const float side = k % 2 == 0 ? 1.0f : -1.0f;
    const int rank = (k + 1) / 2;
    return step * h * side * static_cast<float>(rank);
}

}  // namespace

// Throws BulletCount copies, then the extra ones the match ability adds, handing each to
// Instantiate_Weapon. The members position, direction and positonLaunch are overwritten on the
// way, so afterwards position and direction describe the last copy alone.
void WeaponData::Launch(CharacterBase* attacker, bool isGrowing) {
    if (!attacker) return;
    const Transform* facing = attacker->tran_Rotate ? attacker->tran_Rotate.get() : attacker->transform();
    Vector3 p = attacker->transform()->position();
    // The hand gives the height only; x and z stay at the fighter's centre, so the arm's pose
    // cannot shift the throw sideways.
    if (attacker->characterModel && attacker->characterModel->rightHandContainer)
        p.y = attacker->characterModel->rightHandContainer->position().y;
    positonLaunch = p;
    const Vector3 f = facing->forward();
    const Vector3 r = facing->right();
    const float D = damagePrefab.spawnForwardOffset;
    // Distances scale with the fighter's size, so a larger body also releases its copies farther
    // out and wider apart.
    const float h = 2 * attacker->Huge;
    const int N = attacker->BulletCount;
    const float step = SpreadStep(N);
    const Ability ability = MatchContext::ability();

    for (int k = 0; k < N; ++k) {
        // The copies share a full circle evenly: with N = 4 the angles 0, 90, 180 and 270 degrees
        // give forward, right, behind and left.
        if (ability == Ability::DiagonalAttack) {
            const float theta = 2 * Mathf::PI * static_cast<float>(k) / static_cast<float>(N);
            const Vector3 u = f * std::cos(theta) + r * std::sin(theta);
            position = p + u * D * h;
            direction = u;
        } else {
            // The same offset shifts the start and tilts the heading, so the copies fan out
            // instead of flying parallel. With N = 3 and Huge = 1, copy 1 has offset −0.25 × 2 =
            // −0.5 and heads about 27 degrees to the left.
            const float o = LateralOffset(k, step, h);
            position = p + f * D * h + r * o;
            direction = f + r * o;
        }
        Instantiate_Weapon(attacker, position, direction, isGrowing);
    }

    // These copies come on top of the N above. DiagonalAttack falls to the default because it has
    // already shaped the main loop.
    switch (ability) {
        case Ability::AttackBehind:
            position = p - f * 0.5f * D * h;
            direction = -f;
            Instantiate_Weapon(attacker, position, direction, isGrowing);
            break;
        case Ability::CrossAttack:
            for (float l : {0.5f, -0.5f}) {
                position = p + r * l * D * h;
                // The heading has length 0.5 here; Instantiate_Weapon uses it for the rotation
                // alone, not as a speed.
                direction = r * l;
                Instantiate_Weapon(attacker, position, direction, isGrowing);
            }
            break;
        case Ability::TripleArrow:
            for (float l : {0.75f, -0.75f}) {
                // Taking just the sign of l gives headings f + r and f − r, 45 degrees to either
                // side.
                const float side = l > 0 ? 1.0f : -1.0f;
                position = p + (r + f * 0.8f) * l * D * h;
                direction = f + r * side;
                Instantiate_Weapon(attacker, position, direction, isGrowing);
            }
            break;
        case Ability::Continuous:
            for (int k = 0; k < N; ++k) {
                // The second volley repeats the headings of the first but starts at the fighter
                // itself, without the D × h step forward, so it trails the first.
                position = p;
                direction = f + r * LateralOffset(k, step, h);
                Instantiate_Weapon(attacker, position, direction, isGrowing);
            }
            break;
        default:
            break;
    }
}

// Reuses an inactive pooled copy of the attacker's weapon, or else clones a live one, or else the
// prefab. The result is left in damageEntity.
void WeaponData::Instantiate_Weapon(CharacterBase* attacker, const Vector3& at, const Vector3& along,
                                    bool isGrowing) {
    if (!attacker) return;
    const Quaternion look = Quat::LookRotation(along);
    GUIManager* gui = MatchContext::gui();
    DamageEntity* reuse = nullptr;
    DamageEntity* active = nullptr;
    if (gui) {
        for (const Ref<DamageEntity>& entry : gui->listAllWeapon) {
            DamageEntity* copy = entry;
            if (!copy || copy->idWeapon != attacker->idGun) continue;
            // An inactive copy ends the search at once; live ones are remembered merely as a
            // template for cloning.
            if (!copy->gameObject()->activeSelf()) {
                reuse = copy;
                break;
            }
            active = copy;
        }
    }
    weaponPrefab = active;

    if (reuse) {
        reuse->transform()->SetPositionAndRotation(at, look);
        reuse->attacker = attacker;
        reuse->isGrowing = isGrowing;
        damageEntity = reuse;
        // Activation comes last, so the copy already has its new place, attacker and growth flag
        // when it wakes.
        reuse->gameObject()->SetActive(true);
        return;
    }

    // A new copy wakes only once its thrower is known: its start step reads it.
    Engine* engine = Engine::instance();
    if (!engine) return;
    engine->BeginConstruction();
    GameObject* made = active ? Instantiate(active->gameObject())
                              : Instantiate(CombatPrefabs::ThrownWeapon(attacker->idGun));
    DamageEntity* copy = made ? made->GetComponent<DamageEntity>() : nullptr;
    if (copy) {
        made->transform()->SetPositionAndRotation(at, look);
        copy->attacker = attacker;
        copy->isGrowing = isGrowing;
        // Joining the list is what lets a later throw reuse this copy once it is inactive. Without
        // a GUIManager there is no pool, and each throw makes a new object.
        if (gui) gui->listAllWeapon.push_back(copy);
    }
    engine->EndConstruction();
    damageEntity = copy;
}

}  // namespace vantorel
