/*
 * Logs slow pieces of work during a run's first frames: a Timer counts seconds from its
 * construction, and Report prints those above 2 ms with a running sum.
 */
#pragma once
// TEMPORARY PROBE (not to commit)
#include <chrono>
#include <string>
#include "engine/core/log.h"
namespace vantorel::probe {
inline int& Frame() { static int f = 0; return f; }
inline double& Total() { static double t = 0; return t; }
struct Timer {
    std::chrono::steady_clock::time_point a = std::chrono::steady_clock::now();
    double Done() { return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count(); }
};
template <class F>
inline void Report(const char* what, double s, F&& desc) {
    // desc() runs only when a line is logged.
    if (Frame() < 400 && s > 0.002) { Total() += s; Log::Info("PROBE frame {} {} {:.4f} {} (sum {:.3f})", Frame(), what, s, desc(), Total()); }
}
}
