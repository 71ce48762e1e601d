#pragma once

#include <chrono>

namespace vantorel {

// Source of real time for the frame loop. The window runs on the system clock; headless runs and
// tests run on a virtual clock that the loop advances by a fixed frame time, so "1.5 s later"
// takes microseconds and every run is repeatable.
class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since some fixed start.
    virtual double Now() const = 0;
    // Called once per frame by the loop; a virtual clock moves on here.
    virtual void AdvanceFrame() {}
};

class SystemClock : public Clock {
  public:
    SystemClock() : start_(std::chrono::steady_clock::now()) {}
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

  private:
    std::chrono::steady_clock::time_point start_;
};

class VirtualClock : public Clock {
  public:
    explicit VirtualClock(double frameSeconds = 1.0 / 60.0) : frame_(frameSeconds) {}
    double Now() const override { return now_; }
    void AdvanceFrame() override { now_ += frame_; }
    // Jumps ahead without a frame (a stall, a phone call).
    void Advance(double seconds) { now_ += seconds; }
    void SetFrameSeconds(double s) { frame_ = s; }
    double frameSeconds() const { return frame_; }

  private:
    double now_ = 0;
    double frame_;
};

}  // namespace vantorel
