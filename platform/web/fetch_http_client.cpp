/*
 * Runs HTTP GET requests through the browser's fetch and hands the answers to callbacks from Poll.
 * Get files the callback under a new id and starts a JavaScript fetch, which ends by calling
 * vantorel_fetch_done with the status, headers, body or error. That function builds an
 * HttpResponse, and Finish queues it on the client that g_client points to. Poll later drains the
 * queue. The callback map decides what still counts: an answer whose id is no longer in it is
 * dropped.
 */
#include "platform/web/fetch_http_client.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <string_view>

#include "engine/core/application.h"

namespace vantorel {

namespace {

// Ids are unique over the whole run, so an answer can never reach a later client's request.
HttpClient::RequestId g_nextId = 1;
// The page calls back through a plain C function that carries no object, so Finish finds the live
// client here.
FetchHttpClient* g_client = nullptr;

// Starts the fetch; its end calls vantorel_fetch_done. The body is read piece by piece so that an
// answer above the cap stops there instead of filling the page's memory.
EM_JS(void, vantorel_fetch_start,
      (double id, const char* url, const char* headers, double timeoutMs, double maxBytes), {
          var controller = new AbortController();
          var state = {timedOut : false, tooLarge : false};
          var timer = setTimeout(
              function() {
                  state.timedOut = true;
                  controller.abort();
              },
              timeoutMs);
          Module['vantorelFetches'] = Module['vantorelFetches'] || {};
          Module['vantorelFetches'][id] = controller;
          var deliver = function(status, headerText, bytes, error) {
              // The timer runs until this point, so the time limit covers reading the body as well
              // as waiting for the headers.
              clearTimeout(timer);
              delete Module['vantorelFetches'][id];
              var h = vantorelNewUTF8(headerText);
              var e = vantorelNewUTF8(error);
              // At least one byte is allocated, so an empty or failed answer still passes a real
              // pointer.
              var b = _malloc(Math.max(1, bytes ? bytes.length : 0));
              if (bytes) HEAPU8.set(bytes, b);
              // The C++ side copies the strings and the body before it returns, so the buffers can
              // be freed right after.
              _vantorel_fetch_done(id, status, h, b, bytes ? bytes.length : 0, e, state.timedOut ? 1 : 0);
              _free(h);
              _free(e);
              _free(b);
          };
          var request = {
              method : 'GET',
              headers : JSON.parse(UTF8ToString(headers)),
              signal : controller.signal,
              credentials : 'omit',
              cache : 'no-store',
              redirect : 'follow'
          };
          fetch(UTF8ToString(url), request)
              .then(function(response) {
                  var lines = [];
                  response.headers.forEach(function(value, name) { lines.push(name + ': ' + value); });
                  var chunks = [];
                  var total = 0;
                  var reader = response.body ? response.body.getReader() : null;
                  var pump = function() {
                      if (!reader) return Promise.resolve();
                      return reader.read().then(function(part) {
                          if (part.done) return;
                          total += part.value.length;
                          // With a cap of 1000, pieces of 600 and 400 bytes pass, while 600 and
                          // 600 stop at 1200. The error thrown here, not the abort, becomes the
                          // text the caller sees.
                          if (total > maxBytes) {
                              state.tooLarge = true;
                              controller.abort();
                              throw new Error('the answer is larger than ' + maxBytes + ' bytes');
                          }
                          chunks.push(part.value);
                          return pump();
                      });
                  };
                  return pump().then(function() {
                      var body = new Uint8Array(total);
                      var at = 0;
                      chunks.forEach(function(c) {
                          body.set(c, at);
                          at += c.length;
                      });
                      deliver(response.status, lines.join('\n'), body, "");
                  });
              })
              .catch(function(err) {
                  // An abort rejects with the browser's own wording, so the flag set by the timer
                  // is what tells a timeout from other failures.
                  var text = state.timedOut ? 'timed out' : String(err && err.message ? err.message : err);
                  // The text must not be empty, because vantorel_fetch_done takes an empty error
                  // to mean success.
                  deliver(0, "", null, text || 'the request failed');
              });
      });

EM_JS(void, vantorel_fetch_abort, (double id), {
    var all = Module['vantorelFetches'];
    if (all && all[id]) {
        all[id].abort();
        delete all[id];
    }
});

}  // namespace

FetchHttpClient::FetchHttpClient(size_t maxBodyBytes) : maxBodyBytes_(maxBodyBytes) {
    assert(!g_client && "one HTTP client at a time");
    g_client = this;
}

FetchHttpClient::~FetchHttpClient() {
    // The aborted fetches report back only after g_client is null, so Finish drops them. Ids that
    // have already finished, or were refused, have no controller left and are skipped.
    for (const auto& [id, cb] : callbacks_) vantorel_fetch_abort(static_cast<double>(id));
    g_client = nullptr;
}

HttpClient::RequestId FetchHttpClient::Get(HttpRequest request, Callback done) {
    assert(request.timeoutSeconds > 0);
    RequestId id = g_nextId++;
    callbacks_[id] = std::move(done);
    const std::string refusal = RefusalOf(request);
    nlohmann::json headers = nlohmann::json::object();
    for (const auto& [name, value] : request.headers) headers[name] = value;
    // A refused request is queued like any other answer, so its callback does not run inside Get,
    // before the caller has the id.
    if (!refusal.empty()) {
        HttpResponse r;
        r.error = refusal;
        finished_.push_back({id, std::move(r)});
        return id;
    }
    // Kept between 1 ms and 5 minutes: 600 seconds becomes 300000 ms.
    const double timeoutMs = std::clamp(request.timeoutSeconds * 1000.0, 1.0, 300000.0);
    // A request cap of zero means the client's own limit.
    const size_t cap = request.maxBodyBytes ? request.maxBodyBytes : maxBodyBytes_;
    // The page decodes both strings before this call returns, so the temporary header text lives
    // long enough. Invalid UTF-8 in a header is replaced instead of making dump throw.
    vantorel_fetch_start(static_cast<double>(id), request.url.c_str(),
                         headers.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str(),
                         timeoutMs, static_cast<double>(cap));
    return id;
}

void FetchHttpClient::Cancel(RequestId id) {
    // Erasing first makes the late "aborted" answer find no callback; an unknown id does nothing.
    if (!callbacks_.erase(id)) return;
    vantorel_fetch_abort(static_cast<double>(id));
}

int FetchHttpClient::Poll() {
    std::deque<Finished> done;
    // Swapping first lets a callback call Get safely: a refusal it queues goes to the new queue
    // and waits for the next Poll.
    done.swap(finished_);
    return RunCallbacks(done, callbacks_);
}

void FetchHttpClient::Finish(RequestId id, HttpResponse response) {
    if (g_client && g_client->callbacks_.count(id)) g_client->finished_.push_back({id, std::move(response)});
}

}  // namespace vantorel

// The page's side of a fetch ends here. Header lines are "name: value", names in lower case.
extern "C" EMSCRIPTEN_KEEPALIVE void vantorel_fetch_done(double id, int status, const char* headers,
                                                         const unsigned char* body, int bodyBytes,
                                                         const char* error, int timedOut) {
    vantorel::HttpResponse r;
    r.error = error ? error : "";
    r.timedOut = timedOut != 0;
    // An HTTP error such as 404 also arrives here with its body, since only a failed fetch carries
    // error text.
    if (r.error.empty()) {
        r.status = status;
        r.body.assign(reinterpret_cast<const char*>(body), static_cast<size_t>(bodyBytes));
        std::string_view text(headers ? headers : "");
        while (!text.empty()) {
            size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            // The text moves on before the line is checked, so skipping a line cannot loop
            // forever.
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            // Splitting at the first colon keeps later ones in the value: "date: 10:20" gives
            // "date" and "10:20".
            size_t colon = line.find(':');
            if (colon == std::string_view::npos || r.headers.size() >= 256) continue;
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
            r.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
        }
    }
    vantorel::FetchHttpClient::Finish(static_cast<vantorel::HttpClient::RequestId>(id), std::move(r));
}
