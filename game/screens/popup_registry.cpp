/*
 * Ties the path of each popup listed here to the function that builds it. Resources gets the
 * address of BuildPrefab, so this code builds no popup while registering. The path is made from
 * the class's own kClassName, so changing that constant changes the path here with it.
 */
#include "game/screens/popup_registry.h"

#include <string>

#include "engine/core/resources.h"
#include "game/screens/popup_dialog.h"
#include "game/screens/popup_end_game.h"
#include "game/screens/popup_pause.h"
#include "game/screens/popup_rank_up.h"
#include "game/screens/popup_rate.h"
#include "game/screens/popup_revive.h"
#include "game/shop/popup_character_skin.h"
#include "game/shop/popup_offer.h"
#include "game/shop/popup_share_image.h"
#include "game/shop/popup_weapon.h"
#include "game/zombie_city/popup_select_ability.h"
#include "game/zombie_city/popup_unlock_zombie_city.h"

namespace vantorel {

// A new popup needs a line here and its header above, or this function leaves its path
// unregistered.
void PopupRegistry::RegisterAll() {
    // One line per popup.
    Resources::Register(std::string("Popup/") + Popup_Dialog::kClassName, &Popup_Dialog::BuildPrefab);
    // The std::string comes first because two plain character pointers cannot be joined with +.
    Resources::Register(std::string("Popup/") + Popup_EndGame::kClassName, &Popup_EndGame::BuildPrefab);
    Resources::Register(std::string("Popup/") + Popup_Revive::kClassName, &Popup_Revive::BuildPrefab);
    // With kClassName "Popup_Pause" the path is "Popup/Popup_Pause".
    Resources::Register(std::string("Popup/") + Popup_Pause::kClassName, &Popup_Pause::BuildPrefab);
    Resources::Register(std::string("Popup/") + Popup_Rate::kClassName, &Popup_Rate::BuildPrefab);
    Resources::Register(std::string("Popup/") + Popup_RankUp::kClassName, &Popup_RankUp::BuildPrefab);
    Resources::Register(std::string("Popup/") + Popup_ShareImage::kClassName, &Popup_ShareImage::BuildPrefab);
    Resources::Register(std::string("Popup/") + Popup_Weapon::kClassName, &Popup_Weapon::BuildPrefab);
    Resources::Register(std::string("Popup/") + Popup_SelectAbility::kClassName,
                        &Popup_SelectAbility::BuildPrefab);
    Resources::Register(std::string("Popup/") + Popup_UnlockZombieCity::kClassName,
                        &Popup_UnlockZombieCity::BuildPrefab);
    Resources::Register(std::string("Popup/") + Popup_CharacterSkin::kClassName,
                        &Popup_CharacterSkin::BuildPrefab);
    Resources::Register(std::string("Popup/") + Popup_Offer::kClassName, &Popup_Offer::BuildPrefab);
}

}  // namespace vantorel
