/*
 * Converts between UTF-8 bytes and code points. The reading functions all step through Next, so
 * they agree on where a code point ends and count a malformed byte the same way. Next moves
 * forward by at least one byte, which is what ends their loops.
 */
#include "engine/ui/utf8.h"

namespace vantorel {

namespace {
// Decodes one code point at s[i]; advances i past it.
uint32_t Next(std::string_view s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length; 0 marks a stray continuation byte or an
    // invalid lead.
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return Utf8::kReplacement;
    }
    uint32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c >> 6) != 0x2) {
            // Skips only the lead byte, so the byte that broke the sequence is read afresh: E2 41
            // 42 gives U+FFFD, 'A', 'B'.
            ++i;
            return Utf8::kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Smallest value allowed for each length. C0 80 decodes to 0, which is below 0x80, so this
    // overlong form is replaced.
    static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    i += len;
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return Utf8::kReplacement;
    return cp;
}
}  // namespace

std::vector<uint32_t> Utf8::Decode(std::string_view s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) out.push_back(Next(s, i));
    return out;
}

// Surrogates and values past U+10FFFF are written as U+FFFD. For example, 0xE9 takes two bytes:
// 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
void Utf8::Append(std::string& out, uint32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

size_t Utf8::Length(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size();) {
        Next(s, i);
        ++n;
    }
    return n;
}

// Remembers where the last step began and cuts there; an empty input stays empty.
std::string Utf8::DropLast(std::string_view s) {
    size_t last = 0;
    for (size_t i = 0; i < s.size();) {
        last = i;
        Next(s, i);
    }
    return std::string(s.substr(0, last));
}

std::string Utf8::Prefix(std::string_view s, size_t count) {
    size_t i = 0;
    for (size_t n = 0; n < count && i < s.size(); ++n) Next(s, i);
    return std::string(s.substr(0, i));
}

}  // namespace vantorel
