/*
 * Keeps a see-through window over the player and switches a shader keyword on the building the ray
 * meets. A physics step of a drawn frame calls Look at once; an undrawn one only sets lookDue_,
 * which the next look clears. LateUpdate makes up such a look, then writes the window to
 * RenderSettings. OldMat and opened_ carry over between looks which slots have to be shut again.
 */
#include "game/presentation/clear_viewer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/tween_scale.h"
#include "game/combat/player_controller.h"
#include "game/presentation/fighter_rig.h"
#include "game/presentation/fighter_rig_builder.h"
#include "game/screens/gui_manager.h"

namespace vantorel {

namespace {

constexpr const char* kKeyword = "_SEETHROUGH_ON";

// The renderer that draws the building a ray met: on the collider's object, else below it.
Renderer* BuildingRenderer(Collider& c) {
    if (Renderer* r = c.GetComponent<Renderer>()) return r;
    return c.GetComponentInChildren<Renderer>();
}

}  // namespace

void ClearViewer::SetMaterialTransparent(Material& m) {
    m.EnableKeyword(kKeyword);
}

void ClearViewer::Restore(Material& m) {
    m.DisableKeyword(kKeyword);
}

void ClearViewer::LateUpdate() {
    if (lookDue_ && Time::frameIsDrawn()) Look();
    const GUIManager* gui = GUIManager::instance;
    const PlayerController* player = gui ? gui->playerInstance.get() : nullptr;
    if (!player || !player->gameObject()->activeInHierarchy()) {
        // Only the radius is reset; the point and height keep their last values until there is an
        // active player again.
        RenderSettings::seeThroughRadius = 0;
        return;
    }
    const float height = FighterRigBuilder::DrawnHeight(player->Huge);
    // With a drawn height of 2 and a ring scale of 0.5, the ring gives 0.5 * 9.68 + 0.3 * 2 =
    // 5.44, which beats the fighter's own 2. A small ring never shrinks the window below that.
    float radius = kWindowPerHeight * height;
    if (const TweenScale* ring = player->twn_Scale_RangeAttack;
        ring && ring->gameObject()->activeInHierarchy())
        radius = std::max(radius, ring->transform()->lossyScale().x * FighterRig::kRingRadius +
                                      kRingMarginPerHeight * height);
    RenderSettings::seeThroughPoint = player->transform()->position();
    RenderSettings::seeThroughRadius = radius;
    RenderSettings::seeThroughHeight = height;
}

// The settings outlive this component's updates, so without this the last radius would stay in
// force.
void ClearViewer::OnDisable() {
    RenderSettings::seeThroughRadius = 0;
}

void ClearViewer::FixedUpdate() {
    if (!Time::frameIsDrawn()) {
        lookDue_ = true;
        return;
    }
    Look();
}

void ClearViewer::Look() {
    lookDue_ = false;
    RaycastHit hit;
    // Trigger volumes are never a building's body; only solid building colliders open.
    const bool met = Physics::Raycast(transform()->position(), transform()->forward(), hit, Physics::Infinity,
                                      kBuildingMask, QueryTriggerInteraction::Ignore) &&
                     hit.collider->gameObject()->layer == kBuildingLayer;
    // The collider is read only when met is true, since hit is filled in by a successful cast.
    Renderer* renderer = met ? BuildingRenderer(*hit.collider) : nullptr;
    // A building whose surfaces all open already (the arenas' do) needs nothing of its own.
    bool shut = false;
    // Empty material slots do not count as shut.
    if (renderer)
        for (const auto& m : renderer->sharedMaterials())
            shut = shut || (m && !m->IsKeywordEnabled(kKeyword));
    std::shared_ptr<Material> mat = renderer && shut ? renderer->material() : nullptr;
    if (mat) {
        CurrentMat = mat;
        // Slot 0's material stands for the whole building: when it changes, the earlier building's
        // slots are shut before the list is refilled.
        if (OldMat != CurrentMat) {
            for (const auto& m : opened_) Restore(*m);
            opened_.clear();
            // Only the slots that were shut: they are the ones to shut again.
            for (const auto& m : renderer->materials())
                if (m && !m->IsKeywordEnabled(kKeyword)) opened_.push_back(m);
        }
        // Must follow the collecting above, which tells shut slots by the keyword still being off.
        for (const auto& m : opened_) SetMaterialTransparent(*m);
        OldMat = CurrentMat;
    } else if (OldMat) {
        for (const auto& m : opened_) Restore(*m);
        opened_.clear();
        // Forgetting the building keeps the next empty look from restoring again.
        OldMat = nullptr;
    }
}

}  // namespace vantorel
