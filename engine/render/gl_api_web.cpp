#include "engine/render/gl_api.h"

namespace vantorel {

// The browser's context is always WebGL 2.
bool GLIsES() {
    return true;
}

}  // namespace vantorel
