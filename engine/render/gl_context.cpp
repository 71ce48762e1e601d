/*
 * Holds the current-context flag and a generation number that rises only when the flag turns from
 * false to true.
 */
#include "engine/render/gl_context.h"

namespace vantorel {

namespace {
bool g_current = false;
uint64_t g_generation = 0;
}  // namespace

bool GLContext::current() {
    return g_current;
}
void GLContext::SetCurrent(bool current) {
    if (current && !g_current) ++g_generation;
    g_current = current;
}
uint64_t GLContext::generation() {
    return g_generation;
}

}  // namespace vantorel
