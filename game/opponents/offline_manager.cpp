/*
 * Drives the zombies once per physics step: it picks the player's target, then for each active
 * zombie recounts those left, reacts to the count and writes a behaviour state that the zombie
 * applies itself. The count passes through amountAIAlive and amountAILeft, so Recount has to run
 * before the last-few and win checks. Entry 0 of listAllChar is skipped throughout.
 */
#include "game/opponents/offline_manager.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/combat/match_context.h"
#include "game/combat/player_controller.h"
#include "game/match/game_manager.h"
#include "game/opponents/corona.h"
#include "game/presentation/indicator.h"
#include "game/screens/gui_manager.h"
#include "game/zombie_city/form_zombie_city.h"

namespace vantorel {

namespace {

float Distance(const CharacterBase& a, const CharacterBase& b) {
    return glm::length(a.transform()->position() - b.transform()->position());
}

void ShowRemaining(GUIManager& gui, int amountAILeft) {
    FormZombieCity* form = gui.formZombieCity;
    Text* txt = form ? form->txt_RemainingZombie.get() : nullptr;
    if (!txt) return;
    std::string text = std::to_string(amountAILeft);
    if (txt->text != text) txt->text = std::move(text);
}

}  // namespace

void OfflineManager::FixedUpdate() {
    GUIManager* gui = MatchContext::gui();
    GameManager* gm = MatchContext::gm();
    if (!gui || !gm || gui->async) return;
    PlayerController* player = gui->playerInstance;
    if (!player) return;
    if (gm->isGameRunning) FindPlayerTarget(*gui);

    // Iterates over a copy, so the loop stays valid if applying a state or ending the day changes
    // listAllChar.
    const std::vector<Ref<CharacterBase>> fighters = gui->listAllChar;
    for (size_t a = 1; a < fighters.size(); ++a) {
        CharacterBase* fighter = fighters[a];
        Corona* z = fighter ? fighter->zombie.get() : nullptr;
        if (!z || !z->gameObject()->activeInHierarchy()) continue;
        zombie = z;
        if (!gm->isGameRunning) {
            z->ani = gm->isGameEnded ? Ani_State::Win : Ani_State::Walk;
            // Health overrides the pose just chosen: a zombie without Hp is Dead even while the
            // others celebrate.
            if (z->Hp <= 0) z->ani = Ani_State::Dead;
            z->ReloadAnimation();
            continue;
        }
        Recount(*gm, *gui);
        if (gui->amountAILeft <= kLastFew && !FormZombieCity::is15Enemy) TagTheLastFew(*gui);
        if (gui->amountAILeft < 1 && !gm->isGameEnded) gm->stopGameByWin();
        if (z->Hp > 0) {
            const float D = Distance(*z, *player);
            if (D < kBiteDistance) {
                z->ani = Ani_State::Attack_Zombie;
                z->charState = Char_State::Attack;
            } else {
                // At distance 10 a zombie runs; at 20 it walks until the player's kill_Exp reaches
                // 1.
                z->ani = D < kAlertDistance || player->kill_Exp >= 1 ? Ani_State::Run : Ani_State::Walk;
            }
        } else {
            // Once death has been applied, ReloadAnimation is not called again while Hp stays at
            // zero.
            if (z->ani_Apply == Ani_State::Dead) continue;
            z->ani = Ani_State::Dead;
        }
        z->ReloadAnimation();
    }
}

void OfflineManager::FindPlayerTarget(GUIManager& gui) {
    PlayerController& player = *gui.playerInstance;
    // Cleared first, so without a living zombie the player is left with no target and a distance
    // of -1.
    player.charMinDistance = nullptr;
    player.minDistance = -1;
    for (size_t i = 1; i < gui.listAllChar.size(); ++i) {
        CharacterBase* c = gui.listAllChar[i];
        if (!c || c->Hp <= 0) continue;
        c->distanceUser = Distance(*c, player);
        // The null test admits the first living zombie, which the starting -1 would otherwise keep
        // out. Distances 7, 4 and 9 leave the second one as target; on a tie the earlier entry
        // stays.
        if (!player.charMinDistance || player.minDistance > c->distanceUser) {
            player.charMinDistance = c;
            player.minDistance = c->distanceUser;
        }
    }
}

void OfflineManager::Recount(GameManager& gm, GUIManager& gui) {
    int alive = 0;
    for (size_t i = 1; i < gui.listAllChar.size(); ++i)
        if (const CharacterBase* c = gui.listAllChar[i]; c && (c->Hp > 0 || c->isCanReborn)) ++alive;
    gm.amountAIAlive = alive;
    // Each part is clamped by itself: 3 alive and -1 waiting give 3, not 2.
    gui.amountAILeft = std::max(gm.amountAIAlive, 0) + std::max(gm.amountAIWait, 0);
    ShowRemaining(gui, gui.amountAILeft);
}

void OfflineManager::TagTheLastFew(GUIManager& gui) {
    // Raised at once, because FixedUpdate tests it before calling here and would otherwise hand
    // out the tags again for the next zombie.
    FormZombieCity::is15Enemy = true;
    int k = 1;
    for (size_t i = 1; i < gui.listAllChar.size(); ++i) {
        CharacterBase* c = gui.listAllChar[i];
        if (!c || c->Hp <= 0) continue;
        // Only a zombie that takes a tag advances k, so a skipped boss leaves no gap in the slots.
        if (k <= kLastFew && !c->isBoss && static_cast<size_t>(k) < gui.listIndicator.size()) {
            c->indicator = gui.listIndicator[static_cast<size_t>(k)];
            if (Indicator* tag = c->indicator) tag->setUpIndicator(c);
            ++k;
        }
    }
}

}  // namespace vantorel
