/*
 * Puts together a fighter's object tree and connects it to the fighter component, in two steps.
 * BuildRig makes the root, the visible rig, the collision body and the sounds, and hands the rig's
 * parts back through `rig`. Wire then stores those parts in the CharacterBase and adds the effect
 * components. It relies on what BuildRig left behind, namely the CharacterModel and the sound
 * nodes' names, so BuildRig has to succeed first.
 */
#include "game/combat/fighter_prefab.h"

#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "game/combat/card_particle.h"
#include "game/combat/combat_prefabs.h"
#include "game/combat/destroy_obj.h"
#include "game/combat/effect_entity.h"
#include "game/presentation/fighter_rig_builder.h"
#include "game/presentation/game_assets.h"
#include "game/presentation/hit_feedback.h"

namespace vantorel {

namespace {

// How long the level-up swirl shows, seconds.
constexpr float kLevelUpSeconds = 1.2f;

// Passes a missing ring through as null, so the caller's reference simply stays empty.
TweenScale* AddRingTween(GameObject* ring, Vector3 from, Vector3 to) {
    if (!ring) return nullptr;
    auto* tween = ring->AddComponent<TweenScale>();
    tween->SetEnabled(false);  // plays when asked
    tween->duration = FighterPrefab::kRingGrowSeconds;
    tween->from = from;
    tween->to = to;
    return tween;
}

}  // namespace

// Returns null when the assets are missing or the rig cannot be built; the caller must check this
// before using `rig` or calling Wire.
GameObject* FighterPrefab::BuildRig(FighterKind kind, Transform* parent, bool player, FighterRig& rig) {
    GameAssets& assets = GameAssets::Shared();
    if (!assets.rigs) {
        Log::Warning("A fighter cannot be made: the game assets did not load");
        return nullptr;
    }
    GameObject* root = CreateGameObject(player ? "Player" : "Leader", parent);
    root->tag = player ? "Player" : "Leader";
    rig = assets.rigs->Build(root->transform(), kind);
    if (!rig) {
        // The root already hangs under `parent` at this point, so it has to be removed or an empty
        // fighter would stay in the scene.
        Destroy(root);
        return nullptr;
    }
    auto* model = rig.model->AddComponent<CharacterModel>();
    model->Wire(rig);

    // The player's body is a CharacterController; bots and zombies get a capsule of the same size
    // plus navigation parts.
    if (player) {
        auto* body = root->AddComponent<CharacterController>();
        body->radius = kBodyRadius;
        body->height = kBodyHeight;
        // Half the height up puts the bottom of the body at the root's origin: a height of 2 would
        // span 0 to 2 around a centre at 1. The capsule below follows the same rule.
        body->center = Vector3(0, kBodyHeight / 2, 0);
    } else {
        auto* body = root->AddComponent<CapsuleCollider>();
        body->radius = kBodyRadius;
        body->height = kBodyHeight;
        body->center = Vector3(0, kBodyHeight / 2, 0);
        auto* agent = root->AddComponent<NavMeshAgent>();
        agent->radius = kBodyRadius;
        agent->height = kBodyHeight;
        agent->SetEnabled(false);  // the bot's behaviour switches it on when it runs
        auto* obstacle = root->AddComponent<NavMeshObstacle>();
        // Agent and obstacle both start off, so a new bot takes no part in navigation until its
        // behaviour enables one of them.
        obstacle->SetEnabled(false);
    }
    SoundLibrary& sounds = assets.sounds;
    // Wire finds this node and "Audio_Die" by name, so a rename must be made in both places;
    // otherwise the sound reference stays unset without a warning.
    GameObject* sizeUp = CreateGameObject("Audio_SizeUp", root->transform());
    sizeUp->AddComponent<AudioSource>()->clip = sounds.Get("size_up");
    GameObject* die = CreateGameObject("Audio_Die", root->transform());
    die->AddComponent<AudioSource>()->clip =
        sounds.Get(kind == FighterKind::Fighter ? "death" : "zombie_death");
    return root;
}

// Meant to run once per rig: it adds EffectEntity, HitFeedback, the burst's DestroyObj and the
// ring tweens without looking for existing ones, so a second run would double them. Parts the rig
// may lack are tested; the root and the model must exist.
void FighterPrefab::Wire(CharacterBase& f, const FighterRig& rig) {
    GameObject* root = rig.root;
    // The scale comes from Huge as it stands now, so a starting size has to be set before this
    // call; later changes go through ScaleChar.
    root->transform()->SetLocalScale(Vector3(f.Huge));
    f.tran_Rotate = rig.tran_Rotate;
    f.characterModel = rig.model->GetComponent<CharacterModel>();
    f.mesh3D = rig.mesh3D;
    f.mesh3D_Die = rig.mesh3D_Die;
    f.obj_Die = rig.obj_Die;
    f.obj_CenterIndicator = rig.obj_CenterIndicator;
    f.obj_Crown = rig.obj_Crown;
    f.targetAttack = rig.targetAttack;
    f.myCollider = root->GetComponent<Collider>();
    if (Transform* t = root->transform()->Find("Audio_SizeUp"))
        f.audio_SizeUp = t->gameObject()->GetComponent<AudioSource>();
    if (Transform* t = root->transform()->Find("Audio_Die"))
        f.audio_Die = t->gameObject()->GetComponent<AudioSource>();

    if (GameObject* levelUp = rig.effect_LevelUp) {
        auto* effect = levelUp->AddComponent<EffectEntity>();
        effect->lifeTime = kLevelUpSeconds;
        effect->particleSystem = levelUp->GetComponent<ParticleSystem>();
        f.effect_LevelUp = effect;
    }
    if (GameObject* hit = rig.effect_GetHit) {
        // Has to come before the lookup below, since it adds the Card_Particle when the node has
        // none.
        CombatPrefabs::MakeHitEffect(hit);
        f.effect_GetHit = hit->GetComponent<Card_Particle>();
    }
    auto* feedback = root->AddComponent<HitFeedback>();
    if (GameObject* burst = rig.effect_KillBurst) {
        auto* off = burst->AddComponent<DestroyObj>();
        // The burst is hidden after 1 s and kept, so feedback->killBurst stays valid for another
        // use.
        off->isDisable = true;
        off->lifeTime = 1;
        feedback->killBurst = burst;
    }
    f.hitFeedback = feedback;
    // The player's reach ring lies under it; the second ring, the enlarged reach of a held energy,
    // grows in from nothing when energy is taken.
    if (dynamic_cast<PlayerController*>(&f)) {
        // The test above goes by the object's type and not by isPlayer(), so it works before
        // f.PlayerController is assigned. Both ends of this ring's tween are its present scale, so
        // playing it changes nothing until they are given new values.
        if (GameObject* ring = rig.rangeRing) {
            ring->SetActive(true);
            f.twn_Scale_RangeAttack =
                AddRingTween(ring, ring->transform()->localScale(), ring->transform()->localScale());
        }
        if (GameObject* fake = rig.rangeRingFake) {
            fake->SetActive(true);
            // The ring is active but has zero size, so it stays invisible until its tween takes it
            // from 0 to 1.5.
            fake->transform()->SetLocalScale(Vector3(0.0f));
            f.twn_Scale_RangeAttack_Fake = AddRingTween(fake, Vector3(0.0f), Vector3(1.5f));
        }
    }
}

}  // namespace vantorel
