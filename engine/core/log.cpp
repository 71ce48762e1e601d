#include "engine/core/log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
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

// A line longer than this is cut (on a character boundary) and says how much was left out.
constexpr size_t kMaxLineBytes = 4096;

std::string Cut(std::string_view message) {
    size_t keep = kMaxLineBytes - 40;  // room for the note of what was left out
    while (keep > 0 && (static_cast<unsigned char>(message[keep]) & 0xC0) == 0x80) --keep;
    return std::string(message.substr(0, keep)) + " ... (" + std::to_string(message.size() - keep) +
           " more bytes)";
}

// A run killed in the middle of a line leaves it without its end: the next run starts on a line of
// its own rather than joined to it.
void EndTornLine(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size == 0) return;
    std::ifstream in(path, std::ios::binary);
    in.seekg(-1, std::ios::end);
    char last = '\n';
    if (!in.get(last) || last == '\n') return;
    in.close();
    std::ofstream(path, std::ios::binary | std::ios::app) << '\n';
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    std::string cut;
    if (message.size() > kMaxLineBytes) message = cut = Cut(message);
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.console->log(ToSpd(level), "{}", message);
    if (s.file) s.file->log(ToSpd(level), "{}", message);
    for (auto& [id, l] : s.listeners) l(level, message);
}

void Log::SetFile(const std::string& path) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        s.file->flush();
        spdlog::drop("vantorel_file");
        s.file.reset();
    }
    if (path.empty()) return;
    try {
        EndTornLine(path);
        // One old file is kept beside it ("vantorel.1.log" for "vantorel.log").
        s.file = spdlog::rotating_logger_mt("vantorel_file", path, kMaxFileBytes, 1);
        s.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] %l: %v");
        s.file->set_level(spdlog::level::info);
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

void Log::SilenceConsole() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.console->set_level(spdlog::level::off);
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
