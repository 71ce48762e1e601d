#include "app/memory_trim.h"

#include <malloc.h>

namespace vantorel {

void MemoryTrim::OnSceneLoaded(Scene&) {
    malloc_trim(0);
}

}  // namespace vantorel
