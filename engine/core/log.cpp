/*
 * Sends each log line to a console logger, an optional file logger and the registered listeners.
 * All of them live in one shared state, created on first use, and every Log function takes its
 * mutex before touching it. LogCapture is a listener tied to the lifetime of an object, which
 * stores the lines for later queries.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <mutex>
#include <vector>

namespace vantorel {

namespace {
struct LogState {
    // Recursive because listeners are called with the lock held, and one that logs enters Write
    // again on the same thread.
    std::recursive_mutex mutex;  // the remote-configuration worker may log; listeners may log too
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
    LogState() {
        console = spdlog::stderr_color_mt("vantorel");
        console->set_pattern("[%H:%M:%S.%e] %^%l%$: %v");
        // Filters the console only; listeners still receive Info lines.
        console->set_level(spdlog::level::warn);
    }
};
LogState& state() {
    static LogState s;
    return s;
}
spdlog::level::level_enum ToSpd(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // The message goes in as an argument, so braces in it are not parsed as a format.
    s.console->log(ToSpd(level), "{}", message);
    if (s.file) s.file->log(ToSpd(level), "{}", message);
    for (auto& [id, l] : s.listeners) l(level, message);
}

void Log::SetFile(const std::string& path) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        s.file->flush();
        // spdlog keeps loggers in a registry by name and throws on a duplicate, so the old one
        // must be dropped before the name is used again.
        spdlog::drop("vantorel_file");
        s.file.reset();
    }
    if (path.empty()) return;
    // If opening fails, file stays null and logging goes on without it; the error is reported on
    // the console.
    try {
        s.file = spdlog::basic_logger_mt("vantorel_file", path);
        s.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] %l: %v");
        s.file->set_level(spdlog::level::info);
        // Warnings and errors reach the disk at once, while Info lines may wait in the buffer.
        s.file->flush_on(spdlog::level::warn);
    } catch (const spdlog::spdlog_ex& e) {
        s.console->error("Cannot open the log file {}: {}", path, e.what());
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.console->set_level(ToSpd(level));
}

int Log::AddListener(Listener listener) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Ids count up and are not reused, so removing an old id cannot hit a newer listener.
    int id = s.nextId++;
    s.listeners[id] = std::move(listener);
    return id;
}

void Log::RemoveListener(int id) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

LogCapture::LogCapture() {
    // The listener holds this, which is why the destructor must remove it and the class cannot be
    // copied.
    id_ = Log::AddListener([this](LogLevel l, std::string_view m) { lines_.push_back({l, std::string(m)}); });
}

LogCapture::~LogCapture() {
    Log::RemoveListener(id_);
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (auto& l : lines_) n += l.level == level;
    return n;
}

}  // namespace vantorel
