/*
 * Keeps process-wide flags about the GL context, set by whoever makes it, and a generation count
 * that tells when cached GL names are stale.
 */
#include "engine/render/gl_context.h"

#include <string_view>

namespace vantorel {

namespace {
bool g_current = false;
bool g_software = false;
uint64_t g_generation = 0;
}  // namespace

bool GLContext::current() {
    return g_current;
}
void GLContext::SetCurrent(bool current) {
    // Only a change from false to true counts, so a replaced context needs SetCurrent(false) in
    // between.
    if (current && !g_current) ++g_generation;
    g_current = current;
}
uint64_t GLContext::generation() {
    return g_generation;
}
bool GLContext::isSoftware() {
    return g_current && g_software;
}
void GLContext::SetSoftware(bool software) {
    g_software = software;
}
bool GLContext::IsSoftwareRenderer(const char* renderer) {
    if (!renderer) return false;
    const std::string_view r(renderer);
    for (std::string_view name :
         {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "Basic Render"})
        if (r.find(name) != std::string_view::npos) return true;
    return false;
}

}  // namespace vantorel
