/*
 * Holds rules for HTTP clients to share: which requests may be sent, how a response header is
 * found, and how ended requests reach their callbacks. RefusalOf joins the address and header
 * checks into one reason text. RunCallbacks pairs ended requests with their callbacks by id.
 */
#include "platform/http_client.h"

#include <cctype>
#include <string_view>

namespace vantorel {

namespace {
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool IsToken(const std::string& s) {
    if (s.empty()) return false;
    for (unsigned char c : s)
        if (!std::isalnum(c) &&
            std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) == std::string::npos)
            return false;
    return true;
}

// Tab and bytes from 0x80 up pass, and so does an empty value. CR and LF do not, since a line
// break would end the header early.
bool IsHeaderValue(const std::string& s) {
    for (unsigned char c : s)
        if ((c < ' ' && c != '\t') || c == 0x7f) return false;
    return true;
}
}  // namespace

const std::string* HttpResponse::Header(std::string_view name) const {
    for (const auto& [k, v] : headers)
        if (EqualsIgnoreCase(k, name)) return &v;
    return nullptr;
}

bool HttpClient::IsAllowedUrl(const std::string& url) {
    size_t sep = url.find("://");
    if (sep == std::string::npos || sep + 3 >= url.size()) return false;
    std::string_view scheme(url.data(), sep);
    if (!EqualsIgnoreCase(scheme, "http") && !EqualsIgnoreCase(scheme, "https")) return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

std::string HttpClient::RefusalOf(const HttpRequest& request) {
    if (!IsAllowedUrl(request.url)) return "only http and https addresses are fetched";
    for (const auto& [name, value] : request.headers)
        if (!IsToken(name) || !IsHeaderValue(value)) return "a request header has a bad name or value";
    return "";
}

int HttpClient::RunCallbacks(std::deque<Ended>& ended, std::unordered_map<RequestId, Callback>& callbacks) {
    int ran = 0;
    for (Ended& e : ended) {
        auto it = callbacks.find(e.id);
        if (it == callbacks.end()) continue;  // cancelled
        // Erasing destroys the stored function, so it is moved out first. The iterator is not used
        // after that, because the callback may change the map.
        Callback cb = std::move(it->second);
        callbacks.erase(it);
        ++ran;
        if (cb) cb(e.response);
    }
    return ran;
}

}  // namespace vantorel
