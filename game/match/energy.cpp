/*
 * Runs a pickup through a cycle of taken, hidden and returned. A trigger contact charges the
 * fighter, hides the model, turns the box off and schedules the return, which moves the root to
 * the next shared roaming point, starts the drop-in and turns both back on. The component stays on
 * the root while only the child model is hidden. Build wires up the nodes that the other methods
 * rely on.
 */
#include "game/match/energy.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/timer.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/tween_position.h"
#include "engine/ui/tween_scale.h"
#include "game/combat/character_base.h"
#include "game/common/plugin_extension.h"
#include "game/match/all_nodes.h"
#include "game/presentation/game_assets.h"
#include "game/screens/gui_manager.h"

namespace vantorel {

void Energy::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Leader") && !other.CompareTag("Player")) return;
    CharacterBase* fighter = other.GetComponent<CharacterBase>();
    if (!fighter) return;
    // The model's active state doubles as the "available" flag, so it has to be tested before any
    // energy is given.
    GameObject* model = obj_3D;
    // Two fighters stepping in together: the first one takes it.
    if (model && !model->activeSelf()) return;
    // Energy is a single charge and doesn't stack. A fighter that already has one still uses up
    // the pickup, because the hiding below happens either way.
    if (fighter->energy <= 0) {
        fighter->energy = 1;
        if (fighter->isPlayer()) {
            if (TweenScale* ring = fighter->twn_Scale_RangeAttack_Fake) {
                ring->delay = 0;
                PluginExtension::PlayAToZ(ring);
            }
        }
    }
    if (model) model->SetActive(false);
    if (BoxCollider* box = collider) box->SetEnabled(false);
    returning_ = Timer::Schedule(this, kReturnSeconds, [this] { Return(); });
}

void Energy::Return() {
    GUIManager* gui = GUIManager::instance;
    AllNodes* nodes = AllNodes::Instance;
    if (gui && !gui->listIDNode_Energy.empty()) {
        // The index is shared, so each return moves it on for the next pickup as well. With 4
        // entries, 3 becomes 4 and wraps to 0; a negative index also restarts at 0.
        gui->idNode_Energy += 1;
        if (gui->idNode_Energy < 0 || gui->idNode_Energy >= static_cast<int>(gui->listIDNode_Energy.size()))
            gui->idNode_Energy = 0;
        const int id = gui->listIDNode_Energy[static_cast<size_t>(gui->idNode_Energy)];
        if (nodes && id >= 0 && static_cast<size_t>(id) < nodes->nodes_MoveAI.size()) {
            if (const Transform* point = nodes->nodes_MoveAI[static_cast<size_t>(id)])
                transform()->SetPosition(point->position());
        } else {
            // Also reached when the scene has no AllNodes. The root isn't moved, but the pickup
            // still comes back below.
            Log::Warning("Energy: roaming point {} is not in the arena; the pickup returns where it was", id);
        }
    }
    PluginExtension::PlayAToZ(twn_Pos);
    if (obj_3D) obj_3D->SetActive(true);
    if (BoxCollider* box = collider) box->SetEnabled(true);
}

void Energy::Update() {
    // The spin and the bob are for the eye (the pickup's trigger sits on the root), and a
    // function of the time: only drawn frames set them.
    if (!Time::frameIsDrawn()) return;
    Transform* t = spin;
    if (!t || !obj_3D || !obj_3D->activeInHierarchy()) return;
    const float now = Time::time();
    // The angle is wrapped to one turn: at 5 s, 450 degrees becomes 90. The bob swings 0.12 either
    // side of zero, one cycle every 1.25 s.
    t->SetLocalEulerAngles(Vector3(0, std::fmod(now * kSpinSpeed, 360.0f), 0));
    t->SetLocalPosition(Vector3(0, kBobHeight * std::sin(now * kBobRate * 2 * Mathf::PI), 0));
}

Energy* Energy::Build(Transform* parent) {
    GameObject* root = CreateGameObject("Energy", parent);
    auto* energy = root->AddComponent<Energy>();
    auto* box = root->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = Vector3(1.2f, 1.6f, 1.2f);
    box->center = Vector3(0, 0.8f, 0);
    energy->collider = box;

    GameObject* model = CreateGameObject("Model", root->transform());
    energy->obj_3D = model;
    auto* drop = model->AddComponent<TweenPosition>();
    drop->from = Vector3(0, kDropHeight, 0);
    drop->to = Vector3(0.0f);
    drop->duration = kDropSeconds;
    drop->ease = Ease::BounceOut;
    drop->SetEnabled(false);  // plays at each return
    energy->twn_Pos = drop;
    // A node of its own, so that the idle motion written in Update doesn't overwrite the position
    // the drop-in tween gives the model above it.
    GameObject* spin = CreateGameObject("Spin", model->transform());
    energy->spin = spin->transform();
    if (!GameAssets::Shared().models.Instantiate("prop_energy", spin->transform()))
        Log::Warning("Energy: the pickup model prop_energy is missing; the pickup is invisible");
    return energy;
}

}  // namespace vantorel
