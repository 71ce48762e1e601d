/*
 * Turns a run of failures into the earliest time for another try.
 */
#include "game/services/web_time_backoff.h"

#include <algorithm>

namespace vantorel {

double WebTimeBackoff::WaitAfter(int failures) {
    double wait = kFirstWait;
    // Five failures wait 960, a sixth 1920, cut to 1800.
    for (int i = 1; i < failures && wait < kLongestWait; ++i) wait *= 2.0;
    return std::min(wait, kLongestWait);
}

void WebTimeBackoff::Failed(double now) {
    ++failures_;
    notBefore_ = now + WaitAfter(failures_);
}

void WebTimeBackoff::Succeeded() {
    failures_ = 0;
    notBefore_ = 0.0;
}

}  // namespace vantorel
