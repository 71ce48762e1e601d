// GUIManager: opening the results, the revive offer, the pause, the rating and the rank-up popups.
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/timer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/data/data_loader.h"
#include "game/match/game_manager.h"
#include "game/screens/gui_manager.h"
#include "game/screens/popup_end_game.h"
#include "game/screens/popup_pause.h"
#include "game/screens/popup_rank_up.h"
#include "game/screens/popup_rate.h"
#include "game/screens/popup_revive.h"

namespace vantorel {

namespace {

// An open pause popup goes when the match ends or the player dies, without sliding the form back.
void ClosePausePopup(GUIManager& gui) {
    if (Popup_Pause* pause = gui.popup_Pause; pause && pause->gameObject()->activeSelf()) pause->Close(false);
}

void HideNameTags(GUIManager& gui) {
    if (Canvas* tags = gui.indicatorCanvas) tags->gameObject()->SetActive(false);
}

}  // namespace

void GUIManager::ShowPopup_EndGame(float delay, int idCharKillBy) {
    Popup_EndGame* results = OpenPopup(popup_EndGame, Popup_EndGame::kClassName);
    if (!results) return;
    results->idAttacker = idCharKillBy;
    results->gameObject()->SetActive(false);
    ClosePausePopup(*this);
    // A revive offer still open (the last opponent fell while the player lay dead) is over.
    if (Popup_Revive* revive = popup_Revive; revive && revive->gameObject()->activeSelf()) {
        revive->onCancel = nullptr;
        revive->Close(false);
    }
    HideNameTags(*this);
    Ref<Popup_EndGame> slot = popup_EndGame;
    Ref<GUIManager> self(this);
    Timer::Schedule(this, delay, [slot, self] {
        if (GUIManager* gui = self) gui->EndFloatingTexts();  // nothing of the match floats over the results
        if (Popup_EndGame* p = slot.get()) p->Show();
    });
}

void GUIManager::ShowPopup_Revive() {
    Popup_Revive* revive = OpenPopup(popup_Revive, Popup_Revive::kClassName);
    if (!revive) {
        // Without the offer the death stands: the match ends as if it had been declined.
        if (GameManager::instance) GameManager::instance->StopGameByPlayerDead();
        return;
    }
    revive->time = Popup_Revive::kSeconds;
    const int rank = DataLoader::gameSave ? DataLoader::gameSave->rank : 0;
    revive->goldRevive = 50 * rank + 50;
    if (Text* gold = revive->txt_Gold) gold->text = std::to_string(revive->goldRevive);
    revive->onCancel = [] {
        if (GameManager::instance) GameManager::instance->StopGameByPlayerDead();
        GUIManager::isPause = false;
    };
    revive->Show();
    ClosePausePopup(*this);
    HideNameTags(*this);
}

void GUIManager::ShowPopup_Pause(bool isPopupPause, bool isPause, bool isHome) {
    Popup_Pause* pause = OpenPopup(popup_Pause, Popup_Pause::kClassName);
    if (!pause) return;
    pause->isPopupPause = isPopupPause;
    pause->isPause = isPause;
    pause->isHome = isHome;
    pause->Show();
}

Popup_Rate* GUIManager::ShowPopup_Rate() {
    Popup_Rate* rate = OpenPopup(popup_Rate, Popup_Rate::kClassName);
    if (rate) rate->Show();
    return rate;
}

Popup_RankUp* GUIManager::ShowPopup_RankUp(int rankOld, int rankNew, std::function<void()> onOk) {
    Popup_RankUp* rankUp = OpenPopup(popup_RankUp, Popup_RankUp::kClassName);
    if (!rankUp) return nullptr;
    rankUp->SetUp(rankOld, rankNew, std::move(onOk));
    rankUp->Show();
    return rankUp;
}

}  // namespace vantorel
