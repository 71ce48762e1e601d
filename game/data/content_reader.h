#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/types.h"
#include "game/data/enums.h"

namespace vantorel {

// Reads the designer's content files with a trail of where it is, so that the first problem found
// names the file, the entry and the field ("weapons.json: listWeapon[3] \"hammer\": field
// \"costUnlock\": expected an integer"). After the first problem every read does nothing and
// returns false, so a loader can read on without checking each step.
//
// Conventions of the files: colours are "#RRGGBB" or "#RRGGBBAA" texts; 3-component vectors are
// [x, y, z] arrays; enumeration values are written by name ("Hat", "FormGamePlay_1"); comments
// (// and /* */) are allowed; a key the loader does not know is an error (it is usually a typo).
class ContentReader {
  public:
    using json = nlohmann::json;

    explicit ContentReader(std::string file) : file_(std::move(file)) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& file() const { return file_; }

    // Parses a file's text; false (with the problem recorded) when it is not a JSON object.
    bool Parse(std::string_view text, json& out);

    // Enters an entry of a list ("listWeapon[3]") or a sub-object ("damagePrefab") for the
    // messages; an entry with a key also shows it.
    class Scope {
      public:
        Scope(ContentReader& r, std::string name) : r_(r) { r_.path_.push_back(std::move(name)); }
        ~Scope() { r_.path_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        ContentReader& r_;
    };
    static std::string Entry(std::string_view list, size_t index, std::string_view key = {});

    // Records a problem with a field of the current entry (or of the entry itself when `field`
    // is empty). Only the first problem is kept.
    void Fail(std::string_view field, std::string_view problem);

    // Fails on keys of `obj` that are not listed.
    bool OnlyKeys(const json& obj, std::initializer_list<std::string_view> keys);

    // Field reads: a required field that is missing fails; an optional one leaves `out` as it is.
    bool Int(const json& obj, const char* key, int& out, bool required = true);
    bool Float(const json& obj, const char* key, float& out, bool required = true);
    bool Bool(const json& obj, const char* key, bool& out, bool required = true);
    bool Text(const json& obj, const char* key, std::string& out, bool required = true);
    bool Vec3(const json& obj, const char* key, Vector3& out, bool required = true);
    bool ColorValue(const json& obj, const char* key, Color& out, bool required = true);
    bool ColorList(const json& obj, const char* key, std::vector<Color>& out, bool required = true);
    bool IntList(const json& obj, const char* key, std::vector<int>& out, bool required = true);
    bool FloatList(const json& obj, const char* key, std::vector<float>& out, bool required = true);
    bool TextList(const json& obj, const char* key, std::vector<std::string>& out, bool required = true);
    // The object or array under `key`; none (and a failure when required) when missing or mistyped.
    const json* Object(const json& obj, const char* key, bool required = true);
    const json* Array(const json& obj, const char* key, bool required = true);

    // Calls f(entry, index) for each entry of the list under `key`, inside the entry's scope
    // (labelled by its "name" when it has one); every entry must be an object. Stops at the first
    // problem.
    template <class F>
    void ForEachObject(const json& obj, const char* key, bool required, F&& f) {
        const json* list = Array(obj, key, required);
        if (!list) return;
        for (size_t i = 0; i < list->size() && ok(); ++i) {
            const json& e = (*list)[i];
            std::string label;
            if (e.is_object() && e.contains("name") && e["name"].is_string())
                label = e["name"].get<std::string>();
            Scope scope(*this, Entry(key, i, label));
            if (!e.is_object()) {
                Fail("", "expected an object");
                return;
            }
            f(e, i);
        }
    }

    template <class E>
    bool Enum(const json& obj, const char* key, E& out, bool required = true) {
        const json* v = Find(obj, key, required);
        if (!v) return false;
        if (!v->is_string()) return Mistyped(key, "a name");
        const std::string name = v->get<std::string>();
        if (std::optional<E> e = EnumFromName<E>(name)) {
            out = *e;
            return true;
        }
        std::string names;
        for (const auto& [value, n] : EnumNames<E>::table) {
            if (!names.empty()) names += ", ";
            names += n;
        }
        Fail(key, "\"" + name + "\" is not one of " + names);
        return false;
    }

    static std::optional<Color> ParseColor(std::string_view text);

  private:
    const json* Find(const json& obj, const char* key, bool required);
    bool Mistyped(const char* key, const char* expected);

    std::string file_;
    std::vector<std::string> path_;
    std::string error_;
};

}  // namespace vantorel
