#pragma once

#include <optional>
#include <string>

namespace vantorel {

// The player's record of one catalogue character skin, matched to the catalogue by keyID.
struct CharSkin_Save {
    int id = 0;                          // index of the skin in the catalogue
    std::optional<std::string> keyID;    // the skin's catalogue key; none in a record read without it
    bool isUnlock = false;               // the skin is the player's
    bool isBuy = false;                  // the skin was paid for
    int amountVideAds = 0;               // rewarded videos watched so far toward unlocking it
    bool play1Game_Unlock1Time = false;  // the one-match trial of the skin has been played

    CharSkin_Save() : CharSkin_Save(0, std::nullopt) {}
    // Skin 0 (the plain fighter) starts unlocked and bought.
    CharSkin_Save(int id_Skin, std::optional<std::string> key_Skin)
        : id(id_Skin), keyID(std::move(key_Skin)), isUnlock(id_Skin == 0), isBuy(id_Skin == 0) {}

    bool operator==(const CharSkin_Save&) const = default;
};

}  // namespace vantorel
