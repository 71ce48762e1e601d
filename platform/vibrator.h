#pragma once

#include <vector>

namespace vantorel {

// The device's vibration motor.
class Vibrator {
  public:
    virtual ~Vibrator() = default;
    // Vibrates for this long (milliseconds, 1..5000; other values are ignored).
    virtual void Vibrate(int milliseconds) = 0;
};

// A desktop has no motor: every request is recorded (for tests and the debug console), and the
// first gamepad rumbles when SDL's game controller subsystem runs and one is connected.
class DesktopVibrator : public Vibrator {
  public:
    struct Request {
        int milliseconds;
        bool rumbled;  // a gamepad took it
    };
    void Vibrate(int milliseconds) override;
    // The last 256 requests, oldest first.
    const std::vector<Request>& requests() const { return requests_; }
    void Clear() { requests_.clear(); }

  private:
    std::vector<Request> requests_;
};

}  // namespace vantorel
