#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

// The GL tests draw through a hidden window's context. Where no display exists they skip, except
// in the render-test run of `make test` (under xvfb-run, with VANTOREL_REQUIRE_GL set), which must
// fail rather than pass by skipping when no context can be made.
#define VANTOREL_NEED_GL(available, why)                           \
    do {                                                           \
        if (!(available)) {                                        \
            if (std::getenv("VANTOREL_REQUIRE_GL")) FAIL() << why; \
            GTEST_SKIP() << why;                                   \
        }                                                          \
    } while (0)

namespace vantorel::testing {

inline bool HasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

}  // namespace vantorel::testing
