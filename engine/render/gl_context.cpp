#include "engine/render/gl_context.h"

namespace vantorel {

namespace {
bool g_current = false;
}

bool GLContext::current() {
    return g_current;
}
void GLContext::SetCurrent(bool current) {
    g_current = current;
}

}  // namespace vantorel
