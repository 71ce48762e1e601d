/*
 * Checks that an engine runs three frames and counts them.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"

TEST(EngineSmoke, RunsFrames) {
    vantorel::Engine e;
    e.RunFrames(3);
    EXPECT_EQ(e.frameCount(), 3u);
}
