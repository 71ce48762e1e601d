/*
 * Takes a star rating from the player and stores it in the save. Show clears the stars and writes
 * 0 to the rating field of the current mode, BtnStar keeps the choice in idStarRate, and BtnOk
 * stores it. Show has to run first, since it forgets the last choice and puts the confirm button
 * back to grey.
 */
#include "game/screens/popup_rate.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/common/platform_access.h"
#include "game/data/data_loader.h"
#include "game/match/game_manager.h"
#include "game/screens/card_star.h"
#include "game/screens/gui_manager.h"
#include "platform/device.h"
#include "platform/platform_services.h"

namespace vantorel {

namespace {
bool InZombieCity(const GameSave& save) {
    return save.idMode == 2;
}
}  // namespace

void Popup_Rate::Show() {
    PopupBase::Show();
    for (size_t i = 0; i < listStar.size(); ++i)
        if (Card_Star* star = listStar[i]) {
            // The number must equal the place in listStar, because BtnStar compares the two.
            star->idCard = static_cast<int>(i);
            if (GameObject* on = star->obj_StarOn) on->SetActive(false);
        }
    idStarRate = -1;
    if (GameObject* off = obj_BtnSureOff) off->SetActive(true);
    if (GameObject* on = obj_BtnSureOn) on->SetActive(false);
    if (GameSave* save = DataLoader::gameSave.get()) {
        if (InZombieCity(*save))
            save->starRate_Zombie = 0;
        else
            save->starRate = 0;
        DataLoader::SaveGame();
    }
}

void Popup_Rate::BtnStar(Card_Star& card) {
    if (GUIManager::instance) GUIManager::instance->PlayClickSound();
    idStarRate = card.idCard;
    if (GameObject* on = obj_BtnSureOn) on->SetActive(true);
    if (GameObject* off = obj_BtnSureOff) off->SetActive(false);
    // Lights each star up to the chosen one: choosing idCard 2 lights 0, 1 and 2 and turns 3 and 4
    // off, so a lower choice also clears the higher stars.
    for (size_t i = 0; i < listStar.size(); ++i)
        if (Card_Star* star = listStar[i])
            if (GameObject* lit = star->obj_StarOn) lit->SetActive(static_cast<int>(i) <= idStarRate);
}

void Popup_Rate::BtnOk() {
    if (idStarRate < 0) return;  // the greyed confirm button: choose a star first
    if (GUIManager::instance) GUIManager::instance->PlayClickSound();
    if (GameSave* save = DataLoader::gameSave.get()) {
        if (InZombieCity(*save))
            save->starRate_Zombie = idStarRate;
        else
            save->starRate = idStarRate;
        // Above 2 means four or five stars. Such a rating goes to both modes' fields, and the
        // store page opens; without a save this whole block is skipped.
        if (idStarRate > 2) {
            save->starRate = idStarRate;
            save->starRate_Zombie = idStarRate;
            OpenStorePage();
        }
        DataLoader::SaveGame();
    }
    Close(true);
}

void Popup_Rate::BtnClose() {
    if (GUIManager::instance) GUIManager::instance->PlayClickSound();
    Close(true);
}

// Each missing piece ends in a warning and a return, so BtnOk still goes on to save and close.
void Popup_Rate::OpenStorePage() {
    PlatformServices* platform = CurrentPlatform();
    if (!platform) {
        Log::Warning("Popup_Rate: no platform services; the store page is not opened");
        return;
    }
    const bool ios = GameManager::instance && GameManager::instance->isIOS;
    Device& device = platform->device();
    const std::string page = platform->settings().storePage.For(
        ios ? RuntimePlatform::IPhonePlayer : RuntimePlatform::Android, device.appIdentifier());
    if (page.empty()) {
        Log::Warning("Popup_Rate: no store page is configured");
        return;
    }
    if (!device.OpenURL(page)) Log::Warning("Popup_Rate: the store page could not be opened");
}

}  // namespace vantorel
