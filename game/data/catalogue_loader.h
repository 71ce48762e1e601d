#pragma once

#include <string>
#include <string_view>
#include <vector>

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
    // The catalogue's files, in the order Load reads them.
    static const std::vector<std::string>& FileNames();
    // Reads one of them from its text into `into` (the fields it holds are replaced; optional
    // ones it leaves out keep what `into` had). Checks the file's own form only, not the whole.
    static CatalogueStatus ReadFile(const std::string& name, std::string_view text, Catalogue& into);
    // assets/catalogue of this build.
    static std::string DefaultDirectory();
};

}  // namespace vantorel
