/*
 * Resolves what happens to a fighter when it is hit, kills, levels up, grows or is repainted. A
 * hit enters through ReceiveDamage, which filters it, lowers Hp and, on a death, calls the
 * attacker's IncreaseKill. That adds score and experience, asks ReloadLevel for the level this
 * gives, applies one ability step and starts the feedback a moment later. Mode, upgrades and
 * screens are read from MatchContext at each call, so most steps test for a missing manager before
 * using it. ChangeMaterial sets `color`, which the kill burst and the level-up effect use, so it
 * has to run before they can show the fighter's colour.
 */
#include "game/combat/character_base.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/timer.h"
#include "engine/render/material.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/combat/effect_entity.h"
#include "game/combat/match_context.h"
#include "game/combat/player_controller.h"
#include "game/common/vibration.h"
#include "game/data/game_save.h"
#include "game/match/game_manager.h"
#include "game/presentation/cam_follower.h"
#include "game/presentation/character_model.h"
#include "game/presentation/game_assets.h"
#include "game/presentation/hit_feedback.h"
#include "game/presentation/indicator.h"
#include "game/screens/gui_manager.h"

namespace vantorel {

namespace {

const Color kGrey(0.5f, 0.5f, 0.5f, 1.0f);
const Color kWhite(1.0f);
const Color kSetTint(0.8f, 0.8f, 0.8f, 0.8f);

// Colour ids may be out of range, -1 included; those give the fallback, white unless the caller
// passes another, instead of reading past the list.
Color At(const std::vector<Color>& list, int index, Color fallback = kWhite) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)]
                                                                  : fallback;
}

// Copies the tint and texture of `body` into material `slot` of `r`.
void CopyLook(SkinnedMeshRenderer* r, size_t slot, const Material& body) {
    if (!r) return;
    auto mats = r->materials();
    // A mesh with too few materials is left as it is: slot 2 needs at least three.
    if (slot >= mats.size()) return;
    mats[slot]->SetColor(body.color());
    mats[slot]->SetMainTexture(body.mainTexture());
}

}  // namespace

// Each id is the hash of the enumerator's own name, so renaming an Ani_Parameter value also
// changes which animator parameter it drives.
void CharacterBase::Awake() {
    // IsWalk and IsBite are the zombies' own (Corona registers what it uses).
    for (Ani_Parameter p : {Ani_Parameter::IsIdle, Ani_Parameter::IsDead, Ani_Parameter::IsAttack,
                            Ani_Parameter::IsUlti, Ani_Parameter::IsWin, Ani_Parameter::IsDance})
        dic_AniParams[p] = Animator::StringToHash(EnumName(p));
}

// The answer depends on the PlayerController reference being set, not on idChar, so code that runs
// before it is assigned sees a fighter that is not the player.
bool CharacterBase::isPlayer() const {
    return static_cast<bool>(PlayerController);
}

void CharacterBase::SetAnimBool(Ani_Parameter parameter, bool value) {
    Animator* animator = characterModel ? characterModel->TempAnimator.get() : nullptr;
    if (!animator) return;
    auto it = dic_AniParams.find(parameter);
    // A parameter missing from the map is hashed on the spot, so an unregistered one still works
    // at the cost of a hash per call.
    animator->SetBool(it != dic_AniParams.end() ? it->second : Animator::StringToHash(EnumName(parameter)),
                      value);
}

void CharacterBase::ShowWeaponModel(bool show) {
    if (characterModel && characterModel->weapon) characterModel->weapon->gameObject()->SetActive(show);
}

bool CharacterBase::isWeaponModelShown() const {
    return characterModel && characterModel->weapon && characterModel->weapon->gameObject()->activeSelf();
}

// Runs in a fixed order: reasons to ignore the hit, the shield, the loss of Hp with its visible
// effects, then the credit for a kill. A return before the subtraction leaves Hp untouched.
void CharacterBase::ReceiveDamage(CharacterBase* attacker, int damage) {
    GameManager* gm = MatchContext::gm();
    // The Hp test also makes a death count once: a second weapon landing on a fighter already at 0
    // would otherwise credit another kill.
    if (Hp <= 0 || isInvincible || !gm) return;
    const int mode = MatchContext::mode();
    // Mode 1 lets hits through while the game is not running; the check below decides when its
    // hits stop counting.
    if (!gm->isGameRunning && mode != 1) return;
    GUIManager* gui = MatchContext::gui();
    if (mode == 1 && gui) {
        // The match is decided: no more hits count.
        const vantorel::PlayerController* player = gui->playerInstance;
        // Inside this class the bare name PlayerController means the member, so the type has to be
        // written with its namespace.
        const bool playerAlive = player && player->Hp > 0;
        // Both cases mean one fighter is left: the living player with 0 bots, or 1 bot after the
        // player's death. A missing player counts as dead.
        if ((playerAlive && gui->amountAILeft == 0) || (!playerAlive && gui->amountAILeft == 1)) return;
    }
    if (mode == 2 && isPlayer()) {
        vantorel::PlayerController* self = PlayerController;
        // Charges left are the upgrade's value minus the shields already opened. With a value of
        // 2, the first two shielded hits see 2 and 1 and are absorbed whole; the next sees 0 and
        // costs Hp.
        const float charges =
            MatchContext::upgradeValue(Property::ShieldTime) - static_cast<float>(self->amountOpen_Shield);
        if (charges > 0) {
            self->amountOpen_Shield += 1;
            if (self->obj_Shield) self->obj_Shield->SetActive(true);
            self->ReloadShieldIcons();
            // Set before the timer starts, so hits during the next second return at the top and
            // neither spend another charge nor start a second timer.
            isInvincible = true;
            Timer::Schedule(this, 1.0f, [self] {
                if (self->obj_Shield) self->obj_Shield->SetActive(false);
                self->isInvincible = false;
            });
            return;
        }
    }
    Hp -= damage;
    if (HitFeedback* feedback = hitFeedback) {
        feedback->Flash();
        // A hit may take Hp below 0, so death is tested as `<= 0` here and below.
        if (Hp <= 0) feedback->Burst(color);
    }
    if (GetZombieType() == ZombieType::Zombie_Hat && Hp == 1)
        if (GameObject* hat = GetHat()) hat->SetActive(false);
    if (GetZombieType() == ZombieType::Boss && Hp > 0 && HpMax > 0) {
        // A boss shrinks as it loses Hp. At level 10 with 3 of 4 Hp left, the level part is
        // hugeLevelUp * 7.5 instead of hugeLevelUp * 10. The casts matter: integer division would
        // turn 3 / 4 into 0.
        Huge = gm->hugeBase + 0.05f +
               gm->hugeLevelUp * static_cast<float>(level) *
                   (static_cast<float>(Hp) / static_cast<float>(HpMax));
        transform()->SetLocalScale(Vector3(Huge));
    }
    // A death without an attacker ends here: idCharKillBy keeps its value and nobody scores.
    if (!attacker || Hp > 0) return;
    idCharKillBy = attacker->idChar;
    // The player's kill brings an extra weapon in mode 2 and size in other modes. A kill by
    // another fighter brings size outside mode 2 and no score or experience in mode 2.
    if (attacker->isPlayer())
        attacker->IncreaseKill(mode == 2 ? Ability::BulletPlus : Ability::StartBigger, this);
    else if (mode != 2)
        attacker->IncreaseKill(Ability::StartBigger, this);
}

// Serves both kills and grants. Without `charKilled` the scoring is skipped and the ability is
// applied whatever the level, which itself stays unchanged; with it, the ability is applied when
// the new experience reaches a higher level.
void CharacterBase::IncreaseKill(Ability ability_Type, CharacterBase* charKilled, bool /*reloadLevel*/) {
    const bool goldMiner = MatchContext::hasAbility(Ability::GoldMiner);
    const bool zombieCity = MatchContext::isZombieCity();
    if (charKilled) {
        if (isPlayer()) {
            if (GUIManager* gui = MatchContext::gui()) {
                gui->ShowTextWhenKill(goldMiner ? 2 : 1);
                // The player's own kill lands: a short shake of the view and its own sound.
                if (vantorel::camFollower* rig = gui->camFollower) rig->Shake();
                if (MatchContext::isSound() && gui->audio_Kill) gui->audio_Kill->Play();
            }
        }
        point_gold += goldMiner ? 2 : 1;
        // In Zombie City a victim is worth its level plus one, doubled by GoldMiner: level 2 gives
        // 3, or 6 with the ability. Elsewhere a kill is worth 1 even with GoldMiner, which there
        // doubles just the gold.
        kill_Exp += zombieCity ? (charKilled->level + 1) * (goldMiner ? 2 : 1) : 1;
    }
    const int L = ReloadLevel();
    if (level < L || !charKilled) {
        // Stored before the switch because StartBigger scales by the new level; a grant uses size
        // level 1 instead.
        if (charKilled) level = L;
        switch (ability_Type) {
            case Ability::StartBigger:
                ScaleChar(charKilled ? level : 1);
                break;
            case Ability::MoveFaster:
                if (isPlayer()) PlayerController->ReloadSpeed();
                break;
            case Ability::BulletPlus:
                BulletCount += 1;
                break;
            default:
                // Abilities from 0 up to GoldMiner without a case of their own pass silently;
                // values outside that range are logged.
                if (static_cast<int>(ability_Type) > static_cast<int>(Ability::GoldMiner) ||
                    static_cast<int>(ability_Type) < 0)
                    Log::Error("Lỗi Next Level");
                break;
        }
        // The delayed call needs to know just whether there was a victim, so it captures a bool
        // and does not depend on the victim still existing 0.05 s later.
        const bool killed = charKilled != nullptr;
        Timer::Schedule(this, 0.05f, [this, killed] { LevelUpFeedback(killed); });
    } else if (isPlayer() && charKilled) {
        // A player's kill that brings no level gets this weaker pulse; LevelUpFeedback gives the
        // stronger one otherwise.
        Vibration::Vibrate(MatchContext::isIOS() ? 6 : 25);
    }
    RefreshNameTag();
}

void CharacterBase::LevelUpFeedback(bool killed) {
    if (effect_LevelUp && (isPlayer() || !MatchContext::isZombieCity())) effect_LevelUp->PlayEffect(color);
    if (isPlayer() && killed) {
        if (GUIManager* gui = MatchContext::gui()) gui->ShowTextWhenSizeUp();
        Vibration::Vibrate(MatchContext::isIOS() ? 15 : 50);
    }
    if (MatchContext::isSound() && audio_SizeUp) audio_SizeUp->Play();
}

// Outside Zombie City each point of experience is a level. Inside, the search runs from the
// highest threshold down and returns the first one reached: with thresholds 2, 5, 9 and 6
// experience it skips 9, meets 5 at index 1 and returns 2.
int CharacterBase::ReloadLevel() const {
    if (!MatchContext::isZombieCity()) return kill_Exp;
    const GameManager* gm = MatchContext::gm();
    if (!gm) return 0;
    const std::vector<int>& thresholds = gm->amountKill_NextAbility;
    // The player's Vazodo Rero level is capped by the weapons-per-throw upgrade.
    const float cap = MatchContext::upgradeValue(Property::BulletCap);
    for (int k = static_cast<int>(thresholds.size()) - 1; k >= 0; --k) {
        // Index k stands for level k + 1, so a cap of 1 leaves the player index 0 and at most
        // level 1. Other fighters are not capped.
        if (isPlayer() && !(static_cast<float>(k) < cap)) continue;
        if (kill_Exp >= thresholds[static_cast<size_t>(k)]) return k + 1;
    }
    return 0;
}

void CharacterBase::ScaleChar(int level_Huge) {
    const GameManager* gm = MatchContext::gm();
    if (!gm) return;
    // Kept before Huge is overwritten, because ReloadRangeUI is given the previous size.
    const float hugeOld = Huge;
    Huge = gm->hugeBase + gm->hugeLevelUp * static_cast<float>(level_Huge);
    transform()->SetLocalScale(Vector3(Huge));
    if (isPlayer()) {
        PlayerController->ReloadSpeed();
        PlayerController->ReloadRangeUI(hugeOld);
    }
    if (obj_Crown) obj_Crown->transform()->SetLocalScale(Vector3(1.0f));
}

// Works out the skin and interface colour, paints the first material of mesh3D, then passes that
// look on to the other body meshes. The copying has to stay last, or they would take the old look.
void CharacterBase::ChangeMaterial(bool isDead, int idCharSkinFull) {
    const GameManager* gm = MatchContext::gm();
    if (!gm) return;
    // Ids from -5 to -1 are not replaced by the worn skin; they match no skin, so the fighter gets
    // its plain idMaterial colours.
    const int skinId = idCharSkinFull < -5 ? idCharSkin : idCharSkinFull;
    const Data_CharSkin* skin = skinId >= 0 && static_cast<size_t>(skinId) < gm->listCharSkin.size()
                                    ? &gm->listCharSkin[static_cast<size_t>(skinId)]
                                    : nullptr;
    const bool ownColour = skin && skin->idMaterial >= 0;
    color = At(gm->listColors, ownColour ? skin->idMaterial : idMaterial);

    std::shared_ptr<Material> body;
    if (mesh3D) {
        auto mats = mesh3D->materials();
        if (!mats.empty()) body = mats[0];
    }
    if (body) {
        if (!ownColour) {
            body->SetColor(At(gm->listColorsChar, idMaterial));
            body->SetMainTexture(nullptr);
        } else {
            auto texture = GameAssets::Shared().textures.Get(skin->texure_Skin);
            body->SetMainTexture(texture);
            // A skin whose texture is not available falls back to the flat body colour of its own
            // idMaterial.
            body->SetColor(texture ? kSetTint : At(gm->listColorsChar, skin->idMaterial));
        }
    }

    if (isPlayer() || !MatchContext::isZombieCity()) {
        if (CharacterModel* model = characterModel) {
            for (SkinModel& s : model->listSkinModel) {
                if (s.obj_3D) s.obj_3D->ApplyColors();
                if (s.skinMesh3D)
                    for (auto& m : s.skinMesh3D->materials()) m->SetColor(isDead ? kGrey : kWhite);
            }
            if (model->weapon) model->weapon->ApplyColors();
        }
    }

    if (!body) return;
    // This mesh shares the material object itself, so later changes to it show on both; the three
    // below receive copies of its colour and texture and need this method run again.
    if (mesh3D_2) mesh3D_2->SetSharedMaterial(body);
    CopyLook(mesh3D_3, 2, *body);
    CopyLook(mesh3D_Die, 0, *body);
    CopyLook(mesh3D_Zombie, 0, *body);
}

void CharacterBase::RefreshNameTag() {
    if (Indicator* tag = indicator) tag->UpdateText();
}

// The flag clears 0.4 + 0.6 = 1.0 s after the start. A routine stopped before then leaves
// isAutoAttack as it was.
Routine CharacterBase::EnableWeapon() {
    co_await WaitForSeconds{0.4f};
    ShowWeaponModel(true);
    co_await WaitForSeconds{0.6f};
    isAutoAttack = false;
}

}  // namespace vantorel
