/*
 * Finds the platform services through the running engine on each call, giving null when the engine
 * or its system is absent.
 */
#include "game/common/platform_access.h"

#include "engine/core/engine.h"
#include "platform/platform_services.h"

namespace vantorel {

PlatformServices* CurrentPlatform() {
    Engine* engine = Engine::instance();
    if (!engine) return nullptr;
    PlatformServicesSystem* system = engine->GetSystem<PlatformServicesSystem>();
    return system ? &system->services() : nullptr;
}

}  // namespace vantorel
