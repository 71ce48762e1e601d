#include "platform/json_lines_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"

namespace vantorel {

namespace {
constexpr size_t kMaxWaiting = 10000;
}

JsonLinesWriter::JsonLinesWriter(std::string path, size_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {
    thread_ = std::thread([this] { Run(); });
}

std::string JsonLinesWriter::OldFilePath(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    const bool hasExtension =
        dot != std::string::npos && dot != 0 && (slash == std::string::npos || (dot > slash + 1));
    if (!hasExtension) return path + ".1";
    return path.substr(0, dot) + ".1" + path.substr(dot);
}

JsonLinesWriter::~JsonLinesWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    if (fd_ >= 0) close(fd_);
}

void JsonLinesWriter::Append(std::string line) {
    {
        std::lock_guard lock(mutex_);
        if (pending_.size() >= kMaxWaiting) {
            pending_.pop_front();
            ++dropped_;
            ++done_;
        }
        pending_.push_back(std::move(line));
        ++appended_;
    }
    wake_.notify_one();
}

bool JsonLinesWriter::Flush() {
    std::unique_lock lock(mutex_);
    uint64_t target = appended_;
    uint64_t failuresBefore = failures_;
    retryNow_ = true;  // a writer waiting out a failure tries again at once
    wake_.notify_one();
    written_.wait(lock, [&] { return done_ >= target || failures_ != failuresBefore; });
    return done_ >= target;
}

bool JsonLinesWriter::Open() {
    fd_ = open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return false;
    struct stat st {};
    size_ = fstat(fd_, &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
    char last = '\n';
    if (size_ > 0 && pread(fd_, &last, 1, static_cast<off_t>(size_ - 1)) == 1 && last != '\n' &&
        !WriteAll("\n", 1))
        return false;
    return true;
}

bool JsonLinesWriter::WriteAll(const char* data, size_t size) {
    size_t off = 0;
    while (off < size) {
        ssize_t n = write(fd_, data + off, size - off);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A part may be in the file: end it, so the next try starts on a fresh line.
            if (off > 0) [[maybe_unused]]
                ssize_t ignored = write(fd_, "\n", 1);
            close(fd_);
            fd_ = -1;
            return false;
        }
        off += static_cast<size_t>(n);
        size_ += static_cast<size_t>(n);
    }
    return true;
}

bool JsonLinesWriter::WriteBatch(std::deque<std::string>& batch) {
    if (fd_ < 0 && !Open()) return false;
    std::string text;
    for (const std::string& line : batch) {
        text += line;
        text += '\n';
    }
    if (size_ > 0 && size_ + text.size() > maxBytes_) {
        // The old file goes aside whole; a failed rename keeps appending rather than losing lines.
        close(fd_);
        fd_ = -1;
        if (rename(path_.c_str(), OldFilePath(path_).c_str()) != 0)
            Log::Warning("Cannot move {} aside at its size limit: {}", path_, std::strerror(errno));
        if (!Open()) return false;
    }
    return WriteAll(text.data(), text.size());
}

void JsonLinesWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !pending_.empty(); });
        if (pending_.empty()) break;  // stopping with nothing left
        std::deque<std::string> batch;
        batch.swap(pending_);
        bool stopping = stop_;
        lock.unlock();
        bool ok = WriteBatch(batch);
        int err = errno;
        lock.lock();
        if (ok) {
            done_ += batch.size();
            if (reportedFailure_) Log::Warning("Writing {} works again", path_);
            reportedFailure_ = false;
        } else {
            ++failures_;
            if (!reportedFailure_)
                Log::Error("Cannot write {}: {}; the lines are kept and tried again", path_,
                           std::strerror(err));
            reportedFailure_ = true;
            // Put the batch back in front of what came meanwhile.
            for (auto it = batch.rbegin(); it != batch.rend(); ++it) pending_.push_front(std::move(*it));
            while (pending_.size() > kMaxWaiting) {
                pending_.pop_front();
                ++dropped_;
                ++done_;
            }
        }
        written_.notify_all();
        if (!ok) {
            if (stopping) {
                Log::Error("{} lines could not be written to {} and are lost", pending_.size(), path_);
                break;
            }
            retryNow_ = false;
            wake_.wait_for(lock, std::chrono::seconds(1), [&] { return stop_ || retryNow_; });
        }
    }
    if (dropped_) Log::Warning("{} lines for {} were dropped while it could not be written", dropped_, path_);
}

}  // namespace vantorel
