#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantorel {

// UTF-8 helpers for texts typed by players and written by designers.
struct Utf8 {
    static constexpr uint32_t kReplacement = 0xFFFD;
    // Code points of `s`; malformed bytes become U+FFFD, so bad input never stops a text.
    static std::vector<uint32_t> Decode(std::string_view s);
    static void Append(std::string& out, uint32_t codepoint);
    static size_t Length(std::string_view s);  // code points
    // `s` without its last code point.
    static std::string DropLast(std::string_view s);
    // The first `count` code points of `s`.
    static std::string Prefix(std::string_view s, size_t count);
};

}  // namespace vantorel
