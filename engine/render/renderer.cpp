/*
 * Keeps a renderer's material slots and its registration with the render system. The setters store
 * the pointers they are given, while material() and materials() pass slots through OwnCopy, which
 * swaps a shared material for a private clone. OnEnable registers the renderer, creating the
 * system if needed; OnDisable and the destructor take it out.
 */
#include "engine/render/renderer.h"

#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace vantorel {

namespace {
const std::shared_ptr<Material> kNone;

// The slot is replaced in place and the clone stamped with the owner. A material stamped 7 and
// read by renderer 9 is cloned once, stamped 9, and matches on later reads.
std::shared_ptr<Material> OwnCopy(std::shared_ptr<Material>& slot, uint64_t owner) {
    if (!slot) return nullptr;
    if (slot->ownerId() != owner) {
        auto copy = slot->Clone();
        copy->name = slot->name + " (Instance)";
        copy->SetOwnerId(owner);
        slot = std::move(copy);
    }
    return slot;
}
}  // namespace

Renderer::~Renderer() {
    if (systemIndex_ >= 0)
        if (RenderSystem* s = RenderSystem::Find()) s->Remove(this);
}

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
    return materials_.empty() ? kNone : materials_[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty())
        materials_.push_back(std::move(material));
    else
        materials_[0] = std::move(material);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
}

std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty()) return nullptr;
    return OwnCopy(materials_[0], instanceId());
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (auto& m : materials_) OwnCopy(m, instanceId());
    return materials_;
}

bool Renderer::isVisible() const {
    RenderSystem* s = RenderSystem::Find();
    // Zero means not drawn yet, so it must not match a frame counter still at zero.
    return s && visibleFrame_ != 0 && visibleFrame_ == s->frame();
}

void Renderer::OnEnable() {
    if (Engine* e = Engine::instance()) e->GetOrAddSystem<RenderSystem>().Add(this);
}

void Renderer::OnDisable() {
    if (RenderSystem* s = RenderSystem::Find()) s->Remove(this);
}

}  // namespace vantorel
