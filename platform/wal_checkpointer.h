#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace vantorel {

// Copies an SQLite store's write-ahead journal back into its file on a thread of its own, with a
// connection of its own. A checkpoint syncs the file to disk, which can take milliseconds; off the
// main thread it never stalls a frame, and saves go on while it runs (WAL lets them).
class WalCheckpointer {
  public:
    explicit WalCheckpointer(std::string path);
    // Waits for a checkpoint under way and closes the connection.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Asks for a checkpoint soon. Any thread.
    void Request();
    // Checkpoints run so far.
    int completed();

  private:
    void Run();

    const std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stop_ = false;
    int completed_ = 0;
    std::thread thread_;
};

}  // namespace vantorel
