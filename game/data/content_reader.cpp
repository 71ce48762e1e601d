/*
 * Copies typed values out of parsed JSON and keeps a message for the first thing that does not
 * fit. The field reads look their key up through Find, which returns nothing once error_ is set,
 * and that is what turns all reads after a failure into no-ops. Wrong types go through Mistyped to
 * Fail, which joins the file name, the trail in path_ and the field into one line; the trail is
 * kept by Scope objects. A read writes to `out` only after the whole value has passed its checks,
 * so a failed read leaves it unchanged.
 */
#include "game/data/content_reader.h"

#include <cmath>
#include <limits>

#include "engine/core/json_text.h"

namespace vantorel {

namespace {
// A JSON number as a finite float; false when it is beyond float range.
bool ToFloat(const nlohmann::json& v, float& out) {
    // The range is tested as a double, before narrowing: 1e39 is above the largest float, about
    // 3.4e38, and is refused instead of being converted.
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}
}  // namespace

std::string ContentReader::Entry(std::string_view list, size_t index, std::string_view key) {
    std::string s = std::string(list) + "[" + std::to_string(index) + "]";
    if (!key.empty()) s += " \"" + std::string(key) + "\"";
    return s;
}

void ContentReader::Fail(std::string_view field, std::string_view problem) {
    // An empty error_ is what ok() means, so the first message must stay and later ones are
    // dropped.
    if (!error_.empty()) return;
    error_ = file_;
    // The trail runs from the outermost scope inwards. With listWeapon[3] "hammer" and
    // damagePrefab open, a missing speed gives: weapons.json: listWeapon[3] "hammer":
    // damagePrefab: field "speed": missing.
    for (const std::string& p : path_) error_ += ": " + p;
    if (!field.empty()) error_ += ": field \"" + std::string(field) + "\"";
    error_ += ": " + std::string(problem);
}

bool ContentReader::Parse(std::string_view text, json& out) {
    if (!ok()) return false;
    JsonText::Error error;
    out = JsonText::Parse(text, &error, {.ignoreComments = true});
    if (error) {
        Fail("", error.what);
        return false;
    }
    // Text such as [1, 2] is valid JSON but is refused, because the loaders look up named keys at
    // the top level.
    if (!out.is_object()) {
        Fail("", "the file must hold one JSON object");
        return false;
    }
    return true;
}

bool ContentReader::OnlyKeys(const json& obj, std::initializer_list<std::string_view> keys) {
    if (!ok() || !obj.is_object()) return false;
    // nlohmann::json keeps object keys sorted by default, so of several unknown keys the first in
    // that order is reported, not the first in the file.
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (std::string_view k : keys) known = known || k == it.key();
        if (!known) {
            std::string list;
            for (std::string_view k : keys) {
                if (!list.empty()) list += ", ";
                list += k;
            }
            Fail(it.key(), "unknown field (known: " + list + ")");
            return false;
        }
    }
    return true;
}

const ContentReader::json* ContentReader::Find(const json& obj, const char* key, bool required) {
    // This test is what silences every field read after the first problem.
    if (!ok()) return nullptr;
    if (!obj.is_object()) {
        Fail("", "expected an object");
        return nullptr;
    }
    // A key whose value is null counts as present, so it fails the caller's type check even when
    // the field is optional.
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) Fail(key, "missing");
        return nullptr;
    }
    // Points into `obj`, not to a copy, so it is valid only while the parsed document lives
    // unchanged.
    return &*it;
}

// Always returns false, so that a read can record the problem and leave in one statement.
bool ContentReader::Mistyped(const char* key, const char* expected) {
    Fail(key, std::string("expected ") + expected);
    return false;
}

bool ContentReader::Int(const json& obj, const char* key, int& out, bool required) {
    const json* v = Find(obj, key, required);
    if (!v) return false;
    // A number written as 3.0 is parsed as floating point and is refused here.
    if (!v->is_number_integer()) return Mistyped(key, "an integer");
    // A double holds every 32-bit integer exactly, so the limits compare correctly: 2147483647
    // passes and 2147483648 fails. The test must come before get<int>, which would narrow the
    // value.
    const double d = v->get<double>();
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
        return Mistyped(key, "an integer that fits 32 bits");
    }
    out = v->get<int>();
    return true;
}

bool ContentReader::Float(const json& obj, const char* key, float& out, bool required) {
    const json* v = Find(obj, key, required);
    if (!v) return false;
    // Integers are accepted too, so 2 is as good as 2.0.
    if (!v->is_number()) return Mistyped(key, "a number");
    if (!ToFloat(*v, out)) return Mistyped(key, "a number in float range");
    return true;
}

bool ContentReader::Bool(const json& obj, const char* key, bool& out, bool required) {
    const json* v = Find(obj, key, required);
    if (!v) return false;
    if (!v->is_boolean()) return Mistyped(key, "true or false");
    out = v->get<bool>();
    return true;
}

bool ContentReader::Text(const json& obj, const char* key, std::string& out, bool required) {
    const json* v = Find(obj, key, required);
    if (!v) return false;
    if (!v->is_string()) return Mistyped(key, "a text");
    out = v->get<std::string>();
    return true;
}

bool ContentReader::Vec3(const json& obj, const char* key, Vector3& out, bool required) {
    const json* v = Find(obj, key, required);
    if (!v) return false;
    if (!v->is_array() || v->size() != 3) return Mistyped(key, "[x, y, z]");
    // Filled apart from `out`, so that [1, 2, "x"] does not leave two new components behind.
    Vector3 r;
    for (int i = 0; i < 3; ++i) {
        if (!(*v)[i].is_number() || !ToFloat((*v)[i], r[i])) return Mistyped(key, "[x, y, z] of numbers");
    }
    out = r;
    return true;
}

std::optional<Color> ContentReader::ParseColor(std::string_view text) {
    // Seven characters are "#" and three pairs of digits, nine add a fourth pair for alpha. The
    // size is tested first, so an empty text is never indexed.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Alpha starts at 1, so a colour without the fourth pair is opaque.
    float channel[4] = {0, 0, 0, 1};
    const size_t count = (text.size() - 1) / 2;
    for (size_t i = 0; i < count; ++i) {
        const int hi = hex(text[1 + 2 * i]);
        const int lo = hex(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "#FF8000" gives 255/255 = 1, 128/255 ≈ 0.502 and 0, with alpha left at 1.
        channel[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color(channel[0], channel[1], channel[2], channel[3]);
}

bool ContentReader::ColorValue(const json& obj, const char* key, Color& out, bool required) {
    const json* v = Find(obj, key, required);
    if (!v) return false;
    // Stays empty both for a value that is not a text and for a text that does not parse, so one
    // message covers both.
    std::optional<Color> c;
    if (v->is_string()) c = ParseColor(v->get<std::string>());
    if (!c) return Mistyped(key, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    out = *c;
    return true;
}

bool ContentReader::ColorList(const json& obj, const char* key, std::vector<Color>& out, bool required) {
    const json* v = Find(obj, key, required);
    if (!v) return false;
    if (!v->is_array()) return Mistyped(key, "a list of colours");
    std::vector<Color> list;
    for (size_t i = 0; i < v->size(); ++i) {
        std::optional<Color> c;
        if ((*v)[i].is_string()) c = ParseColor((*v)[i].get<std::string>());
        if (!c) {
            // The position goes into the field name, so the message points at the element, as in
            // listColors[2].
            Fail(std::string(key) + "[" + std::to_string(i) + "]",
                 "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            return false;
        }
        list.push_back(*c);
    }
    // Replaces the old contents rather than adding to them; an empty array succeeds and empties
    // the list.
    out = std::move(list);
    return true;
}

bool ContentReader::IntList(const json& obj, const char* key, std::vector<int>& out, bool required) {
    const json* v = Find(obj, key, required);
    if (!v) return false;
    if (!v->is_array()) return Mistyped(key, "a list of integers");
    std::vector<int> list;
    for (size_t i = 0; i < v->size(); ++i) {
        const json& e = (*v)[i];
        // The type test must come first: get<double> throws on a text, and the short circuit keeps
        // it from being called.
        if (!e.is_number_integer() || e.get<double>() < std::numeric_limits<int>::min() ||
            e.get<double>() > std::numeric_limits<int>::max()) {
            Fail(std::string(key) + "[" + std::to_string(i) + "]", "expected an integer");
            return false;
        }
        list.push_back(e.get<int>());
    }
    out = std::move(list);
    return true;
}

bool ContentReader::FloatList(const json& obj, const char* key, std::vector<float>& out, bool required) {
    const json* v = Find(obj, key, required);
    if (!v) return false;
    if (!v->is_array()) return Mistyped(key, "a list of numbers");
    std::vector<float> list;
    for (size_t i = 0; i < v->size(); ++i) {
        const json& e = (*v)[i];
        float f = 0;
        // The same order matters here, as ToFloat expects a value already known to be a number.
        if (!e.is_number() || !ToFloat(e, f)) {
            Fail(std::string(key) + "[" + std::to_string(i) + "]", "expected a number");
            return false;
        }
        list.push_back(f);
    }
    out = std::move(list);
    return true;
}

bool ContentReader::TextList(const json& obj, const char* key, std::vector<std::string>& out, bool required) {
    const json* v = Find(obj, key, required);
    if (!v) return false;
    if (!v->is_array()) return Mistyped(key, "a list of texts");
    std::vector<std::string> list;
    for (size_t i = 0; i < v->size(); ++i) {
        if (!(*v)[i].is_string()) {
            Fail(std::string(key) + "[" + std::to_string(i) + "]", "expected a text");
            return false;
        }
        list.push_back((*v)[i].get<std::string>());
    }
    out = std::move(list);
    return true;
}

const ContentReader::json* ContentReader::Object(const json& obj, const char* key, bool required) {
    const json* v = Find(obj, key, required);
    if (!v) return nullptr;
    if (!v->is_object()) {
        Mistyped(key, "an object");
        return nullptr;
    }
    return v;
}

// An empty array is still returned, so callers can tell a list with no entries from a missing one.
const ContentReader::json* ContentReader::Array(const json& obj, const char* key, bool required) {
    const json* v = Find(obj, key, required);
    if (!v) return nullptr;
    if (!v->is_array()) {
        Mistyped(key, "a list");
        return nullptr;
    }
    return v;
}

}  // namespace vantorel
