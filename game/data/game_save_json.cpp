#include "game/data/game_save_json.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vantorel {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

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

struct Writer {
    ordered_json& out;

    static ordered_json Value(int v) { return v; }
    static ordered_json Value(bool v) { return v; }
    static ordered_json Value(const std::string& v) { return v; }
    static ordered_json Value(const Vector3& v) {
        ordered_json o = ordered_json::object();
        o["x"] = static_cast<double>(v.x);
        o["y"] = static_cast<double>(v.y);
        o["z"] = static_cast<double>(v.z);
        return o;
    }
    template <class R>
    requires requires(R& r, Writer& w) { VisitFields(r, w); }
    static ordered_json Value(const R& record) {
        ordered_json o = ordered_json::object();
        Writer w{o};
        VisitFields(const_cast<R&>(record), w);  // the writer only reads
        return o;
    }
    template <class T>
    static ordered_json Value(const std::vector<T>& list) {
        ordered_json a = ordered_json::array();
        for (const T& e : list) a.push_back(Value(e));
        return a;
    }
    template <class T>
    static ordered_json Value(const std::optional<T>& v) {
        return v ? Value(*v) : ordered_json(nullptr);
    }

    template <class T>
    void operator()(const char* key, T& field) {
        out[key] = Value(field);
    }
};

// ---- reading ----

struct Reader {
    const json& in;
    std::string path;  // "" at the top, "listWeapon[2]." inside a sub-record
    std::vector<std::string>& wrong;

    void Wrong(const char* key, const std::string& suffix, const char* expected) {
        wrong.push_back(path + key + suffix + ": expected " + expected);
    }

    // Each Parse reads one JSON value into `out` and returns false (leaving `out` as it was, or
    // partly filled for a record) when the value has the wrong type.
    bool Parse(const json& j, int& out, std::string&) {
        if (!j.is_number_integer()) return false;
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
        if (!j.is_object()) return false;
        const char* keys[3] = {"x", "y", "z"};
        for (int k = 0; k < 3; ++k) {
            auto it = j.find(keys[k]);
            if (it == j.end()) continue;
            if (!it->is_number()) {
                wrong.push_back(where + "." + keys[k] + ": expected a number");
                continue;
            }
            out[k] = static_cast<float>(std::clamp(it->get<double>(), 0.0, 1.0));
        }
        return true;
    }
    template <class R>
    requires requires(R& r, Reader& rd) { VisitFields(r, rd); }
    bool Parse(const json& j, R& out, std::string& where) {
        if (!j.is_object()) return false;
        Reader sub{j, where + ".", wrong};
        VisitFields(out, sub);
        return true;
    }
    // Lists: every element must have the element type for the list of plain values; a list of
    // records keeps every position, an element of the wrong type becoming a fresh record.
    template <class T>
    bool Parse(const json& j, std::vector<T>& out, std::string& where) {
        if (!j.is_array()) return false;
        std::vector<T> list;
        list.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            T element = Fresh<T>(i);
            std::string at = where + "[" + std::to_string(i) + "]";
            if (!Parse(j[i], element, at)) {
                if constexpr (std::is_class_v<T> && !std::is_same_v<T, std::string> &&
                              !std::is_same_v<T, Vector3>) {
                    wrong.push_back(at + ": expected an object");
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
        if (j.is_null()) {
            out.reset();
            return true;
        }
        T value{};
        if (!Parse(j, value, where)) return false;
        out = std::move(value);
        return true;
    }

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
    static const char* Expected(const std::optional<std::string>&) { return "a text or null"; }

    template <class T>
    void operator()(const char* key, T& field) {
        auto it = in.find(key);
        if (it == in.end()) return;  // missing: the default stays
        std::string where = path + key;
        T value = field;
        if (Parse(*it, value, where)) {
            field = std::move(value);
        } else {
            Wrong(key, "", Expected(field));
        }
    }
};

}  // namespace

ordered_json GameSaveJson::ToJson(const GameSave& save) {
    return Writer::Value(save);
}

std::string GameSaveJson::Write(const GameSave& save) {
    return ToJson(save).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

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
    Reader reader{value, "", result.wrongFields};
    VisitFields(result.record, reader);
    return result;
}

GameSaveJson::ReadResult GameSaveJson::Read(std::string_view text) {
    try {
        const json value = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
        if (value.is_discarded()) {
            ReadResult result;
            result.kind = ReadResult::Kind::Unreadable;
            result.error = "the stored text is not valid JSON";
            return result;
        }
        return FromJson(value);
    } catch (const std::exception& e) {  // out of memory on a huge text
        ReadResult result;
        result.kind = ReadResult::Kind::Unreadable;
        result.error = std::string("the stored text could not be read: ") + e.what();
        return result;
    }
}

}  // namespace vantorel
