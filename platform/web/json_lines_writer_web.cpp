#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"
#include "platform/json_lines_writer.h"

// The browser build has no threads: lines are written on the page's thread as they come (the file
// is in memory until the persistent storage is synchronised, so a write costs microseconds). A
// failed write keeps its lines (up to 10000, the oldest dropped first) and is tried again with the
// next line or flush.
namespace vantorel {

JsonLinesWriter::JsonLinesWriter(std::string path, size_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {}

JsonLinesWriter::~JsonLinesWriter() {
    Flush();
    if (!pending_.empty())
        Log::Error("{} lines could not be written to {} and are lost", pending_.size(), path_);
    if (dropped_) Log::Warning("{} lines for {} were dropped while it could not be written", dropped_, path_);
    if (fd_ >= 0) close(fd_);
}

void JsonLinesWriter::Append(std::string line) {
    Queue(std::move(line));
    Flush();
}

bool JsonLinesWriter::Flush() {
    if (pending_.empty()) return true;
    std::deque<std::string> batch;
    batch.swap(pending_);
    if (WriteBatch(batch)) {
        done_ += batch.size();
        if (reportedFailure_) Log::Warning("Writing {} works again", path_);
        reportedFailure_ = false;
        return true;
    }
    int err = errno;
    ++failures_;
    if (!reportedFailure_)
        Log::Error("Cannot write {}: {}; the lines are kept and tried again", path_, std::strerror(err));
    reportedFailure_ = true;
    pending_.swap(batch);
    while (pending_.size() > kMaxWaiting) {
        pending_.pop_front();
        ++dropped_;
        ++done_;
    }
    return false;
}

}  // namespace vantorel
