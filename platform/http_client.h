#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vantorel {

struct HttpRequest {
    HttpRequest() = default;
    HttpRequest(std::string address, double timeout = 10.0)
        : url(std::move(address)), timeoutSeconds(timeout) {}

    std::string url;  // http or https only
    std::vector<std::pair<std::string, std::string>> headers;
    double timeoutSeconds = 10.0;  // the whole exchange: connecting, sending, the full answer
    size_t maxBodyBytes = 0;       // 0: the client's own cap
};

struct HttpResponse {
    int status = 0;  // the HTTP status; 0 when no answer came
    // Header names in lower case, in the order the server sent them (of the last answer when a
    // redirect was followed).
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;   // empty whenever `error` is set
    std::string error;  // empty when an answer came in full, whatever its status
    bool timedOut = false;

    // A full answer with a 2xx status.
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
    // A full answer whose status says the server failed or refused (4xx, 5xx).
    bool isHttpError() const { return error.empty() && status >= 400; }
    // The first header of this name, in any case; null when absent.
    const std::string* Header(std::string_view name) const;
};

// GET requests that run off the main thread. The answer comes back on the thread that calls Poll
// (the main thread, once a frame), so game code never shares anything with the worker.
class HttpClient {
  public:
    using RequestId = uint64_t;
    using Callback = std::function<void(const HttpResponse&)>;

    virtual ~HttpClient() = default;
    // Returns at once. `done` runs exactly once from a later Poll, unless the request is
    // cancelled first. A request that is refused (not http/https, a bad header) also ends there,
    // with the reason in `error`.
    virtual RequestId Get(HttpRequest request, Callback done) = 0;
    // The callback of this request will not run; the transfer stops. Unknown ids are ignored.
    virtual void Cancel(RequestId id) = 0;
    // Runs the callbacks of the requests that ended; returns how many ran.
    virtual int Poll() = 0;
    // Requests whose callback has not run yet.
    virtual size_t inFlight() const = 0;

    // Whether `url` is an http or https address without spaces or control characters.
    static bool IsAllowedUrl(const std::string& url);
    // Why a client must refuse `request` (an address other than http/https, a header name that is
    // not a token or a value with control characters), or "" when it may be sent.
    static std::string RefusalOf(const HttpRequest& request);

  protected:
    struct Ended {
        RequestId id;
        HttpResponse response;
    };
    // Runs the callback of each ended request still in `callbacks` (a cancelled one is not), taking
    // it out first, since a callback may call Get or Cancel; returns how many ran.
    static int RunCallbacks(std::deque<Ended>& ended, std::unordered_map<RequestId, Callback>& callbacks);
};

}  // namespace vantorel
