/*
 * Opens the share popup on the pictures listed by the game manager and lets the player page
 * through them and share one. The first Show hides the popup, starts a capture and leaves a
 * coroutine on the sharing service to open it once the capture is complete; later calls open at
 * once. Both paths meet in OpenOnPicture, which brings indexImg into range before anything is
 * drawn.
 */
#include "game/shop/popup_share_image.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/match/game_manager.h"
#include "game/presentation/cam_follower.h"
#include "game/screens/gui_manager.h"
#include "game/services/analytics_manager.h"
#include "game/shop/social_sharing.h"

namespace vantorel {

namespace {
// The scene's popup (a weak handle: gone with its scene).
Ref<Popup_ShareImage> cached;

int PictureCount() {
    const GameManager* gm = GameManager::instance;
    return gm ? static_cast<int>(gm->ds.size()) : 0;
}

void Click() {
    if (GUIManager* gui = GUIManager::instance) gui->PlayClickSound();
}
}  // namespace

Popup_ShareImage* Popup_ShareImage::Open() {
    GUIManager* gui = GUIManager::instance;
    if (!gui) return nullptr;
    Popup_ShareImage* popup = gui->OpenPopup(cached, kClassName);
    if (popup) popup->Show();
    return popup;
}

void Popup_ShareImage::Show() {
    SocialSharing* sharing = SocialSharing::Instance();
    // Without the sharing service isShow stays false, so a later opening can still take the first
    // picture.
    if (!isShow && sharing) {
        isShow = true;
        // The capture comes first and the popup opens on its picture; until then it stays out of
        // the picture and out of the way.
        gameObject()->SetActive(false);
        sharing->TakeScreenShot();
        // The popup has just been deactivated, so the wait runs on the sharing object, which stays
        // active.
        sharing->StartCoroutine(FirstShow(this));
        return;
    }
    OpenOnPicture();
}

// Takes a weak handle by value, since the popup may be destroyed with its scene during the wait.
Routine Popup_ShareImage::FirstShow(Ref<Popup_ShareImage> popup) {
    co_await NextFrame{};
    co_await WaitUntil{[] {
        const SocialSharing* s = SocialSharing::Instance();
        return !s || s->isComplete;
    }};
    if (Popup_ShareImage* p = popup) {
        // New pictures are at the end of the list: with three the index becomes 2, with none it
        // stays 0.
        p->indexImg = std::max(PictureCount() - 1, 0);
        p->OpenOnPicture();
    }
}

void Popup_ShareImage::OpenOnPicture() {
    indexImg = std::clamp(indexImg, 0, std::max(PictureCount() - 1, 0));
    CheckEnableButton();
    // Calls the base directly; the popup's own Show would come straight back here.
    PopupBase::Show();
}

void Popup_ShareImage::Close(bool hideForm) {
    PopupBase::Close(hideForm);
    if (camFollower* follow = camFollower::Instance) follow->ResetMainCamera();
}

void Popup_ShareImage::CheckEnableButton() {
    if (Image* img = img_show) {
        img->sprite = SocialSharing::Sprite_By_Index(indexImg);
        // An image without a sprite is made transparent, so no blank box shows.
        img->color.a = img->sprite ? 1.0f : 0.0f;
    }
    if (GameObject* b = btn_back) b->SetActive(indexImg > 0);
    // With no pictures the test is 0 < -1, so the arrow stays hidden.
    if (GameObject* n = btn_next) n->SetActive(indexImg < PictureCount() - 1);
}

void Popup_ShareImage::Btn_NextImg() {
    Click();
    if (indexImg < PictureCount() - 1) ++indexImg;
    CheckEnableButton();
}

void Popup_ShareImage::Btn_BackImg() {
    Click();
    if (indexImg > 0) --indexImg;
    CheckEnableButton();
}

void Popup_ShareImage::Btn_ShareSheet() {
    Click();
    if (AnalyticsManager* a = AnalyticsManager::me) a->post_event_click_share();
    if (SocialSharing* s = SocialSharing::Instance()) s->ShareScreenShot(indexImg);
}

void Popup_ShareImage::Btn_Close() {
    Click();
    Close(true);
}

}  // namespace vantorel
