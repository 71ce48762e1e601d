#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "game/data/game_save.h"

namespace vantorel {

// The stored JSON form of the save record: one object whose keys are the field names in
// declaration order; sub-records are objects with their own field names in order, colour vectors
// are {"x","y","z"} objects, an absent list or text is null.
//
// Reading starts from a fresh record (a new GameSave, a reading Weapon_Save(), a skin record made
// as for skin 0, the fixed mode table's entry at the mode's position) and lets every key present
// overwrite its field. Unknown keys are dropped; a missing key leaves the default; a key whose
// value has the wrong type also leaves the default and is reported, so that the caller can keep
// the stored text before anything overwrites it. A whole number written with a fraction part of
// zero (1200.0) is read as that integer.
class GameSaveJson {
  public:
    static constexpr size_t kMaxWrongFieldsListed = 20;

    // The compact text stored under "GameSave". Text that is not valid UTF-8 (a pasted name) is
    // written with replacement characters rather than failing the save.
    static std::string Write(const GameSave& save);

    struct ReadResult {
        enum class Kind {
            Record,      // `record` holds what was read
            Null,        // the text is the JSON literal null: no record
            Unreadable,  // not JSON, or not a JSON object: `error` says why
        };
        Kind kind = Kind::Null;
        GameSave record;
        // Fields that kept their default because the stored value had the wrong type, each as
        // "path: what was expected" (e.g. "listWeapon[2].isUnlock: expected true or false"): the
        // first kMaxWrongFieldsListed of them, and the count of all.
        std::vector<std::string> wrongFields;
        size_t wrongFieldCount = 0;
        std::string error;
    };
    static ReadResult Read(std::string_view text);
    // Reads a parsed value (an object gives a record, null gives Null, anything else Unreadable).
    static ReadResult FromJson(const nlohmann::json& value);
};

}  // namespace vantorel
