#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace vantorel {

// Starts the desktop's helper programs (the opener, the notifier) from an argument vector. No shell
// ever reads the arguments, so an address or a text from outside stays exactly one argument.
// Children are reaped by Reap (each frame) so none lingers.
//
// A launcher that is not allowed to start programs (headless runs and tests of the game, which must
// not open browsers or pop notifications) only records what it was asked to start.
class ProcessLauncher {
  public:
    explicit ProcessLauncher(bool startPrograms = true) : startPrograms_(startPrograms) {}
    ~ProcessLauncher();
    ProcessLauncher(const ProcessLauncher&) = delete;
    ProcessLauncher& operator=(const ProcessLauncher&) = delete;

    // The full path of `program` (a name looked up on PATH, or an absolute path); empty when it is
    // not there or not executable.
    static std::string FindProgram(const std::string& program);

    // Starts argv[0] (looked up as FindProgram does) with these arguments, stdin and stdout on
    // /dev/null. False (and a warning) when it is missing or cannot start.
    bool Spawn(const std::vector<std::string>& argv);
    // Collects children that have ended, without waiting.
    void Reap();
    // Waits until every child started here has ended (tests; shutdown does not wait).
    void WaitAll();

    bool startsPrograms() const { return startPrograms_; }
    // What Spawn was asked to start, oldest first (the last 64 requests).
    const std::vector<std::vector<std::string>>& history() const { return history_; }
    size_t running() const { return children_.size(); }

  private:
    bool startPrograms_;
    std::vector<pid_t> children_;
    std::vector<std::vector<std::string>> history_;
};

}  // namespace vantorel
