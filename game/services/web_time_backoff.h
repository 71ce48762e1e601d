#pragma once

namespace vantorel {

// When the lobby may ask the web for the time again after lookups failed: every failure in a
// row doubles the wait (a minute after the first, at most half an hour), so a phone without a
// network is not sent out to the same unreachable sites at every lobby visit. A success ends the
// waiting. Times are real seconds since the start of the run.
class WebTimeBackoff {
  public:
    static constexpr double kFirstWait = 60.0;
    static constexpr double kLongestWait = 30.0 * 60.0;

    bool MayTry(double now) const { return now >= notBefore_; }
    void Failed(double now);
    void Succeeded();
    int failures() const { return failures_; }
    // Real seconds after a failure before the next try, for `failures` failures in a row.
    static double WaitAfter(int failures);

  private:
    int failures_ = 0;
    double notBefore_ = 0.0;
};

}  // namespace vantorel
