/*
 * Reacts to the player entering a tutorial trigger by opening the next stage or finishing the
 * course. The finish first ends the match, then fills in the save, stores it and changes the form
 * last.
 */
#include "game/screens/end_tut.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/ui/tween_position.h"
#include "game/combat/player_controller.h"
#include "game/common/date_time.h"
#include "game/common/plugin_extension.h"
#include "game/data/data_loader.h"
#include "game/data/game_save.h"
#include "game/match/game_manager.h"
#include "game/presentation/indicator.h"
#include "game/screens/gui_manager.h"

namespace vantorel {

namespace {

constexpr int kModeSurvival = 1;

// The form of the Survival record's map; map 0's when the record names no map of the catalogue.
FormUI SurvivalForm(const GameManager& gm, const GameSave& save) {
    // Entry 1 of the mode list is Survival's record. With three maps in the catalogue, a stored
    // idMap of 3 is out of range and becomes 0.
    int idMap = save.gameMode && save.gameMode->size() > 1 ? (*save.gameMode)[1].idMap : 0;
    if (idMap < 0 || idMap >= static_cast<int>(gm.listMap.size())) {
        Log::Error("EndTut: the Survival map {} is not in the catalogue; map 0 is opened", idMap);
        idMap = 0;
    }
    return gm.listMap.empty() ? FormUI::FormGamePlay_0 : gm.listMap[static_cast<size_t>(idMap)].formUI;
}

}  // namespace

void EndTut::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (id == 0)
        OpenNextStage();
    else
        Finish();
}

void EndTut::OpenNextStage() {
    if (GameObject* off = obj_Disable) off->SetActive(false);
    if (GameObject* on = obj_Enable) on->SetActive(true);
    for (const Ref<TweenPosition>& tween : twn_Pos) PluginExtension::PlayAToZ(tween.get());
    // Switching the object off does not end this call, so the name tags below are still shown.
    gameObject()->SetActive(false);
    GUIManager* gui = GUIManager::instance;
    if (!gui) return;
    // Index 0 is skipped, leaving that fighter's tag as it is.
    for (size_t i = 1; i < gui->listAllChar.size(); ++i)
        if (const CharacterBase* fighter = gui->listAllChar[i])
            if (Indicator* tag = fighter->indicator) tag->gameObject()->SetActive(true);
}

void EndTut::Finish() {
    GameManager* gm = GameManager::instance;
    GUIManager* gui = GUIManager::instance;
    GameSave* save = DataLoader::gameSave.get();
    if (!gm || !gui || !save) {
        Log::Error("EndTut: the finish was reached without the game manager, the screen manager or the save");
        return;
    }
    // isGameEnded is set just below, so a second contact stops here and cannot move the completion
    // time.
    if (gm->isGameEnded) return;
    if (PlayerController* player = gui->playerInstance) player->isCanMove = false;
    gm->isGameEnded = true;
    gm->isGameRunning = false;
    gui->PlayClickSound();
    save->isTutCompleted = true;
    save->timeCompletedTutorial = DateTime::Now().ToText();
    save->idMode = kModeSurvival;
    gm->isStartBigger = true;
    // The save is written after its fields are set and before the form changes; SurvivalForm reads
    // the same record.
    DataLoader::SaveGame();
    gui->ChangeForm(SurvivalForm(*gm, *save));
}

}  // namespace vantorel
