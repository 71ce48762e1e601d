#pragma once

// Floating-point std::to_chars and std::from_chars for the browser build: the libc++ of Debian's
// Emscripten 3.1.6 has only the integer ones. cmake/web.cmake includes this in every C++ file of
// that build; the desktop's standard library has its own.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include <fmt/format.h>

namespace std {

namespace vantorel_charconv {

// The shortest text that reads back as the same value (fmt's "{}", as std::to_chars gives it).
template <class T>
to_chars_result Format(char* first, char* last, T value) {
    const auto size = static_cast<size_t>(last - first);
    auto r = fmt::format_to_n(first, size, "{}", value);
    if (r.size > size) return {last, errc::value_too_large};
    return {first + r.size, errc()};
}

// The general format of from_chars: an optional minus, digits with one point, an exponent, or
// "inf"/"nan"; no leading blanks, no plus sign, no hexadecimal.
template <class T>
from_chars_result Parse(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    const char* start = p;
    auto isWord = [&](const char* w) {
        size_t n = strlen(w);
        if (static_cast<size_t>(last - p) < n) return false;
        for (size_t i = 0; i < n; ++i)
            if ((p[i] | 0x20) != w[i]) return false;
        return true;
    };
    if (isWord("infinity"))
        p += 8;
    else if (isWord("inf") || isWord("nan"))
        p += 3;
    else {
        bool digits = false;
        while (p < last && *p >= '0' && *p <= '9') ++p, digits = true;
        if (p < last && *p == '.') {
            ++p;
            while (p < last && *p >= '0' && *p <= '9') ++p, digits = true;
        }
        if (!digits) return {first, errc::invalid_argument};
        if (p < last && (*p == 'e' || *p == 'E')) {
            const char* e = p + 1;
            if (e < last && (*e == '+' || *e == '-')) ++e;
            if (e < last && *e >= '0' && *e <= '9') {
                while (e < last && *e >= '0' && *e <= '9') ++e;
                p = e;
            }
        }
    }
    if (p == start) return {first, errc::invalid_argument};
    const string text(first, p);
    errno = 0;
    char* end = nullptr;
    const long double parsed = strtold(text.c_str(), &end);
    if (errno == ERANGE) return {p, errc::result_out_of_range};
    const T v = static_cast<T>(parsed);
    if (isinf(v) && !isinf(parsed)) return {p, errc::result_out_of_range};
    value = v;
    return {p, errc()};
}

}  // namespace vantorel_charconv

inline to_chars_result to_chars(char* first, char* last, float value) {
    return vantorel_charconv::Format(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return vantorel_charconv::Format(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return vantorel_charconv::Parse(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return vantorel_charconv::Parse(first, last, value);
}

}  // namespace std
