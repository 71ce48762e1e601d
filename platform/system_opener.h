#pragma once

#include <string>

namespace vantorel {

class ProcessLauncher;

// Hands an address (a store page, a web page, a file to share) to the system, which opens it in
// the browser or the program the user chose for it.
class SystemOpener {
  public:
    virtual ~SystemOpener() = default;
    // False when the address is refused (see IsOpenableAddress) or the opener could not start.
    virtual bool Open(const std::string& address) = 0;

    // Only http, https and file addresses, without spaces or control characters; anything else
    // (javascript:, a program's own schemes, a text that starts like an option) is refused.
    static bool IsOpenableAddress(const std::string& address);
};

// The desktop's opener program (xdg-open unless the settings name another), started with the
// address as its one argument.
class DesktopOpener : public SystemOpener {
  public:
    DesktopOpener(ProcessLauncher& launcher, std::string program)
        : launcher_(launcher), program_(std::move(program)) {}
    bool Open(const std::string& address) override;

  private:
    ProcessLauncher& launcher_;
    std::string program_;
};

}  // namespace vantorel
