#pragma once

#include <string>

namespace vantorel {

struct CharSkin_Save;
struct Data_CharSkin;

// The character skins of the catalogue and the player's records of them, as the wardrobe and the
// skin offer read them: a record belongs to a catalogue skin by its keyID (not by its place in the
// save), so a record without a matching key is never taken for another skin's.
class WardrobeLookup {
  public:
    // Catalogue skin `id`; null outside the catalogue or before the game has started.
    static const Data_CharSkin* Skin(int id);
    // The save's record of catalogue skin `id` (the one with its keyID); null when there is none.
    static CharSkin_Save* Record(int id);
    // The bonus line of a skin: "10% Move Speed" (the property's name with spaces for "_").
    static std::string BonusText(const Data_CharSkin& skin);
};

}  // namespace vantorel
