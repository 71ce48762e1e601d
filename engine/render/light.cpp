/*
 * Adds the light to the render system when it is enabled and takes it out again on disable, or on
 * destruction while still registered.
 */
#include "engine/render/light.h"

#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace vantorel {

Light::~Light() {
    if (systemIndex_ >= 0)
        if (RenderSystem* s = RenderSystem::Find()) s->Remove(this);
}

void Light::OnEnable() {
    if (Engine* e = Engine::instance()) e->GetOrAddSystem<RenderSystem>().Add(this);
}

void Light::OnDisable() {
    if (RenderSystem* s = RenderSystem::Find()) s->Remove(this);
}

}  // namespace vantorel
