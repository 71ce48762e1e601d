// Popup_UnlockZombieCity's prefab: the zombie emblem, the offer, and the video button.
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/tweener.h"
#include "game/screens/popup_fit.h"
#include "game/screens/popup_widgets.h"
#include "game/screens/ui_icons.h"
#include "game/screens/ui_kit.h"
#include "game/zombie_city/popup_unlock_zombie_city.h"

namespace vantorel {

namespace {
// The frame takes both sizes; PopupFit takes the width plus 100, here 1000.
const Vector2 kPanel(900, 900);
}  // namespace

// Creates the frame, puts the popup component on its root, then fills the body and wires the two
// buttons. The returned root needs no further linking.
GameObject* Popup_UnlockZombieCity::BuildPrefab() {
    PopupFrame f = UiKit::MakePopupFrame(kClassName, kPanel, "VAZODO RERO");
    PopupFit::ForFrame(f, kPanel.x + 100);
    GameObject* root = f.root->gameObject();
    auto* p = root->AddComponent<Popup_UnlockZombieCity>();
    p->idPopup = PopupUI::PopupUnlockZombieCity;
    // Leaving by escape is allowed because nothing waits on an answer here.
    p->isCloseByEscape = true;
    // The frame's opening tweens are handed to the popup, which holds them in twn_Open.
    for (Tweener* t : f.openTweens) p->twn_Open.push_back(t);
    f.close->onClick.AddListener(p, [p] { p->BtnClose(); });
    Transform* body = f.body->transform();

    // The glow is 320 high from offset 20 and the emblem 240 high from 60, which leaves an even
    // rim of 40 around the emblem.
    UiKit::Picture(body, "Glow", {0.5f, 1}, {0, -20}, {320, 320}, PopupWidgets::Glow(),
                   UiKit::Hex(0x9BE36A, 0.5f));
    UiKit::Picture(body, "Emblem", {0.5f, 1}, {0, -60}, {240, 240}, UiIcons::Make(GameIcon::Zombie, 256));
    Text* ask = UiKit::Label(body, "Offer", {0.5f, 1}, {0, -330}, {780, 160},
                             "Zombies took the city!\nWatch a video to fight them now.", 44,
                             UiKit::Hex(UiKit::kInk), TextAnchor::MiddleCenter, true);
    ask->lineSpacing = 1.1f;
    FaceButton video =
        PopupWidgets::MakeFaceButton(body, "BtnVideoAds", {0.5f, 0}, {0, 70}, {640, 150}, UiKit::kGreen,
                                     SpriteFactory::MakeIcon(Icon::VideoCamera, 128), "Unlock now");
    video.button->onClick.AddListener(p, [p] { p->BtnVideoAds_Unlock(); });
    PopupWidgets::Pulse(video.root->gameObject(), 0.04f, 0.7f);
    // CountTime tints this face once a second; left unset, the button would keep one colour
    // whether or not a video is ready.
    p->img_BtnVideoAds = video.face;
    return root;
}

}  // namespace vantorel
