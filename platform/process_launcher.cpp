/*
 * Starts helper programs with posix_spawn and keeps their process ids until the children have
 * ended. Spawn first collects finished children, records the request, then resolves the program to
 * a full path and starts it. A successful start puts one id in children_; Reap and WaitAll take it
 * out again, so an id is not waited for once its child was collected.
 */
#include "platform/process_launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"

extern char** environ;

namespace vantorel {

namespace {

// Directories can pass the X_OK test too, so the regular-file check keeps a folder named like the
// program from matching.
bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

ProcessLauncher::~ProcessLauncher() {
    Reap();  // children still running are left to the system once the game ends
}

std::string ProcessLauncher::FindProgram(const std::string& program) {
    if (program.empty()) return "";
    // A name with a slash skips PATH: "/usr/bin/x" is tested as it stands, "tools/x" gives an
    // empty result.
    if (program.find('/') != std::string::npos)
        return program[0] == '/' && IsExecutableFile(program) ? program : "";
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // With "/bin:" the second round starts at 5, the size of the text; substr gives an empty entry
    // there, which is skipped, and the loop ends.
    while (start <= dirs.size()) {
        size_t colon = dirs.find(':', start);
        std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (!dir.empty() && dir[0] == '/') {  // relative PATH entries would depend on the current folder
            std::string candidate = dir + "/" + program;
            if (IsExecutableFile(candidate)) return candidate;
        }
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return "";
}

bool ProcessLauncher::Spawn(const std::vector<std::string>& argv) {
    assert(!argv.empty());
    Reap();
    if (history_.size() >= 64) history_.erase(history_.begin());
    // Recorded before anything can fail, so history_ also holds requests that did not start.
    history_.push_back(argv);
    if (!startPrograms_) return true;

    std::string program = FindProgram(argv[0]);
    if (program.empty()) {
        Log::Warning("The program {} is not installed", argv[0]);
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow argv's strings, which outlive the call; the null after them marks the
    // end of the list.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The child starts with default signal handling and nothing blocked, whatever the game set.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    // Ignored signals stay ignored across exec, so these are put back to their defaults
    // explicitly.
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    // posix_spawn returns the error number itself, so rc and not errno goes to strerror.
    int rc = posix_spawn(&pid, program.c_str(), &actions, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Warning("The program {} could not be started: {}", program, std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void ProcessLauncher::Reap() {
    for (size_t i = 0; i < children_.size();) {
        pid_t r = waitpid(children_[i], nullptr, WNOHANG);
        if (r == children_[i] || (r < 0 && errno == ECHILD)) {
            // The last id fills the gap and i stays, so the moved id is tested next: when 10 has
            // ended, {10, 11, 12} becomes {12, 11}. ECHILD counts as ended because there is no
            // such child left to collect.
            children_[i] = children_.back();
            children_.pop_back();
        } else {
            ++i;
        }
    }
}

void ProcessLauncher::WaitAll() {
    for (pid_t pid : children_)
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    children_.clear();
}

}  // namespace vantorel
