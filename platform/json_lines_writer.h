#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace vantorel {

// Appends lines of JSON to a file from a writer thread, so the frame never waits on the disk.
// Lines are written in the order they were appended. When the file cannot be written the lines
// wait (up to 10000, the oldest dropped first) and the writer tries again a second later.
//
// A file that a killed run left in the middle of a line gets its line ended before anything is
// added. Once the file would grow past `maxBytes`, it is renamed to OldFilePath (replacing an
// older one) and a new file begun, so the two together hold at most about twice that.
class JsonLinesWriter {
  public:
    static constexpr size_t kMaxFileBytes = 8u << 20;
    // Lines kept waiting while the file cannot be written; the oldest go first beyond this.
    static constexpr size_t kMaxWaiting = 10000;

    explicit JsonLinesWriter(std::string path, size_t maxBytes = kMaxFileBytes);
    // "analytics.1.jsonl" for "analytics.jsonl": ".1" before the extension.
    static std::string OldFilePath(const std::string& path);
    // Writes what is still waiting (one last try), then stops.
    ~JsonLinesWriter();
    JsonLinesWriter(const JsonLinesWriter&) = delete;
    JsonLinesWriter& operator=(const JsonLinesWriter&) = delete;

    // One JSON text without its line end. Any thread.
    void Append(std::string line);
    // Waits until every line appended so far is in the file; false when the file cannot be
    // written (the lines keep waiting).
    bool Flush();
    const std::string& path() const { return path_; }

  private:
    void Run();
    // Queues `line`, dropping the oldest waiting one when kMaxWaiting wait (under the lock).
    void Queue(std::string line);
    bool WriteBatch(std::deque<std::string>& batch);  // writer thread, without the lock
    bool Open();                                      // writer thread
    bool WriteAll(const char* data, size_t size);     // writer thread

    const std::string path_;
    const size_t maxBytes_;
    int fd_ = -1;
    size_t size_ = 0;  // bytes in the open file
    std::mutex mutex_;
    std::condition_variable wake_;     // the writer: lines waiting, or stop
    std::condition_variable written_;  // Flush: a batch was written or failed
    std::deque<std::string> pending_;
    uint64_t appended_ = 0;
    uint64_t done_ = 0;      // lines in the file, or dropped
    uint64_t failures_ = 0;  // failed attempts so far
    uint64_t dropped_ = 0;
    bool reportedFailure_ = false;
    bool retryNow_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace vantorel
