#pragma once

#include <string>

#include "game/data/catalogue.h"

namespace vantorel {

// The outcome of loading the catalogue: on failure, one line naming the file, the entry and the
// field ("weapons.json: listWeapon[3] \"hammer\": field \"listSkin\": …").
struct CatalogueStatus {
    bool ok = true;
    std::string message;

    static CatalogueStatus Ok() { return {}; }
    static CatalogueStatus Fail(std::string m) { return {false, std::move(m)}; }
    explicit operator bool() const { return ok; }
};

// Loads the content files of a folder (weapons.json, char_skins.json, bot_profiles.json,
// zombie_days.json, bosses.json, maps.json, abilities.json, upgrades.json, colours.json,
// names.json, ranks.json, tips.json, tuning.json) and validates them together (CatalogueValidator).
// The game never starts on half-read content: on failure `out` is left as it was.
class CatalogueLoader {
  public:
    static CatalogueStatus Load(const std::string& directory, Catalogue& out);
    // assets/catalogue of this build.
    static std::string DefaultDirectory();
};

}  // namespace vantorel
