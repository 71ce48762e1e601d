/*
 * Runs the client against servers on the loopback address and checks what the callbacks receive.
 * The fixture registers routes that stand for the kinds of answer a server can give, starts the
 * server and holds the client under test. A test passes Get a callback from an Answer, then lets
 * PollUntil call Poll over and over on the test's own thread, which is where the callback has to
 * run. The Answer keeps the response, the thread and the number of calls, so a test can also tell
 * that a callback came twice or not at all.
 */
#include "platform/curl_http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "tests/platform/loopback_server.h"

namespace vantorel {
namespace {

using testing::LoopbackServer;
using testing::SilentServer;

// Polls as the frame loop would until `done` holds (a real network, so real waiting, bounded).
template <class Pred>
bool PollUntil(HttpClient& client, Pred done, double seconds = 60) {
    // The steady clock keeps the limit right even if the system time is changed during the wait.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the clock, so an answer delivered by the last Poll still
    // counts when the limit passes during the sleep, and a condition that already holds costs no
    // Poll.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

HttpRequest WithHeader(std::string url, std::string name, std::string value) {
    HttpRequest r(std::move(url), 30.0);
    r.headers.emplace_back(std::move(name), std::move(value));
    return r;
}

// One request's answer, with the thread its callback ran on.
struct Answer {
    // Empty until the callback has run, so tests wait for calls to rise above zero before they
    // dereference it.
    std::optional<HttpResponse> response;
    std::thread::id thread;
    int calls = 0;
    // The returned lambda holds a pointer to this Answer, so the object must stay at the same
    // address and outlive any call the client may still make.
    HttpClient::Callback Callback() {
        return [this](const HttpResponse& r) {
            // The response comes by reference, so a copy is kept for the checks made after the
            // callback has returned.
            response = r;
            thread = std::this_thread::get_id();
            ++calls;
        };
    }
};

class CurlHttpClientTest : public ::testing::Test {
  protected:
    // Routes go in before Start, as the server requires. The numbered ones read their status or
    // size from the path: /status/404 answers 404, and /sized/900000 sends 900000 bytes with their
    // length given.
    void SetUp() override {
        server_.routes().Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("Date", "Tue, 11 Jun 2024 10:00:00 GMT");
            res.set_header("X-Token-Seen", req.get_header_value("X-Token"));
            res.set_content("hello", "text/plain");
        });
        server_.routes().Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status body", "text/plain");
        });
        server_.routes().Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'b'), "application/octet-stream");
        });
        // Sends the body without announcing its length, so the client can learn the size only by
        // counting. For /chunked/50000 the provider writes twelve pieces of 4096 bytes, then the
        // remaining 848, and at offset 50000 it reports the end.
        server_.routes().Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            size_t total = std::stoul(req.matches[1]);
            res.set_chunked_content_provider(
                "application/octet-stream", [total](size_t offset, httplib::DataSink& sink) {
                    if (offset >= total) {
                        sink.done();
                        return true;
                    }
                    std::string chunk(std::min<size_t>(4096, total - offset), 'c');
                    return sink.write(chunk.data(), chunk.size());
                });
        });
        // Holds its answer back until the server is stopped or about ten seconds pass, well beyond
        // the three seconds the time-out test allows.
        server_.routes().Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            server_.WaitForRelease();
            res.set_content("late", "text/plain");
        });
        server_.routes().Get("/to-hello", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(server_.Url("/hello"));
        });
        server_.routes().Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        server_.Start();
    }

    // Members are destroyed in reverse order, so the client goes first and drops its transfers
    // before the server stops and joins its thread.
    LoopbackServer server_;
    // The default body cap is 1 << 20, that is 1048576 bytes; the sizes in the cap test lie on
    // either side of it.
    CurlHttpClient client_{1 << 20};
};

TEST_F(CurlHttpClientTest, AnswerComesBackOnThePollingThreadWithStatusHeadersAndBody) {
    Answer a;
    client_.Get(WithHeader(server_.Url("/hello"), "X-Token", "t1"), a.Callback());
    // The request counts as in flight as soon as Get returns, before any Poll.
    EXPECT_EQ(client_.inFlight(), 1u);
    ASSERT_TRUE(PollUntil(client_, [&] { return a.calls > 0; }));
    EXPECT_EQ(a.thread, std::this_thread::get_id());
    ASSERT_TRUE(a.response->ok()) << a.response->error;
    EXPECT_EQ(a.response->status, 200);
    EXPECT_EQ(a.response->body, "hello");
    // Header gives a pointer that is null when the name is absent, so this is asserted before the
    // dereferences below. The differing spellings show that the lookup ignores case.
    ASSERT_NE(a.response->Header("date"), nullptr);
    EXPECT_EQ(*a.response->Header("DATE"), "Tue, 11 Jun 2024 10:00:00 GMT");
    EXPECT_EQ(*a.response->Header("x-token-seen"), "t1");
    EXPECT_EQ(client_.inFlight(), 0u);
    // Further polls after the answer must not deliver it a second time.
    for (int i = 0; i < 3; ++i) client_.Poll();
    EXPECT_EQ(a.calls, 1);
}

// An error status still means the exchange worked: error stays empty and the status is kept, while
// ok() is false and isHttpError() is true. A 204 with its empty body counts as a success.
TEST_F(CurlHttpClientTest, ErrorStatusesAreAnswersNotTransferErrors) {
    struct Case {
        int status;
        bool ok, httpError;
    } cases[] = {{204, true, false}, {404, false, true}, {500, false, true}, {503, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        Answer a;
        client_.Get({server_.Url("/status/" + std::to_string(c.status))}, a.Callback());
        ASSERT_TRUE(PollUntil(client_, [&] { return a.calls > 0; }));
        EXPECT_EQ(a.response->status, c.status);
        EXPECT_EQ(a.response->error, "");
        EXPECT_EQ(a.response->ok(), c.ok);
        EXPECT_EQ(a.response->isHttpError(), c.httpError);
    }
}

TEST_F(CurlHttpClientTest, BodiesUpToTheCapArriveWholeLargerOnesEndWithAnError) {
    struct Case {
        const char* path;
        // Zero leaves the client's own cap in force; another value replaces it for that request.
        size_t cap;
        bool whole;
    } cases[] = {
        {"/sized/900000", 0, true},        // under the client's 1 MiB cap
        {"/sized/2000000", 0, false},      // over it, with a length given up front
        {"/chunked/2000000", 0, false},    // over it, no length: cut off while reading
        {"/chunked/50000", 60000, true},   // under a request's own cap
        {"/chunked/50000", 10000, false},  // over it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " cap " + std::to_string(c.cap));
        Answer a;
        HttpRequest req{server_.Url(c.path)};
        req.maxBodyBytes = c.cap;
        client_.Get(req, a.Callback());
        ASSERT_TRUE(PollUntil(client_, [&] { return a.calls > 0; }));
        if (c.whole) {
            EXPECT_TRUE(a.response->ok()) << a.response->error;
            // The expected size is the number after the last slash of the path, so /chunked/50000
            // must give a body of 50000 bytes.
            EXPECT_EQ(a.response->body.size(),
                      std::stoul(std::string(c.path).substr(std::string(c.path).rfind('/') + 1)));
        } else {
            // An oversized body is reported as an error and none of it is handed over, even when
            // part had already been read before the cap was passed.
            EXPECT_NE(a.response->error.find("larger than"), std::string::npos) << a.response->error;
            EXPECT_TRUE(a.response->body.empty());
            EXPECT_FALSE(a.response->ok());
        }
    }
}

// Covers two ways of waiting in vain: a handler that holds its answer back, and a port where the
// connection succeeds but nothing is ever sent. Neither may delay a request made after them.
TEST_F(CurlHttpClientTest, StalledAndSilentServersTimeOutWithoutHoldingUpOtherRequests) {
    SilentServer silent;
    Answer stalled, mute, quick;
    // The time-outs leave the quick answer a wide margin on a busy machine.
    client_.Get({server_.Url("/stall"), 3.0}, stalled.Callback());
    client_.Get({silent.Url("/never"), 3.0}, mute.Callback());
    client_.Get({server_.Url("/hello"), 30.0}, quick.Callback());
    // Get returned at once; the quick answer arrives while the other two are still waiting.
    EXPECT_EQ(client_.Poll(), 0);
    ASSERT_TRUE(PollUntil(client_, [&] { return quick.calls > 0; }));
    // Both slow requests must still be open here; if requests ran one after another, they would
    // have timed out before the quick answer came.
    EXPECT_EQ(stalled.calls + mute.calls, 0);
    EXPECT_TRUE(quick.response->ok());
    ASSERT_TRUE(PollUntil(client_, [&] { return stalled.calls > 0 && mute.calls > 0; }));
    for (Answer* a : {&stalled, &mute}) {
        EXPECT_TRUE(a->response->timedOut);
        EXPECT_FALSE(a->response->error.empty());
        EXPECT_FALSE(a->response->ok());
        EXPECT_TRUE(a->response->body.empty());
    }
}

TEST_F(CurlHttpClientTest, RefusedRequestsEndWithTheReasonAndReachNoServer) {
    // Atomic because the logger runs on the server's threads while the test reads the count on its
    // own.
    std::atomic<int> hits{0};
    server_.routes().set_logger([&](const httplib::Request&, const httplib::Response&) { ++hits; });
    // Other schemes, a raw space in the URL, a line break in a header value and a space in a
    // header name must each be turned down before anything is sent.
    const HttpRequest refused[] = {
        {"ftp://127.0.0.1/x"},
        {"file:///etc/passwd"},
        {"gopher://127.0.0.1:" + std::to_string(server_.port())},
        {server_.Url("/a b")},
        WithHeader(server_.Url("/hello"), "X-Token", "a\r\nInjected: 1"),
        WithHeader(server_.Url("/hello"), "Bad Name", "v"),
    };
    // The vector gets its full size up front because the callbacks point into it; growing it later
    // would move the answers away from under them.
    std::vector<Answer> answers(std::size(refused));
    for (size_t i = 0; i < answers.size(); ++i) client_.Get(refused[i], answers[i].Callback());
    EXPECT_EQ(answers[0].calls, 0);  // never from inside Get
    Answer redirected, followed;
    client_.Get({server_.Url("/to-file")}, redirected.Callback());
    client_.Get({server_.Url("/to-hello")}, followed.Callback());
    ASSERT_TRUE(PollUntil(client_, [&] { return redirected.calls > 0 && followed.calls > 0; }));
    for (Answer& a : answers) {
        ASSERT_EQ(a.calls, 1);
        EXPECT_FALSE(a.response->error.empty());
        // Status 0 shows that no HTTP answer was involved; the reason is found in error alone.
        EXPECT_EQ(a.response->status, 0);
    }
    EXPECT_FALSE(redirected.response->error.empty());  // a redirect may not leave http and https
    EXPECT_EQ(followed.response->body, "hello");
    EXPECT_EQ(hits, 3);  // /to-file, /to-hello and the /hello it led to
}

TEST_F(CurlHttpClientTest, CancelledRequestsNeverCallBackAndShutdownDoesNotWait) {
    SilentServer silent;
    Answer cancelled, chained;
    auto id = client_.Get({silent.Url("/never"), 60.0}, cancelled.Callback());
    // Cancelling takes effect at once: the count drops to zero without a Poll in between.
    client_.Cancel(id);
    EXPECT_EQ(client_.inFlight(), 0u);
    // A callback may start the next request.
    client_.Get({server_.Url("/hello")},
                [&](const HttpResponse&) { client_.Get({server_.Url("/status/201")}, chained.Callback()); });
    // The chained request is started from inside a running Poll, so the client must accept a Get
    // while it delivers answers. The same loop then brings in the second answer.
    ASSERT_TRUE(PollUntil(client_, [&] { return chained.calls > 0; }));
    EXPECT_EQ(chained.response->status, 201);
    EXPECT_EQ(cancelled.calls, 0);

    // A client going away with a request that would wait a minute returns at once.
    Answer dropped;
    {
        CurlHttpClient shortLived;
        shortLived.Get({silent.Url("/never"), 60.0}, dropped.Callback());
        shortLived.Poll();
    }
    EXPECT_EQ(dropped.calls, 0);
}

}  // namespace
}  // namespace vantorel
