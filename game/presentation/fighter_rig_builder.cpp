/*
 * Turns the loaded models into a ready-to-animate node tree for one fighter, zombie or dog, and
 * hands back a FighterRig whose fields point into that tree. The constructor makes the three
 * animation controllers once, and Build gives each rig's Animator the one for its kind. Build
 * first asks Problem whether the library can serve the kind, and only then creates nodes, because
 * the later steps use models and bones without looking again. The body scale sits on the "Rotate"
 * node, so nodes hung directly on the root multiply by kBodyScale themselves where they must match
 * the body. Overlays, hat, crown, markers and effects start hidden.
 */
#include "game/presentation/fighter_rig_builder.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/model_library.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

namespace vantorel {

namespace {

using S = CharSkin_Skeleton;

// Pairs a bone's name with an offset. The bone strings are literals, so the pointer stays valid
// after Place returns.
struct SlotPlace {
    const char* bone;
    Vector3 position;  // container position in the bone's space, metres at scale 1
};

// Where each slot's container sits on its bone. The head container is the centre of the head
// (hats are placed from there); the body containers are the centres of the belly and chest; the
// arm containers are halfway down the segment.
SlotPlace Place(FighterKind kind, S slot) {
    // Only the offsets depend on the kind; the bone names are the same for a dog, which
    // SlotBoneName relies on.
    const bool dog = kind == FighterKind::Dog;
    switch (slot) {
        case S::None:
            return {"Model", {0, 0, 0}};
        case S::Head:
            return {"Head", dog ? Vector3(0, 0.04f, 0.02f) : Vector3(0, 0.3f, 0)};
        case S::Pants:
            return {"Hips", {0, 0, 0}};
        case S::L_Hand:
            return {"L_Hand", {0, -0.04f, 0}};
        case S::Spine2:
            return {"Spine2", dog ? Vector3(0) : Vector3(0, 0.09f, 0)};
        case S::L_Foot:
            return {"L_Foot", {0, 0, 0}};
        case S::R_Foot:
            return {"R_Foot", {0, 0, 0}};
        case S::Spine:
            return {"Spine", dog ? Vector3(0) : Vector3(0, 0.1f, 0)};
        case S::R_Hand:
            return {"R_Hand", {0, -0.04f, 0}};
        case S::L_Shoulder:
            return {"L_Shoulder", dog ? Vector3(0) : Vector3(-0.08f, 0, 0)};
        case S::L_Arm:
            return {"L_Arm", {0, -0.09f, 0}};
        case S::L_ForeArm:
            return {"L_ForeArm", {0, -0.08f, 0}};
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new slot is added without a case.
    return {"Model", {0, 0, 0}};
}

// Model names for one kind. A null entry means the kind has no such part: RequiredModels leaves it
// out, and Build skips making it.
struct KindModels {
    const char* body;
    const char* dead;
    const char* suit;   // Spine slot's body-following mesh, or null
    const char* pants;  // Pants slot's body-following mesh, or null
    const char* hat;    // obj_Hat, or null
};

// Zombies share the fighter's suit and pants meshes, so those two models are bound to bones by
// name on either body.
KindModels ModelsOf(FighterKind kind) {
    switch (kind) {
        case FighterKind::Zombie:
            return {"fighter_zombie", "fighter_zombie_dead", "fighter_suit", "fighter_pants",
                    "zombie_hat_cone"};
        case FighterKind::Dog:
            return {"dog_zombie", "dog_zombie_dead", nullptr, nullptr, nullptr};
        case FighterKind::Fighter:
            break;
    }
    return {"fighter", "fighter_dead", "fighter_suit", "fighter_pants", nullptr};
}

// Both controller makers register this one list, so the same names exist for each kind even where
// no transition reads them.
const char* const kParameters[] = {"IsIdle", "IsDead",  "IsAttack", "IsUlti",
                                   "IsWin",  "IsDance", "IsWalk",   "IsBite"};

// Each transition has an empty source name, so its conditions carry the whole choice of state.
// Priority is written into them: a lower state demands that the higher flags it yields to are
// false. A new state therefore needs its flag added as false to the states that must give way to
// it.
std::shared_ptr<const AnimatorController> MakeFighterController() {
    auto c = std::make_shared<AnimatorController>();
    for (const char* p : kParameters)
        c->AddParameter(p, AnimatorController::ParameterType::Bool, std::string_view(p) == "IsIdle");
    c->AddState("Idle", PoseClip::Idle);
    c->AddState("Run", PoseClip::Run);
    // There is no separate walking clip: Walk reuses Run with a factor of 0.55.
    c->AddState("Walk", PoseClip::Run, 0.55f);
    c->AddState("Attack", PoseClip::AttackThrow);
    c->AddState("Ulti", PoseClip::StrongThrow);
    c->AddState("Dance", PoseClip::Dance);
    c->AddState("Win", PoseClip::Win);
    c->AddState("Dead", PoseClip::Dead);
    // Dead tests nothing but IsDead, and the other transitions demand IsDead false, so no other
    // flag can keep a dead fighter in another state.
    c->AddTransition("", "Dead", {{"IsDead", true}}, 0.08f);
    c->AddTransition("", "Win", {{"IsDead", false}, {"IsWin", true}});
    // Ulti and Attack both need IsAttack and are told apart by IsUlti. IsUlti alone starts
    // neither: with IsAttack false, both conditions fail.
    c->AddTransition("", "Ulti", {{"IsDead", false}, {"IsWin", false}, {"IsAttack", true}, {"IsUlti", true}},
                     0.08f);
    c->AddTransition("", "Attack",
                     {{"IsDead", false}, {"IsWin", false}, {"IsAttack", true}, {"IsUlti", false}}, 0.08f);
    c->AddTransition("", "Dance",
                     {{"IsDead", false}, {"IsWin", false}, {"IsAttack", false}, {"IsDance", true}});
    // IsIdle may stay true during a throw. With IsIdle and IsAttack both true, this transition
    // fails on IsAttack and Attack matches instead. With the starting values, where only IsIdle is
    // true, this is the one that matches.
    c->AddTransition(
        "", "Idle",
        {{"IsDead", false}, {"IsWin", false}, {"IsAttack", false}, {"IsDance", false}, {"IsIdle", true}});
    c->AddTransition(
        "", "Walk",
        {{"IsDead", false}, {"IsWin", false}, {"IsAttack", false}, {"IsIdle", false}, {"IsWalk", true}});
    // Run has no flag of its own; it is what remains. With all eight parameters false, this is the
    // only transition whose conditions hold.
    c->AddTransition(
        "", "Run",
        {{"IsDead", false}, {"IsWin", false}, {"IsAttack", false}, {"IsIdle", false}, {"IsWalk", false}});
    return c;
}

// Zombies and dogs: the same parameters, walking by default.
std::shared_ptr<const AnimatorController> MakeCrawlerController(bool dog) {
    // The five transitions below cover each combination of IsDead, IsWin, IsBite and IsWalk
    // exactly once, so one state always matches. IsIdle, IsAttack, IsUlti and IsDance are
    // registered but not tested, so setting them changes nothing here.
    auto c = std::make_shared<AnimatorController>();
    for (const char* p : kParameters)
        c->AddParameter(p, AnimatorController::ParameterType::Bool, std::string_view(p) == "IsWalk");
    // The dog uses one clip, DogRun, for Walk, Run and Bite, with factors 0.45, 1.0 and 1.5. The
    // zombie uses ZombieWalk for the first two, with 1.0 and 2.0, and has its own Bite clip.
    c->AddState("Walk", dog ? PoseClip::DogRun : PoseClip::ZombieWalk, dog ? 0.45f : 1.0f);
    c->AddState("Run", dog ? PoseClip::DogRun : PoseClip::ZombieWalk, dog ? 1.0f : 2.0f);
    c->AddState("Bite", dog ? PoseClip::DogRun : PoseClip::Bite, dog ? 1.5f : 1.0f);
    c->AddState("Win", dog ? PoseClip::Idle : PoseClip::Dance);
    c->AddState("Dead", dog ? PoseClip::Rest : PoseClip::Dead);
    c->AddTransition("", "Dead", {{"IsDead", true}}, 0.08f);
    c->AddTransition("", "Win", {{"IsDead", false}, {"IsWin", true}});
    c->AddTransition("", "Bite", {{"IsDead", false}, {"IsWin", false}, {"IsBite", true}}, 0.1f);
    c->AddTransition("", "Walk", {{"IsDead", false}, {"IsWin", false}, {"IsBite", false}, {"IsWalk", true}});
    // Clearing IsWalk is what starts the chase; there is no separate running flag.
    c->AddTransition("", "Run", {{"IsDead", false}, {"IsWin", false}, {"IsBite", false}, {"IsWalk", false}});
    return c;
}

// Searches depth first: a child is tested, then its whole subtree, before the next sibling. The
// root itself is never tested, and the first match wins, so a node added under the model should
// not take a bone's name.
Transform* FindDeep(Transform* root, std::string_view name) {
    for (Transform* c : root->children()) {
        if (c->gameObject()->name == name) return c;
        if (Transform* t = FindDeep(c, name)) return t;
    }
    return nullptr;
}

// A body-following mesh made from a rigged model, driven by the body's own bones (matched by
// name), so it bends with the body. Hidden until a skin shows it.
SkinnedMeshRenderer* Overlay(const ModelLibrary& lib, const char* name, Transform* model,
                             const SkinnedMeshRenderer& body) {
    // A null result means there is no overlay to show; Build turns it into isSkinMesh being false
    // for that slot.
    const Model* m = lib.Find(name);
    if (!m || !m->rigged()) return nullptr;
    std::vector<Transform*> bones;
    // The list follows the bone order of the overlay's model, not the body's, because skin weights
    // refer to bones by index. Sorting it or dropping entries would attach vertices to the wrong
    // bones.
    for (const Model::Bone& b : m->bones) bones.push_back(FindDeep(model, b.name));
    GameObject* node = CreateGameObject(name, model);
    auto* r = node->AddComponent<SkinnedMeshRenderer>();
    r->SetSharedMesh(m->mesh());
    r->SetBones(bones);
    r->SetRootBone(body.rootBone());
    r->SetSharedMaterials(m->materials);
    node->SetActive(false);
    return r;
}

// A flat marker on the ground: it casts no shadow and starts hidden.
GameObject* Marker(const ModelLibrary& lib, const char* model, const char* name, Transform* parent) {
    GameObject* g = lib.Instantiate(model, parent);
    g->name = name;
    // Not each marker model must have a Renderer on its top node, hence the test.
    if (auto* r = g->GetComponent<Renderer>()) r->shadowCastingMode = ShadowCastingMode::Off;
    g->SetActive(false);
    return g;
}

// Common base of the effects: one burst, no looping. The Vector2 arguments are low and high ends
// of a range, so equal ends give a fixed value. Callers adjust gravity, drag and shape on the
// returned system.
ParticleSystem* Burst(GameObject* g, Vector2 lifetime, Vector2 speed, Vector2 size, Color color, int count) {
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->main.duration = 1.0f;
    ps->main.loop = false;
    ps->main.startLifetime = lifetime;
    ps->main.startSpeed = speed;
    ps->main.startSize = size;
    ps->main.startColor = color;
    // The whole count is released at time 0, in a single cycle. LevelUpEffect changes this entry
    // through bursts[0], so it has to stay the first one.
    ps->bursts.push_back({0.0f, count, 1, 0.0f});
    return ps;
}

// Sparks flying off the point of impact, over a short white flash.
GameObject* HitEffect(Transform* parent) {
    GameObject* g = CreateGameObject("Effect_GetHit", parent);
    ParticleSystem* sparks =
        Burst(g, {0.2f, 0.35f}, {3.0f, 6.0f}, {0.25f, 0.45f}, {1.0f, 0.9f, 0.45f, 1.0f}, 18);
    sparks->main.gravityModifier = 0.5f;
    sparks->main.drag = 2.5f;
    sparks->main.endSize = 0.2f;
    sparks->shapeRadius = 0.08f;
    // The flash is a child node, so showing or hiding the effect's node covers both systems.
    GameObject* flash = CreateGameObject("Flash", g->transform());
    // A single particle with no speed that lives 0.12 seconds: it stays on the spot and is gone
    // before the shortest-lived spark, at 0.2.
    ParticleSystem* f = Burst(flash, {0.12f, 0.12f}, {0.0f, 0.0f}, {1.1f, 1.1f}, {1.0f, 1.0f, 1.0f, 0.9f}, 1);
    f->main.endSize = 1.6f;
    g->SetActive(false);
    return g;
}

// The pieces of a kill: chunky bits in the fighter's colour thrown out and falling, over a ring
// of the same colour spreading on the spot. Sized for the body's drawing scale; it stays where
// the fighter fell (world space) even when the fighter is put elsewhere.
GameObject* KillBurst(Transform* parent) {
    GameObject* g = CreateGameObject("Effect_KillBurst", parent);
    // The effect hangs under the rig's root and not under "Rotate", so it does not inherit the
    // body scale and has to multiply by it. With kBodyScale at 2, speeds of 3.5 to 7.5 become 7 to
    // 15.
    const float s = FighterRigBuilder::kBodyScale;
    ParticleSystem* bits =
        Burst(g, {0.45f, 0.8f}, {3.5f * s, 7.5f * s}, {0.22f * s, 0.42f * s}, Color(1), 26);
    bits->main.gravityModifier = 1.6f;
    bits->main.drag = 1.2f;
    bits->main.endSize = 0.05f;
    bits->main.worldSpace = true;
    bits->shapeRadius = 0.2f * s;
    // The ring is a second system with its own start colour, so tinting the bits does not tint the
    // ring.
    GameObject* ring = CreateGameObject("Ring", g->transform());
    ParticleSystem* r =
        Burst(ring, {0.28f, 0.28f}, {0.0f, 0.0f}, {0.8f * s, 0.8f * s}, Color(1, 1, 1, 0.8f), 1);
    r->main.endSize = 2.6f * s;
    r->main.worldSpace = true;
    g->SetActive(false);
    return g;
}

// A rising swirl of sparkles; its colour is set to the fighter's when played.
GameObject* LevelUpEffect(Transform* parent) {
    GameObject* g = CreateGameObject("Effect_LevelUp", parent);
    ParticleSystem* ps = Burst(g, {0.55f, 0.85f}, {2.0f, 4.0f}, {0.3f, 0.5f}, {1.0f, 1.0f, 1.0f, 1.0f}, 20);
    // Two cycles 0.15 seconds apart give 20 sparkles at once and 20 more shortly after, 40 in
    // total.
    ps->bursts[0].cycles = 2;
    ps->bursts[0].interval = 0.15f;
    // Negative gravity pulls upward, so the sparkles keep rising.
    ps->main.gravityModifier = -0.2f;
    ps->main.endSize = 0.25f;
    // Unlike the kill burst, the particles live in the node's own space and move along with the
    // fighter.
    ps->main.worldSpace = false;
    ps->shape = ParticleSystem::Shape::Cone;
    ps->shapeAngle = 20.0f;
    ps->shapeRadius = 0.5f;
    g->SetActive(false);
    return g;
}

}  // namespace

// Reads nothing from the library, so a builder can be made even when models are absent; Problem
// finds that out at each Build.
FighterRigBuilder::FighterRigBuilder(const ModelLibrary& models)
    : models_(models),
      fighter_(MakeFighterController()),
      zombie_(MakeCrawlerController(false)),
      dog_(MakeCrawlerController(true)) {}

// Returns a reference to the builder's own pointer. Copy the shared_ptr if the controller must
// outlive the builder.
const std::shared_ptr<const AnimatorController>& FighterRigBuilder::controller(FighterKind kind) const {
    switch (kind) {
        case FighterKind::Zombie:
            return zombie_;
        case FighterKind::Dog:
            return dog_;
        case FighterKind::Fighter:
            break;
    }
    return fighter_;
}

GameObject* FighterRigBuilder::BuildHitEffect(Transform* parent) {
    return HitEffect(parent);
}

GameObject* FighterRigBuilder::BuildLevelUpEffect(Transform* parent) {
    return LevelUpEffect(parent);
}

// Asking for the Fighter kind is enough, since Place varies only the position by kind.
const char* FighterRigBuilder::SlotBoneName(CharSkin_Skeleton slot) {
    return Place(FighterKind::Fighter, slot).bone;
}

// Must list each model Build instantiates, since Problem checks only these names. It gives eight
// names for a fighter, six for a zombie and three for a dog.
std::vector<std::string> FighterRigBuilder::RequiredModels(FighterKind kind) {
    KindModels k = ModelsOf(kind);
    std::vector<std::string> out{k.body, k.dead, "crown_leader"};
    for (const char* extra : {k.suit, k.pants, k.hat})
        if (extra) out.push_back(extra);
    // The same condition guards the markers in Build; change the two together.
    if (kind == FighterKind::Fighter)
        for (const char* m : {"ring_range", "ring_range_fake", "marker_target"}) out.push_back(m);
    return out;
}

// Reports the first fault found, not a full list. Existence is tested first, so the later Find
// calls, which are dereferenced directly, cannot give null.
std::string FighterRigBuilder::Problem(FighterKind kind) const {
    for (const std::string& name : RequiredModels(kind))
        if (!models_.Find(name)) return "model '" + name + "' is missing";
    const KindModels names = ModelsOf(kind);
    auto hasBone = [](const Model& m, std::string_view bone) {
        return std::any_of(m.bones.begin(), m.bones.end(),
                           [&](const Model::Bone& b) { return b.name == bone; });
    };
    // Only meshes that bend need bones; the crown, hat and markers are not tested for them.
    for (const char* rigged : {names.body, names.dead, names.suit, names.pants})
        if (rigged && !models_.Find(rigged)->rigged())
            return "model '" + std::string(rigged) + "' has no bones";
    const Model& body = *models_.Find(names.body);
    // Build looks up slot bones by name and uses the result at once, so a body lacking one must be
    // refused here.
    for (int b = 0; b < kHumanBoneCount; ++b)
        if (!hasBone(body, HumanBoneName(static_cast<HumanBone>(b))))
            return "model '" + std::string(names.body) + "' has no bone '" +
                   std::string(HumanBoneName(static_cast<HumanBone>(b))) + "'";
    return {};
}

FighterRig FighterRigBuilder::Build(Transform* parent, FighterKind kind) const {
    assert(parent);
    // Runs before the first node is created, which is why a refused build leaves the parent
    // untouched.
    if (std::string problem = Problem(kind); !problem.empty()) {
        Log::Warning("The fighter rig cannot be built: {}", problem);
        return {};
    }
    const KindModels names = ModelsOf(kind);
    FighterRig rig;
    rig.kind = kind;
    rig.root = parent->gameObject();

    GameObject* rotate = CreateGameObject("Rotate", parent);
    // The live model and the "Die" node both hang here, so the two bodies share one scale and one
    // facing.
    rotate->transform()->SetLocalScale(Vector3(kBodyScale));
    rig.tran_Rotate = rotate->transform();
    GameObject* model = models_.Instantiate(names.body, rotate->transform());
    model->name = "Model";
    rig.model = model;
    auto* body = model->transform()->Find("Body")->gameObject()->GetComponent<SkinnedMeshRenderer>();
    rig.mesh3D = body;
    auto* animator = model->AddComponent<Animator>();
    animator->SetController(controller(kind));
    animator->Rebind();
    rig.animator = animator;

    // Slot containers on their bones.
    for (int i = 0; i < kCharSkinSkeletonCount; ++i) {
        const S s = static_cast<S>(i);
        // For None the model's own node is taken directly, because FindDeep does not test the node
        // it starts from.
        const SlotPlace place = Place(kind, s);
        // Every slot bone is a humanoid bone, checked above.
        Transform* bone = s == S::None ? model->transform() : FindDeep(model->transform(), place.bone);
        GameObject* container = CreateGameObject(std::string("Slot_") + std::string(EnumName(s)), bone);
        container->transform()->SetLocalPosition(place.position);
        // The array is indexed by the enum's value, so the enumerators must run from 0 without
        // gaps.
        FighterRigSlot& slot = rig.listSkinModel[static_cast<size_t>(i)];
        slot.skeleton = s;
        slot.bone = bone;
        slot.tran_Container = container->transform();
    }
    if (names.suit) rig.slot(S::Spine).skinMesh3D = Overlay(models_, names.suit, model->transform(), *body);
    if (names.pants) rig.slot(S::Pants).skinMesh3D = Overlay(models_, names.pants, model->transform(), *body);
    // Derived from the pointers, so it has to follow both overlay lines.
    for (FighterRigSlot& slot : rig.listSkinModel) slot.isSkinMesh = static_cast<bool>(slot.skinMesh3D);

    // The held weapon points forward and a little up from the fist, the flat of its blade facing
    // the sky, so that it reads from the match camera.
    GameObject* hand = CreateGameObject("RightHandContainer", FindDeep(model->transform(), "R_Hand"));
    hand->transform()->SetLocalPosition({0, -0.05f, 0.02f});
    hand->transform()->SetLocalEulerAngles({70, 0, 0});
    hand->transform()->SetLocalScale(Vector3(kHeldWeaponScale));
    rig.rightHandContainer = hand->transform();

    if (names.hat) {
        // Needs the Head container, so it comes after the slot loop. The zombie's container is 0.3
        // above the head bone, and the hat's own 0.2 brings it to 0.5.
        GameObject* hat = models_.Instantiate(names.hat, rig.slot(S::Head).tran_Container);
        hat->name = "Hat";
        hat->transform()->SetLocalPosition({0, 0.2f, 0});
        hat->transform()->SetLocalEulerAngles({-8, 0, 6});
        hat->SetActive(false);
        rig.obj_Hat = hat;
    }

    GameObject* die = CreateGameObject("Die", rotate->transform());
    GameObject* dead = models_.Instantiate(names.dead, die->transform());
    rig.mesh3D_Die = dead->GetComponentInChildren<SkinnedMeshRenderer>(true);
    die->SetActive(false);
    rig.obj_Die = die;

    const bool dog = kind == FighterKind::Dog;
    GameObject* centre = CreateGameObject("Center", parent);
    // Half the drawn height for the upright kinds: 0.85 times 2 is 1.7 metres, against a
    // DrawnHeight of 3.4 at size 1. The dog's centre comes to 0.9.
    centre->transform()->SetLocalPosition({0, (dog ? 0.45f : 0.85f) * kBodyScale, 0});
    rig.obj_CenterIndicator = centre;

    // The crown's node keeps unit scale (the fighter resets it when it grows); its model is sized
    // to the body.
    GameObject* crown = CreateGameObject("Crown", parent);
    // Gives 4.1 metres for the upright kinds, 0.7 above a drawn height of 3.4, and 2.1 for the
    // dog.
    crown->transform()->SetLocalPosition({0, (dog ? 1.05f : 2.05f) * kBodyScale, 0});
    GameObject* crownModel = models_.Instantiate("crown_leader", crown->transform());
    crownModel->transform()->SetLocalScale(Vector3(1.1f * kBodyScale));
    crown->SetActive(false);
    rig.obj_Crown = crown;

    if (kind == FighterKind::Fighter) {
        // The rings show the reach, which does not follow the body's drawing scale.
        rig.rangeRing = Marker(models_, "ring_range", "RangeAttack", parent);
        rig.rangeRingFake = Marker(models_, "ring_range_fake", "RangeAttack_Fake", parent);
        rig.targetAttack = Marker(models_, "marker_target", "TargetAttack", parent);
        // Unlike the rings, this marker shows no distance, so it is enlarged with the body.
        rig.targetAttack->transform()->SetLocalScale(Vector3(kBodyScale));
    }
    // The hit and kill effects start at the body's centre, while the level-up effect starts at the
    // root.
    rig.effect_GetHit = HitEffect(centre->transform());
    rig.effect_KillBurst = KillBurst(centre->transform());
    rig.effect_LevelUp = LevelUpEffect(parent);
    return rig;
}

}  // namespace vantorel
