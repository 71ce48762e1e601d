#include "engine/render/gl_api.h"

namespace vantorel {

// libepoxy knows which kind of context SDL made.
bool GLIsES() {
    return !epoxy_is_desktop_gl();
}

}  // namespace vantorel
