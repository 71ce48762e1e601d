#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/http_client.h"

namespace vantorel {

// The HTTP client on libcurl: one worker thread runs every transfer at once (a curl multi
// handle), so a server that never answers holds up nothing but its own request. Redirects to
// http or https are followed (at most 5); bodies above the cap end the transfer with an error.
//
// Get, Cancel and Poll belong to one thread (the main thread).
class CurlHttpClient : public HttpClient {
  public:
    explicit CurlHttpClient(size_t maxBodyBytes = 4u << 20);
    // Stops the worker at once: transfers still running are dropped, their callbacks never run,
    // and a name look-up blocked in the resolver is not waited for.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    RequestId Get(HttpRequest request, Callback done) override;
    void Cancel(RequestId id) override;
    int Poll() override;
    size_t inFlight() const override { return callbacks_.size(); }

  private:
    struct Job {
        RequestId id;
        HttpRequest request;
    };
    using Finished = Ended;
    struct Transfer;

    void Run();
    void StartTransfer(Job job);
    void FinishTransfer(Transfer* t, int curlCode);
    void Wake();

    const size_t maxBodyBytes_;
    RequestId nextId_ = 1;
    std::unordered_map<RequestId, Callback> callbacks_;  // main thread only

    std::mutex mutex_;  // guards the three queues below
    std::deque<Job> jobs_;
    std::unordered_set<RequestId> cancels_;
    std::deque<Finished> finished_;

    std::atomic<bool> stopping_{false};
    void* multi_ = nullptr;  // CURLM*, used by the worker (and curl_multi_wakeup from anywhere)
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> transfers_;  // worker only
    std::thread worker_;
};

}  // namespace vantorel
