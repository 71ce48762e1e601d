/*
 * Runs the writer thread that moves lines from the shared queue to the file. Append and Flush
 * touch only the queue and counters, under the lock; Run takes the whole queue as one batch and
 * writes it with the lock released. A failed batch returns to the queue for another try. The
 * destructor joins the thread before closing the file, which the thread uses without the lock.
 */
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/core/log.h"
#include "platform/json_lines_writer.h"

// The desktop's writer thread: lines are handed to it under a lock and written off the frame.
namespace vantorel {

JsonLinesWriter::JsonLinesWriter(std::string path, size_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {
    thread_ = std::thread([this] { Run(); });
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
        Queue(std::move(line));
    }
    wake_.notify_one();
}

bool JsonLinesWriter::Flush() {
    std::unique_lock lock(mutex_);
    // With 5 lines appended and 3 done the target is 5, and later lines do not extend the wait.
    // One failed attempt from here on ends it too, so an unwritable file cannot hold the caller
    // forever.
    uint64_t target = appended_;
    uint64_t failuresBefore = failures_;
    retryNow_ = true;  // a writer waiting out a failure tries again at once
    wake_.notify_one();
    written_.wait(lock, [&] { return done_ >= target || failures_ != failuresBefore; });
    return done_ >= target;
}

void JsonLinesWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !pending_.empty(); });
        if (pending_.empty()) break;  // stopping with nothing left
        std::deque<std::string> batch;
        batch.swap(pending_);
        // Read together with the batch: a stop that arrives during the write leaves this false, so
        // a failed batch gets one more try.
        bool stopping = stop_;
        lock.unlock();
        bool ok = WriteBatch(batch);
        // Saved at once, since locking or logging may change errno.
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
            // 9990 returned lines and 20 new ones make 10010, so the ten oldest go. They count as
            // done, or a Flush waiting for them would fall short of its target.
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
            // A retry asked for before this point is spent; left set, it would cut the pause
            // short.
            retryNow_ = false;
            wake_.wait_for(lock, std::chrono::seconds(1), [&] { return stop_ || retryNow_; });
        }
    }
    if (dropped_) Log::Warning("{} lines for {} were dropped while it could not be written", dropped_, path_);
}

}  // namespace vantorel
