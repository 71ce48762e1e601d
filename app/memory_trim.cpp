#include "app/memory_trim.h"

#include <malloc.h>

namespace vantorel {

void MemoryTrim::OnSceneLoaded(Scene&) {
    malloc_trim(0);
    frames_ = 0;
}

void MemoryTrim::EndFrame() {
    if (++frames_ < kEveryFrames) return;
    frames_ = 0;
    malloc_trim(0);
}

}  // namespace vantorel
