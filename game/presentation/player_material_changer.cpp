/*
 * Steps the player's colour index round the colour list, repaints the live player and saves the
 * choice. OnEnable reloads the index from the save, so both buttons move on from the saved colour.
 */
#include "game/presentation/player_material_changer.h"

#include "game/combat/player_controller.h"
#include "game/data/data_loader.h"
#include "game/data/game_save.h"
#include "game/match/game_manager.h"
#include "game/screens/gui_manager.h"

namespace vantorel {

void PlayerMaterialChanger::OnEnable() {
    if (const GameSave* save = DataLoader::gameSave.get()) currentIndex = save->idMaterial;
}

void PlayerMaterialChanger::leftButton() {
    Step(-1);
}

void PlayerMaterialChanger::rightButton() {
    Step(+1);
}

void PlayerMaterialChanger::Step(int by) {
    const GameManager* gm = GameManager::instance;
    GameSave* save = DataLoader::gameSave.get();
    if (!gm || !save || gm->listColorsChar.empty()) return;
    const int skin = save->idCharSkin;
    // A skin id outside the list, or a skin with a negative idMaterial, leaves the colour free to
    // change.
    if (skin >= 0 && static_cast<size_t>(skin) < gm->listCharSkin.size() &&
        gm->listCharSkin[static_cast<size_t>(skin)].idMaterial >= 0)
        return;  // the skin's own colour is not the player's to change
    const int count = static_cast<int>(gm->listColorsChar.size());
    // The remainder of a negative number is negative in C++, hence the added count: with 5
    // colours, 0 - 1 gives -1, then 4.
    currentIndex = ((currentIndex + by) % count + count) % count;
    if (GUIManager* gui = GUIManager::instance; gui && gui->playerInstance) {
        gui->playerInstance->idMaterial = currentIndex;
        gui->playerInstance->ChangeMaterial(false, -99);
    }
    save->idMaterial = currentIndex;
    DataLoader::SaveGame();
}

}  // namespace vantorel
