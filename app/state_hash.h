#pragma once

#include <cstdint>

namespace vantorel {

// A fingerprint of what a played run leaves behind: the progress in the save record (without
// the wall-clock times it holds) and every fighter of the open match (hit points, level, score,
// size and position to the millimetre). Two runs with the same seed and input give the same value.
uint64_t ComputeStateHash();

}  // namespace vantorel
