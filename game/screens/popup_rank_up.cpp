/*
 * Shows an old and a new rank badge and runs the opener's callback once on the way out, whether
 * OK, the close button or another caller closes the popup.
 */
#include "game/screens/popup_rank_up.h"

#include <string>
#include <utility>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/match/game_manager.h"
#include "game/screens/gui_manager.h"
#include "game/screens/popup_widgets.h"

namespace vantorel {

namespace {
// A rank outside the badge list, or no game manager, gives an empty name; with 5 badges, ranks 0
// to 4 have one.
std::string BadgeOf(int rank) {
    const GameManager* gm = GameManager::instance;
    if (!gm || rank < 0 || static_cast<size_t>(rank) >= gm->sprite_Ranks.size()) return {};
    return gm->sprite_Ranks[static_cast<size_t>(rank)];
}
}  // namespace

void Popup_RankUp::SetUp(int rankOld, int rankNew, std::function<void()> ok) {
    if (Image* img = img_RankOld) img->sprite = PopupWidgets::Picture(BadgeOf(rankOld));
    if (Image* img = img_RankNew) img->sprite = PopupWidgets::Picture(BadgeOf(rankNew));
    if (Text* t = txt_Unlock) t->text = "You reached Rank " + std::to_string(rankNew + 1) + "!";
    onOk = std::move(ok);
}

void Popup_RankUp::Close(bool hideForm) {
    // Taken out before it runs, so a callback that closes the popup again finds nothing left to
    // call.
    std::function<void()> once = std::exchange(onOk, nullptr);
    if (once) once();
    PopupBase::Close(hideForm);
}

void Popup_RankUp::BtnOk() {
    if (GUIManager::instance) GUIManager::instance->PlayClickSound();
    Close(true);
}

void Popup_RankUp::BtnClose() {
    if (GUIManager::instance) GUIManager::instance->PlayClickSound();
    Close(true);
}

}  // namespace vantorel
