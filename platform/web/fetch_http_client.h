#pragma once

#include <deque>
#include <string>
#include <unordered_map>

#include "platform/http_client.h"

namespace vantorel {

// The HTTP client of the browser build: each request is one fetch() of the page, run by the
// browser while the game goes on; its answer is kept until the next Poll hands it to the game on
// the frame loop. Redirects are followed by the browser; bodies above the cap end the request
// with an error. Cross-origin answers show only the headers their server exposes to pages.
class FetchHttpClient : public HttpClient {
  public:
    explicit FetchHttpClient(size_t maxBodyBytes = 4u << 20);
    // Requests still running are abandoned: their callbacks never run.
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    RequestId Get(HttpRequest request, Callback done) override;
    void Cancel(RequestId id) override;
    int Poll() override;
    size_t inFlight() const override { return callbacks_.size(); }

    // The page's fetch ended (called from the page's script, between frames).
    static void Finish(RequestId id, HttpResponse response);

  private:
    using Finished = Ended;

    const size_t maxBodyBytes_;
    std::unordered_map<RequestId, Callback> callbacks_;
    std::deque<Finished> finished_;
};

}  // namespace vantorel
