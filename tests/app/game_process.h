#pragma once
// The built game run as a separate process, as a player's machine runs it.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace vantorel::testing {

struct GameRun {
    int exitCode = -1;
    std::string out;  // what it printed on standard output
};

// Runs the game with these arguments (no shell words in them) and collects what it prints.
inline GameRun RunGame(const std::string& arguments) {
    GameRun run;
    const std::string command = std::string(VANTOREL_BINARY) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace vantorel::testing
