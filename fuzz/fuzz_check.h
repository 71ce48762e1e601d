#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"

// What the game's libFuzzer targets share.
namespace vantorel::fuzz {

// A broken invariant stops the run with its name; libFuzzer then keeps the input that did it.
inline void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// Most inputs are faults the readers report: keep them off the console, once per process.
inline void Quiet() {
    static const bool once = [] {
        Log::SilenceConsole();
        return true;
    }();
    (void)once;
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace vantorel::fuzz
