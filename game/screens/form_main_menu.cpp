/*
 * Chooses the first screen from the save and goes straight on to it. A player who has finished the
 * tutorial is sent to the map of the Survival record, anyone else, or a requested replay, to the
 * tutorial. The mode is saved before the form changes.
 */
#include "game/screens/form_main_menu.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/tween_alpha.h"
#include "game/data/data_loader.h"
#include "game/match/game_manager.h"
#include "game/screens/gui_manager.h"

namespace vantorel {

void FormMainMenu::Start() {
    GameManager* gm = GameManager::instance;
    if (gm && !gm->isFirstOpen_FormMainMenu) ReportMapsWithoutScene(gm->listMap);
}

// Returns how many maps have no scene, logging each one; a map whose form has an empty name counts
// as missing too.
int FormMainMenu::ReportMapsWithoutScene(const std::vector<Data_Map>& maps) {
    int missing = 0;
    for (size_t i = 0; i < maps.size(); ++i) {
        const std::string scene(EnumName(maps[i].formUI));
        if (!scene.empty() && SceneManager::HasScene(scene)) continue;
        Log::Error("Map {} is played in the scene \"{}\", which does not exist: its zone cannot be opened", i,
                   scene);
        ++missing;
    }
    return missing;
}

void FormMainMenu::Show() {
    FormBase::Show();
    GameManager* gm = GameManager::instance;
    GUIManager* gui = GUIManager::instance;
    if (!gm || !gui || !DataLoader::gameSave) {
        Log::Error("FormMainMenu: shown without the game manager, the screen manager or the save record");
        return;
    }
    gm->isFirstOpen_FormMainMenu = true;  // later scenes of this run show their forms at once
    GameSave& save = *DataLoader::gameSave;
    // The request is read and cleared at once, so it holds for one showing only.
    const bool replay = replayTutorial;
    replayTutorial = false;
    if (save.isTutCompleted && !replay) {
        // A tutorial left without a result still counts as finished: back to Survival.
        if (save.idMode == -1) {
            save.idMode = 1;
            DataLoader::SaveGame();
        }
        // Without a Survival record map 0 is used, as it is for an index outside the catalogue.
        int idMap = save.gameMode && save.gameMode->size() > 1 ? (*save.gameMode)[1].idMap : 0;
        if (idMap < 0 || idMap >= static_cast<int>(gm->listMap.size())) {
            Log::Error("FormMainMenu: the Survival map {} is not in the catalogue; map 0 is opened", idMap);
            idMap = 0;
        }
        // Even map 0 needs an entry to exist.
        if (gm->listMap.empty()) return;
        gui->ChangeForm(gm->listMap[idMap].formUI);
    } else {
        save.idMode = -1;
        DataLoader::SaveGame();
        if (gui->twn_FakeLoading) gui->twn_FakeLoading->duration = kTutorialFadeSeconds;
        gui->ChangeForm(FormUI::FormTutorial);
    }
}

}  // namespace vantorel
