/*
 * Runs HTTP GET requests on one worker thread over a curl multi handle and hands the answers back
 * to the thread that polls. Get files the callback and queues a job; the worker turns the job into
 * a Transfer, drives it with curl and puts the response in finished_, from where Poll runs the
 * callback. Callbacks stay on the caller's side and transfers on the worker's, so only the three
 * queues between them need the mutex.
 */
#include "platform/curl_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <mutex>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace vantorel {

namespace {

// curl's global set-up has to come before its other calls and runs once per process, however many
// clients are made.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Line ends are cut only at the back, where header lines carry them: " text/html\r\n" gives
// "text/html". All blanks give an empty string.
std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return std::string(s.substr(b, e - b));
}

}  // namespace

// curl holds raw pointers to this object and its error buffer, so it must stay at one address
// until its easy handle is gone.
struct CurlHttpClient::Transfer {
    RequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpResponse response;
    size_t cap = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    // The easy handle must already be out of the multi handle here; every path that drops a
    // started transfer removes it first.
    ~Transfer() {
        curl_slist_free_all(headerList);
        if (easy) curl_easy_cleanup(easy);
    }

    // The cap is inclusive: with a cap of 10 and 8 bytes held, 2 more are taken and 3 are refused.
    // tooLarge lets FinishTransfer tell this refusal from other write errors.
    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        size_t n = size * count;
        if (t->response.body.size() + n > t->cap) {
            t->tooLarge = true;
            return 0;  // ends the transfer with a write error
        }
        t->response.body.append(data, n);
        return n;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        size_t n = size * count;
        std::string_view line(data, n);
        if (line.rfind("HTTP/", 0) == 0) {
            t->response.headers.clear();  // a new answer: a redirect or an interim 100
            return n;
        }
        size_t colon = line.find(':');
        // Skipped lines, such as the blank one that ends the headers, still return n, since a
        // smaller count would fail the transfer.
        if (colon == std::string_view::npos || t->response.headers.size() >= 256) return n;
        std::string name = Trim(line.substr(0, colon));
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        t->response.headers.emplace_back(std::move(name), Trim(line.substr(colon + 1)));
        return n;
    }
};

CurlHttpClient::CurlHttpClient(size_t maxBodyBytes) : maxBodyBytes_(maxBodyBytes) {
    GlobalInit();
    multi_ = curl_multi_init();
    assert(multi_);
    // Started last, because Run uses multi_ at once.
    worker_ = std::thread([this] { Run(); });
}

CurlHttpClient::~CurlHttpClient() {
    // Set before Wake so the woken worker sees it. The join comes before the cleanup because Run
    // still takes its handles out of multi_ on the way out.
    stopping_ = true;
    Wake();
    if (worker_.joinable()) worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlHttpClient::Wake() {
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

HttpClient::RequestId CurlHttpClient::Get(HttpRequest request, Callback done) {
    assert(request.timeoutSeconds > 0);
    RequestId id = nextId_++;
    callbacks_[id] = std::move(done);
    std::string refusal = RefusalOf(request);
    std::lock_guard lock(mutex_);
    if (!refusal.empty()) {
        HttpResponse r;
        r.error = refusal;
        // A refused request is also answered through the queue, so its callback runs from Poll and
        // not inside Get.
        finished_.push_back({id, std::move(r)});
        return id;
    }
    jobs_.push_back({id, std::move(request)});
    Wake();
    return id;
}

void CurlHttpClient::Cancel(RequestId id) {
    // An unknown or already answered id ends here. Otherwise the callback goes first, so a result
    // already waiting in finished_ finds none in the map.
    if (!callbacks_.erase(id)) return;
    std::lock_guard lock(mutex_);
    cancels_.insert(id);
    Wake();
}

int CurlHttpClient::Poll() {
    std::deque<Finished> done;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so that callbacks run without the lock; one that calls Get or Cancel would
        // otherwise deadlock.
        done.swap(finished_);
    }
    return RunCallbacks(done, callbacks_);
}

void CurlHttpClient::StartTransfer(Job job) {
    auto t = std::make_unique<Transfer>();
    t->id = job.id;
    t->cap = job.request.maxBodyBytes ? job.request.maxBodyBytes : maxBodyBytes_;
    t->easy = curl_easy_init();
    if (!t->easy) {
        t->response.error = "the transfer could not be set up";
        std::lock_guard lock(mutex_);
        finished_.push_back({job.id, std::move(t->response)});
        return;
    }
    CURL* e = t->easy;
    // The lower bound matters because curl reads 0 as no time-out: 0.0005 s truncates to 0 ms and
    // becomes 1. At the top, 600 s becomes 300000 ms.
    long timeoutMs = std::clamp(static_cast<long>(job.request.timeoutSeconds * 1000.0), 1L, 300000L);
    curl_easy_setopt(e, CURLOPT_URL, job.request.url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for time-outs, which is unsafe with several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A look-up still blocked in the system's resolver is left to finish on its own thread when
    // the transfer is dropped, instead of holding up the shutdown until it times out.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // the cap counts the decoded bytes
    // Stops an answer whose announced length is over the cap early; OnBody catches the others.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap));
    std::string agent = "Vantorel/" + Application::version();
    curl_easy_setopt(e, CURLOPT_USERAGENT, agent.c_str());  // curl copies strings it is given
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    for (const auto& [name, value] : job.request.headers)
        t->headerList = curl_slist_append(t->headerList, (name + ": " + value).c_str());
    // curl does not copy this list, so the Transfer keeps it until the end.
    if (t->headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);
    curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
    transfers_[job.id] = std::move(t);
}

void CurlHttpClient::FinishTransfer(Transfer* t, int curlCode) {
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    HttpResponse& r = t->response;
    r.status = static_cast<int>(status);
    auto code = static_cast<CURLcode>(curlCode);
    // An HTTP error status is no failure here: a 404 arrives as CURLE_OK and keeps its body. Only
    // a failed transfer sets error and loses its partial body.
    if (code != CURLE_OK) {
        if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            r.error = "the answer is larger than " + std::to_string(t->cap) + " bytes";
        else
            r.error = t->errorText[0] ? t->errorText : curl_easy_strerror(code);
        r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        r.body.clear();
    }
    // Copied because the erase below destroys t; the response is moved out before that too.
    RequestId id = t->id;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    Finished f{id, std::move(r)};
    transfers_.erase(id);
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(f));
}

void CurlHttpClient::Run() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    while (!stopping_) {
        std::deque<Job> jobs;
        std::unordered_set<RequestId> cancels;
        {
            std::lock_guard lock(mutex_);
            jobs.swap(jobs_);
            cancels.swap(cancels_);
        }
        // A job cancelled before the worker picked it up never starts; the loop below then finds
        // no transfer for it.
        for (Job& j : jobs)
            if (!cancels.count(j.id)) StartTransfer(std::move(j));
        for (RequestId id : cancels) {
            auto it = transfers_.find(id);
            if (it == transfers_.end()) continue;
            curl_multi_remove_handle(multi, it->second->easy);
            transfers_.erase(it);
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            // Removing the handle invalidates msg, so the result is passed by value and msg is not
            // read afterwards.
            if (t) FinishTransfer(t, msg->data.result);
        }
        if (stopping_) break;
        // Sleeps until a socket is ready, a time-out is due or Wake is called.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Transfers dropped at shutdown leave the multi handle before their easy handles are freed,
    // and put nothing in finished_.
    for (auto& [id, t] : transfers_) curl_multi_remove_handle(multi, t->easy);
    transfers_.clear();
}

}  // namespace vantorel
