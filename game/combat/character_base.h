#pragma once

#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/types.h"
#include "game/data/enums.h"

namespace vantorel {

class AudioSource;
class Card_Particle;
class CharacterModel;
class Collider;
class Corona;
class EffectEntity;
class GameObject;
class HitFeedback;
class Indicator;
class Leader;
class PlayerController;
class SkinnedMeshRenderer;
class Transform;
class TweenScale;

// What every fighter of an arena carries: the player's (PlayerController), the bots (Leader) and
// the zombies (Corona). Identity, looks, hit points, level, size and state, and what happens to
// every fighter alike: a hit, a kill and the level it brings, growing, re-tinting, and the weapon
// coming back to the hand after a throw. Movement, decisions and the animation steps are the
// subclasses' and the drivers' business.
class CharacterBase : public Component {
  public:
    int idChar = 0;             // slot in the screen manager's listAllChar; 0 is the player
    int idMaterial = 0;         // colour id: listColors (interface colour), listColorsChar (body tint)
    Color color{1.0f};          // interface colour: name tag, range ring, level-up effect
    std::string namePlayer;     // display name
    int rank = 0;               // rank shown on the name tag
    int idCharSkin = 0;         // character skin id
    int idGun = 0;              // weapon id
    int idSkin = 0;             // weapon colour skin id
    int Hp = 1, HpMax = 1;      // hit points and their start value
    int level = 0;              // current level
    int kill_Exp = 0;           // kill experience
    int point_gold = 0;         // score of the match (kills, doubled by GoldMiner)
    int BulletCount = 1;        // weapons thrown per attack
    float Huge = 0.5f;          // size factor; the fighter's scale on all three axes
    int isRebornCount = 0;      // times the fighter has re-entered the match
    int energy = 0;             // energy pickups held; the next attack is the strong one while > 0
    bool isBoss = false;        // this zombie is a boss
    bool isInvincible = false;  // hits are ignored
    bool isAutoAttack = false;  // a bot has started a throw and may not start another
    bool isCanReborn = false;   // the fighter may re-enter after dying
    int idCharKillBy = -1;      // idChar of the fighter that killed this one; -1 = none
    Ref<Indicator> indicator;   // the name tag
    Ref<Collider> myCollider;   // body collider; off while dead
    Ref<GameObject> obj_Crown;  // crown over the leading fighter
    Ref<GameObject> obj_CenterIndicator;  // centre of the body: hit effects, name tag anchor
    Ref<Transform> tran_Rotate;           // the turning part of the body (facing)
    Ref<TweenScale> twn_Scale_RangeAttack, twn_Scale_RangeAttack_Fake;  // attack-range rings
    Ref<GameObject> targetAttack;  // marker shown on this fighter while it is targeted
    Ref<EffectEntity> effect_LevelUp;
    bool isPlayingAttackAnim = false;  // the player's attack routine is running
    Ref<AudioSource> audio_SizeUp, audio_Die;
    Ref<SkinnedMeshRenderer> mesh3D_Die, mesh3D_Zombie, mesh3D, mesh3D_2, mesh3D_3;
    Ref<GameObject> obj_Die;                           // dead body, shown while dead
    Ref<CharacterModel> characterModel;                // held weapon, skin pieces, animator
    Ref<CharacterBase> charMinDistance;                // nearest living enemy (target search)
    float minDistance = -1;                            // its distance, -1 when none
    float distanceUser = 0;                            // a zombie's distance to the player, last step
    bool isMoveToEnergy = false;                       // heading for a pickup (bots)
    int idMinDistance_Energy = -1;                     // nearest visible pickup in listEnergy, -1 when none
    float minDistance_Energy = -1;                     // its distance, -1 when none
    Coroutine AttackCoroutine;                         // the attack routine in progress
    float range_CharSkin = 0;                          // range bonus of the worn skin (0.2 = 20 % farther)
    Ref<HitFeedback> hitFeedback;                      // the flash of a landed hit and the burst of a kill
    Ref<Card_Particle> effect_GetHit;                  // shown when this fighter is hit outside Vazodo Rero
    Ref<vantorel::PlayerController> PlayerController;  // this fighter as each kind, when it is one
    Ref<Leader> leader;
    Ref<Corona> zombie;
    Char_State charState = Char_State::OutGame;
    Ani_State ani = Ani_State::None, ani_Apply = Ani_State::None;
    std::map<Ani_Parameter, int> dic_AniParams;  // animator parameter ids

    // Registers the animator parameters. Subclasses call it first.
    void Awake() override;

    // A hit of `damage` hit points by `attacker` (none for a hit without a fighter behind it).
    void ReceiveDamage(CharacterBase* attacker, int damage);
    // Scores a kill of `charKilled` (none for an ability granted) and levels up; `reloadLevel`
    // has no effect.
    void IncreaseKill(Ability ability_Type, CharacterBase* charKilled, bool reloadLevel = true);
    // The level the kill experience gives.
    int ReloadLevel() const;
    // Sets the size for size level `level_Huge`.
    void ScaleChar(int level_Huge);
    // Paints the body and the attached models: `idCharSkinFull` below -5 means the fighter's own
    // skin; `isDead` greys the body-following skin meshes.
    void ChangeMaterial(bool isDead, int idCharSkinFull);
    // Shows the held weapon again 0.4 s after a throw, and lets a bot attack again 0.6 s later.
    Routine EnableWeapon();

    // Whether this fighter is the match's player (its PlayerController).
    bool isPlayer() const;
    // Sets an animator parameter registered in dic_AniParams (others by name).
    void SetAnimBool(Ani_Parameter parameter, bool value);
    // Shows or hides the held weapon model (nothing without one).
    void ShowWeaponModel(bool show);
    bool isWeaponModelShown() const;

    // The zombie kind (Leader's zombieType; None for the player) and the hat a hat zombie loses.
    virtual ZombieType GetZombieType() const { return ZombieType::None; }
    virtual GameObject* GetHat() const { return nullptr; }

  protected:
    // Runs the delayed level-up feedback after a kill or a grant.
    void LevelUpFeedback(bool killed);
    // Shows the current score on the name tag.
    void RefreshNameTag();
};

}  // namespace vantorel
