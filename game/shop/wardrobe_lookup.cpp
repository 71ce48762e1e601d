/*
 * Turns a catalogue index into its skin, and that skin into the save record with the same keyID.
 * Record goes through Skin, so an index outside the catalogue gives no record either. The returned
 * pointers lead into the live lists, so they must not be kept across a change that grows or
 * rebuilds those lists.
 */
#include "game/shop/wardrobe_lookup.h"

#include <algorithm>

#include "game/data/char_skin_save.h"
#include "game/data/data_char_skin.h"
#include "game/data/data_loader.h"
#include "game/data/game_save.h"
#include "game/match/game_manager.h"

namespace vantorel {

const Data_CharSkin* WardrobeLookup::Skin(int id) {
    const GameManager* gm = GameManager::instance;
    if (!gm || id < 0 || static_cast<size_t>(id) >= gm->listCharSkin.size()) return nullptr;
    return &gm->listCharSkin[static_cast<size_t>(id)];
}

CharSkin_Save* WardrobeLookup::Record(int id) {
    const Data_CharSkin* skin = Skin(id);
    GameSave* save = DataLoader::gameSave.get();
    if (!skin || !save || !save->listCharSkin) return nullptr;
    std::vector<CharSkin_Save>& records = *save->listCharSkin;
    // The record at the skin's own place is the usual answer (the start-up rebuilds the list in
    // catalogue order); otherwise the list is searched.
    const size_t at = static_cast<size_t>(id);
    if (at < records.size() && records[at].keyID == skin->keyID) return &records[at];
    // The search runs from the back, so when several records share the key, the last one is
    // returned.
    auto it = std::find_if(records.rbegin(), records.rend(),
                           [&](const CharSkin_Save& r) { return r.keyID == skin->keyID; });
    return it == records.rend() ? nullptr : &*it;
}

std::string WardrobeLookup::BonusText(const Data_CharSkin& skin) {
    std::string name(EnumName(skin.property));
    std::replace(name.begin(), name.end(), '_', ' ');
    return std::to_string(skin.valueProperty) + "% " + name;
}

}  // namespace vantorel
