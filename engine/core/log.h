#pragma once

#include <spdlog/fmt/fmt.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantorel {

enum class LogLevel { Info, Warning, Error };

// The engine log. Warnings and errors are the game's levels; Info is for developer runs. Format
// strings are checked at compile time, so text from outside (a player's name) is only ever an
// argument, never the format. A line is at most 4 KB: a longer one is cut and says by how much.
class Log {
  public:
    template <class... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }
    static void Write(LogLevel level, std::string_view message);

    // Also writes the log to this file (appending, from a line of its own); empty closes it. Past
    // kMaxFileBytes the file is renamed with ".1" before its extension (replacing an older one)
    // and a new one begun, so the log never holds more than twice that.
    static void SetFile(const std::string& path);
    static constexpr size_t kMaxFileBytes = 4u << 20;
    // Lowest level written to the console (default Warning; Info when verbose).
    static void SetConsoleLevel(LogLevel level);
    // Nothing on the console (fuzzers, whose inputs are mostly faults); the file and listeners
    // still get every line.
    static void SilenceConsole();

    // Receives every line written; for tests and the in-game console. Returns an id for removal.
    using Listener = std::function<void(LogLevel, std::string_view)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

// Collects log lines while alive; tests use it to check what was reported.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    size_t Count(LogLevel level) const;

  private:
    int id_;
    std::vector<Line> lines_;
};

}  // namespace vantorel
