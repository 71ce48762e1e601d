/*
 * Turns a GameSave into compact JSON text and reads such text back, tolerating damaged fields.
 * Both directions run through the VisitFields overloads: Write hands them a TextWriter that
 * appends key and value, while Read parses the text and passes the tree to FromJson, which hands
 * them a Reader. Nested records and lists recurse through the same overload sets, so a member's
 * C++ type alone selects its stored form. The Reader starts from a freshly constructed record and
 * replaces a field just when its stored value fits, so a bad field costs its own value and not the
 * whole save. Paths of bad fields collect in one result shared by the nested readers.
 */
#include "game/data/game_save_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/json_text.h"

namespace vantorel {

namespace {

using nlohmann::json;

// Every field of a record, in declaration order: the one list that both the writer and the
// reader walk, so that the stored keys and their order cannot drift apart.
template <class V>
void VisitFields(GameMode_Save& m, V& v) {
    v("id", m.id);
    v("name", m.name);
    v("bestCore", m.bestCore);
    v("top", m.top);
    v("idMap", m.idMap);
}

// Having a VisitFields overload is what makes a type a record: the requires clauses of
// TextWriter::Append and Reader::Parse test for it. The overloads must stand above both structs'
// use of them.
template <class V>
void VisitFields(Weapon_Save& w, V& v) {
    v("id", w.id);
    v("keyID", w.keyID);
    v("isUnlock", w.isUnlock);
    v("isBuy", w.isBuy);
    v("amountVideAds", w.amountVideAds);
    v("listColor", w.listColor);
    v("listUnlock", w.listUnlock);
}

template <class V>
void VisitFields(CharSkin_Save& s, V& v) {
    v("id", s.id);
    v("keyID", s.keyID);
    v("isUnlock", s.isUnlock);
    v("isBuy", s.isBuy);
    v("amountVideAds", s.amountVideAds);
    v("play1Game_Unlock1Time", s.play1Game_Unlock1Time);
}

// A key string is the stored name. Changing one makes existing saves look as if the field were
// missing, and the reader then keeps the default. A newly added field gets its default the same
// way when an older text is read.
template <class V>
void VisitFields(GameSave& g, V& v) {
    v("user_id", g.user_id);
    v("user_name", g.user_name);
    v("version", g.version);
    v("isNew", g.isNew);
    v("starRate", g.starRate);
    v("starRate_Zombie", g.starRate_Zombie);
    v("isSound", g.isSound);
    v("isTutCompleted", g.isTutCompleted);
    v("timeInstall", g.timeInstall);
    v("timeCompletedTutorial", g.timeCompletedTutorial);
    v("time", g.time);
    v("timeQuit", g.timeQuit);
    v("timeOfflineEarning", g.timeOfflineEarning);
    v("amountClick_BtnPlay", g.amountClick_BtnPlay);
    v("playTime", g.playTime);
    v("playTime_Session", g.playTime_Session);
    v("playTime_ZombieCity", g.playTime_ZombieCity);
    v("daysPlayed", g.daysPlayed);
    v("sessionCount", g.sessionCount);
    v("secondsPlayed", g.secondsPlayed);
    v("amountInter", g.amountInter);
    v("amountVideo", g.amountVideo);
    v("amountSkinOffer", g.amountSkinOffer);
    v("sttSkinOffer", g.sttSkinOffer);
    v("amountKill_Offer", g.amountKill_Offer);
    v("timeOffer", g.timeOffer);
    v("listSkinOffer", g.listSkinOffer);
    v("idMode", g.idMode);
    v("idMode_old", g.idMode_old);
    v("zombie_level", g.zombie_level);
    v("zombie_level_old", g.zombie_level_old);
    v("idAbility_Cur", g.idAbility_Cur);
    v("idAbility_Cur_1", g.idAbility_Cur_1);
    v("idAbility_Cur_2", g.idAbility_Cur_2);
    v("unlockZombieCity", g.unlockZombieCity);
    v("updateProperty", g.updateProperty);
    v("gameMode", g.gameMode);
    v("gold", g.gold);
    v("goldIcrease", g.goldIcrease);
    v("idMaterial", g.idMaterial);
    v("rank", g.rank);
    v("exp", g.exp);
    v("idWeapon", g.idWeapon);
    v("idSkin", g.idSkin);
    v("listWeapon", g.listWeapon);
    v("idCharSkin", g.idCharSkin);
    v("listCharSkin", g.listCharSkin);
}

// ---- writing ----

// The stored text, written straight from the record without building a JSON tree (a save
// happens after every change, so it must be cheap); compact, keys in declaration order.
struct TextWriter {
    std::string& out;
    // Comma state of one JSON object. A nested record gets its own TextWriter on the same output,
    // so its first key is again written without a comma.
    bool first = true;

    static void Append(std::string& out, int v) {
        // The longest int, -2147483648, takes 11 characters, so to_chars cannot run out of room
        // and its error code needs no check.
        char buf[16];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, r.ptr);
    }
    static void Append(std::string& out, bool v) { out += v ? "true" : "false"; }
    // A colour component: the shortest text that reads back as the same float; 0..1 by contract.
    static void AppendComponent(std::string& out, float v) {
        // NaN and negative zero too: "-0" would read back as the integer 0 and write as "0".
        if (!(v > 0.0f)) v = 0.0f;
        // Infinity ends up here as 1; to_chars would otherwise write "inf", which is not JSON. A
        // full 1.0f is written as "1", an integer to the parser, which is why the reader accepts
        // any number for a component.
        if (v > 1.0f) v = 1.0f;
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, r.ptr);
    }
    static void Append(std::string& out, const Vector3& v) {
        out += "{\"x\":";
        AppendComponent(out, v.x);
        out += ",\"y\":";
        AppendComponent(out, v.y);
        out += ",\"z\":";
        AppendComponent(out, v.z);
        out += '}';
    }
    // Length of the well-formed UTF-8 sequence at `s[i]`, or 0.
    static size_t Utf8Length(const std::string& s, size_t i) {
        const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
        const unsigned char c = b(i);
        // n is the sequence length given by the lead byte; lo and hi bound the second byte, which
        // is where malformed forms show. E0 and F0 raise lo to refuse overlong encodings, ED
        // lowers hi to refuse surrogates, and F4 lowers hi to stay within U+10FFFF. Lead bytes C0,
        // C1 and F5 upward fit no branch and give 0.
        size_t n = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            n = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 3;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 4;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return 0;
        }
        // Must come before the reads below: a name cut in the middle of a character would
        // otherwise be read past its end.
        if (i + n > s.size()) return 0;
        if (b(i + 1) < lo || b(i + 1) > hi) return 0;
        for (size_t k = 2; k < n; ++k) {
            if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
        }
        return n;
    }
    // A JSON string; bytes that are not UTF-8 (a pasted name) become U+FFFD.
    static void Append(std::string& out, const std::string& v) {
        static constexpr char kHex[] = "0123456789abcdef";
        out += '"';
        // No step in the loop header, because a multi-byte character advances by its own length.
        for (size_t i = 0; i < v.size();) {
            const unsigned char c = static_cast<unsigned char>(v[i]);
            if (c >= 0x80) {
                const size_t n = Utf8Length(v, i);
                if (n == 0) {
                    // Replaces a single byte and resumes at the next one, so readable text after
                    // the damage survives: bytes C3 41 become U+FFFD followed by "A".
                    out += "\xEF\xBF\xBD";
                    ++i;
                } else {
                    out.append(v, i, n);
                    i += n;
                }
                continue;
            }
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                default:
                    if (c < 0x20) {
                        out += "\\u00";
                        out += kHex[c >> 4];
                        out += kHex[c & 15];
                    } else {
                        out += static_cast<char>(c);
                    }
            }
            ++i;
        }
        out += '"';
    }
    // Chosen for types with a VisitFields overload; the constraint keeps ints, texts, lists and
    // optionals on their own overloads.
    template <class R>
    requires requires(R& r, TextWriter& w) { VisitFields(r, w); }
    static void Append(std::string& out, const R& record) {
        out += '{';
        TextWriter w{out};
        VisitFields(const_cast<R&>(record), w);  // the writer only reads
        out += '}';
    }
    template <class T>
    static void Append(std::string& out, const std::vector<T>& list) {
        out += '[';
        for (size_t i = 0; i < list.size(); ++i) {
            if (i) out += ',';
            Append(out, list[i]);
        }
        out += ']';
    }
    // An absent value and an empty list stay distinct in the text, "null" against "[]", and the
    // reader restores the same difference.
    template <class T>
    static void Append(std::string& out, const std::optional<T>& v) {
        if (v) {
            Append(out, *v);
        } else {
            out += "null";
        }
    }

    // Called by VisitFields for one field. The key is written without escaping, so it must not
    // contain quotes, backslashes or control characters.
    template <class T>
    void operator()(const char* key, T& field) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += key;
        out += "\":";
        Append(out, field);
    }
};

// ---- reading ----

struct Reader {
    const json& in;
    std::string path;  // "" at the top, "listWeapon[2]." inside a sub-record
    // References into the result, shared with the readers of sub-records, so the count and the
    // listing limit cover the whole save and not one record.
    std::vector<std::string>& wrong;
    size_t& wrongCount;

    void Wrong(const char* key, const std::string& suffix, const char* expected) {
        Report(path + key + suffix + ": expected " + expected);
    }
    // Counts every wrong field but keeps only the first few paths: a list of half a million bad
    // elements must not become half a million messages.
    void Report(std::string what) {
        ++wrongCount;
        if (wrong.size() < GameSaveJson::kMaxWrongFieldsListed) wrong.push_back(std::move(what));
    }

    // Each Parse reads one JSON value into `out` and returns false (leaving `out` as it was, or
    // partly filled for a record) when the value has the wrong type.
    bool Parse(const json& j, int& out, std::string&) {
        if (j.is_number_float()) {
            // Other writers put whole numbers as 1200.0; a value with a fraction stays wrong.
            const double d = j.get<double>();
            // The range test is written negated so that NaN fails it too, and it precedes the cast
            // because converting an out-of-range double to int is undefined. 1200.0 gives 1200;
            // 2.5 and 3e9 are refused.
            if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) ||
                std::trunc(d) != d)
                return false;
            out = static_cast<int>(d);
            return true;
        }
        if (!j.is_number_integer()) return false;
        // is_number_integer is also true for unsigned numbers, which is how the JSON library holds
        // parsed non-negative ones. They are compared as uint64_t first: 18446744073709551615 read
        // as int64_t would turn into -1 and pass the range test below.
        if (j.is_number_unsigned()) {
            const auto u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
            out = static_cast<int>(u);
            return true;
        }
        const auto s = j.get<int64_t>();
        if (s < std::numeric_limits<int>::min() || s > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(s);
        return true;
    }
    bool Parse(const json& j, bool& out, std::string&) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    }
    bool Parse(const json& j, std::string& out, std::string&) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    }
    // A colour component is 0..1; a stored value outside is brought into that range.
    bool Parse(const json& j, Vector3& out, std::string& where) {
        // Refuses just a value that is not an object. A missing or non-numeric component keeps
        // what `out` already held, and the latter is reported here under its own path, such as
        // ".x".
        if (!j.is_object()) return false;
        const char* keys[3] = {"x", "y", "z"};
        for (int k = 0; k < 3; ++k) {
            auto it = j.find(keys[k]);
            if (it == j.end()) continue;
            if (!it->is_number()) {
                Report(where + "." + keys[k] + ": expected a number");
                continue;
            }
            out[k] = static_cast<float>(std::clamp(it->get<double>(), 0.0, 1.0));
        }
        return true;
    }
    // Reads a nested record with a sub-reader whose path is extended by a dot. Wrong fields inside
    // are reported there one by one, so the result is still true and the good fields are kept.
    template <class R>
    requires requires(R& r, Reader& rd) { VisitFields(r, rd); }
    bool Parse(const json& j, R& out, std::string& where) {
        if (!j.is_object()) return false;
        Reader sub{j, where + ".", wrong, wrongCount};
        VisitFields(out, sub);
        return true;
    }
    // Lists: every element must have the element type for the list of plain values; a list of
    // records keeps every position, an element of the wrong type becoming a fresh record.
    template <class T>
    bool Parse(const json& j, std::vector<T>& out, std::string& where) {
        if (!j.is_array()) return false;
        // Built aside and moved over at the end, so a refused list leaves `out` untouched.
        std::vector<T> list;
        list.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // The starting element depends on the position, so keys missing from a stored element
            // fall back to the values of that very position.
            T element = Fresh<T>(i);
            std::string at = where + "[" + std::to_string(i) + "]";
            if (!Parse(j[i], element, at)) {
                // Records are referred to by index, so dropping a bad one would shift those after
                // it; the fresh element stays in its place instead. For plain values one bad
                // element refuses the whole list: [1,"x",3] leaves the field at its default and is
                // reported once, as "expected a list" or "a list or null".
                if constexpr (std::is_class_v<T> && !std::is_same_v<T, std::string> &&
                              !std::is_same_v<T, Vector3>) {
                    Report(at + ": expected an object");
                } else {
                    return false;
                }
            }
            list.push_back(std::move(element));
        }
        out = std::move(list);
        return true;
    }
    template <class T>
    bool Parse(const json& j, std::optional<T>& out, std::string& where) {
        // A stored null is a valid value, not a wrong one: it clears the optional, even where the
        // default holds something.
        if (j.is_null()) {
            out.reset();
            return true;
        }
        T value{};
        if (!Parse(j, value, where)) return false;
        out = std::move(value);
        return true;
    }

    // The starting value for a list element. GameMode_Save::Initial accepts 0 to 2, hence the
    // test: index 1 starts as mode 1 of the fixed table, index 3 as a default record.
    template <class T>
    static T Fresh(size_t index) {
        if constexpr (std::is_same_v<T, GameMode_Save>) {
            return index < GameMode_Save::kModeCount ? GameMode_Save::Initial(static_cast<int>(index))
                                                     : GameMode_Save();
        } else if constexpr (std::is_same_v<T, Vector3>) {
            return Vector3{0, 0, 0};
        } else {
            return T{};  // Weapon_Save(): the reading record; CharSkin_Save(): made as for skin 0
        }
    }

    // Wording for the message about a wrong field, picked by the field's type alone; the
    // argument's value is not looked at. A new kind of field needs its own overload here.
    static const char* Expected(const int&) { return "an integer"; }
    static const char* Expected(const bool&) { return "true or false"; }
    static const char* Expected(const std::string&) { return "a text"; }
    template <class T>
    static const char* Expected(const std::vector<T>&) {
        return "a list";
    }
    template <class T>
    static const char* Expected(const std::optional<T>&) {
        return "a list or null";
    }
    // As a non-template this wins over the optional template above, which would call the text a
    // list.
    static const char* Expected(const std::optional<std::string>&) { return "a text or null"; }

    // Called by VisitFields for one field. Keys in the text that no VisitFields names are never
    // looked up, so they are ignored and disappear at the next Write.
    template <class T>
    void operator()(const char* key, T& field) {
        auto it = in.find(key);
        if (it == in.end()) return;  // missing: the default stays
        std::string where = path + key;
        // Parsing works on a copy, since Parse may leave its target partly filled on failure. The
        // copy starts from the current field, so parts missing from the stored value keep their
        // defaults.
        T value = field;
        if (Parse(*it, value, where)) {
            field = std::move(value);
        } else {
            Wrong(key, "", Expected(field));
        }
    }
};

}  // namespace

std::string GameSaveJson::Write(const GameSave& save) {
    std::string out;
    // Room set aside up front to spare repeated regrowth; a longer text still grows the string.
    out.reserve(8192);
    TextWriter::Append(out, save);
    return out;
}

// Sorts the value into three outcomes: null, unreadable (another non-object, named in the error),
// or a record. Kind::Record does not mean that all fields were good: callers see that from
// wrongFieldCount, which can exceed the number of paths listed in wrongFields.
GameSaveJson::ReadResult GameSaveJson::FromJson(const json& value) {
    ReadResult result;
    if (value.is_null()) {
        result.kind = ReadResult::Kind::Null;
        return result;
    }
    if (!value.is_object()) {
        result.kind = ReadResult::Kind::Unreadable;
        result.error = std::string("the stored value is a JSON ") + value.type_name() + ", not an object";
        return result;
    }
    result.kind = ReadResult::Kind::Record;
    // The reader writes straight into `result`, and result.record already holds its defaults, so
    // an empty object yields a record made of defaults.
    Reader reader{value, "", result.wrongFields, result.wrongFieldCount};
    VisitFields(result.record, reader);
    return result;
}

// Text that fails to parse gives Kind::Unreadable with the parser's reason. The text "null" does
// parse, so it comes back from FromJson as Kind::Null instead.
GameSaveJson::ReadResult GameSaveJson::Read(std::string_view text) {
    JsonText::Error error;
    const json value = JsonText::Parse(text, &error);
    if (error) {
        ReadResult result;
        result.kind = ReadResult::Kind::Unreadable;
        result.error = "the stored text is " + error.what;
        return result;
    }
    return FromJson(value);
}

}  // namespace vantorel
