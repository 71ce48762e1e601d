/*
 * Returns freed heap memory to the system on two frame counters that a scene load resets.
 */
#include "app/memory_trim.h"

#include <malloc.h>

#include "engine/render/texture.h"

namespace vantorel {

void MemoryTrim::OnSceneLoaded(Scene&) {
    Texture::ReleaseIdle();
    malloc_trim(0);
    frames_ = 0;
    sinceLoad_ = 0;
}

void MemoryTrim::EndFrame() {
    // The short-circuit stops sinceLoad_ at 300, so settling is true on frames 15, 30 and so on up
    // to 300.
    const bool settling = sinceLoad_ < kSettlingFrames && ++sinceLoad_ % kEverySettlingFrames == 0;
    if (++frames_ >= kEveryFrames) {
        frames_ = 0;
        Texture::ReleaseIdle();
        malloc_trim(0);
    } else if (settling) {
        malloc_trim(0);
    }
}

}  // namespace vantorel
