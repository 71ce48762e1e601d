#include "game/presentation/hit_feedback.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

namespace vantorel {

void HitFeedback::Flash() {
    Set(0);
    flashed_.clear();
    // Everything the fighter draws but its ground rings and effects: the body, alive or fallen
    // (it shows from the next step), its skin pieces and its weapon.
    std::vector<Renderer*> drawn;
    gameObject()->GetComponentsInChildren<Renderer>(drawn, true);
    for (Renderer* r : drawn)
        if (r->isSkinned() || r->shadowCastingMode == ShadowCastingMode::On) flashed_.emplace_back(r);
    left_ = kFlashSeconds;
    Set(kFlashWhite);
}

void HitFeedback::Update() {
    if (left_ <= 0) return;
    left_ -= Time::deltaTime();
    Set(left_ > 0 ? kFlashWhite * left_ / kFlashSeconds : 0);
    if (left_ <= 0) flashed_.clear();
}

void HitFeedback::OnDisable() {
    Set(0);
    flashed_.clear();
    left_ = 0;
}

void HitFeedback::Set(float share) {
    for (const Ref<Renderer>& ref : flashed_)
        if (Renderer* r = ref) r->flash = share;
}

void HitFeedback::Burst(const Color& color) {
    GameObject* node = killBurst;
    if (!node) return;
    std::vector<ParticleSystem*> systems;
    node->GetComponentsInChildren<ParticleSystem>(systems, true);
    for (ParticleSystem* ps : systems)
        ps->main.startColor = Color(color.r, color.g, color.b, ps->main.startColor.a);
    // Shown again from the start: a second kill before the first burst ended bursts anew.
    node->SetActive(false);
    node->SetActive(true);
}

}  // namespace vantorel
