// Popup_SelectAbility's prefab: the ability's card with its picture, name and description, the
// switch to the other offer, the video button, "No, thanks" and the way home.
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
#include "game/zombie_city/popup_select_ability.h"

namespace vantorel {

namespace {
// Width and height of the panel. The frame takes both; PopupFit takes the width plus 100, here
// 1000.
const Vector2 kPanel(900, 1120);
}  // namespace

// Builds the whole tree in code and returns its root, with the Popup_SelectAbility component on it
// already holding its references and listeners. The card is left blank: the icon has no sprite and
// both texts are empty, so an ability must be written into it before it is seen.
GameObject* Popup_SelectAbility::BuildPrefab() {
    PopupFrame f = UiKit::MakePopupFrame(kClassName, kPanel, "TODAY'S POWER");
    PopupFit::ForFrame(f, kPanel.x + 100);
    GameObject* root = f.root->gameObject();
    auto* p = root->AddComponent<Popup_SelectAbility>();
    p->idPopup = PopupUI::PopupAbility;
    p->isCloseByEscape = false;  // the day waits on an answer
    for (Tweener* t : f.openTweens) p->twn_Open.push_back(t);
    // The corner button leaves the mode: a home button in place of the cross.
    if (Transform* cross = f.panel->transform()->Find("BtnClose")) cross->gameObject()->SetActive(false);
    Button* home = UiKit::RoundButton(f.panel->transform(), "BtnHome", {1, 1}, {24, 24}, 104, UiKit::kBlue,
                                      UiIcons::Make(GameIcon::Home, 128));
    // The listener captures p as a raw pointer, as do the others below, so none of them may run
    // once the component is gone.
    home->onClick.AddListener(p, [p] { p->BtnHome(); });
    Transform* body = f.body->transform();

    RectTransform* cardNode = UiKit::Node(body, "Card", {0.5f, 1}, {0, -50}, {700, 560});
    // The component sits on the card's own node and gathers the icon and the two texts, so the
    // popup reaches all of them through its single ability reference.
    auto* card = cardNode->gameObject()->AddComponent<Card_Ability>();
    // The glow is 340 high from offset 0 and the icon 280 high from 30, so the glow shows 30 units
    // past the icon on every side. Move or resize both together.
    UiKit::Picture(cardNode->transform(), "Glow", {0.5f, 1}, {0, 0}, {340, 340}, PopupWidgets::Glow(),
                   UiKit::Hex(0xFFD34D, 0.55f));
    card->icon = UiKit::Picture(cardNode->transform(), "Icon", {0.5f, 1}, {0, -30}, {280, 280}, nullptr);
    card->txt_Name = UiKit::Label(cardNode->transform(), "Name", {0.5f, 1}, {0, -330}, {700, 90}, "", 58,
                                  UiKit::Hex(UiKit::kInk), TextAnchor::MiddleCenter, true);
    Text* des = UiKit::Label(cardNode->transform(), "Des", {0.5f, 1}, {0, -420}, {680, 130}, "", 40,
                             UiKit::Hex(UiKit::kInkSoft), TextAnchor::MiddleCenter, false);
    // A long description shrinks towards size 26 to stay inside its 680 by 130 box. The upper
    // limit equals the label's own size of 40, so short text is not enlarged.
    des->bestFit = true;
    des->bestFitMinSize = 26;
    des->bestFitMaxSize = 40;
    card->txt_Des = des;
    p->ability = card;

    Button* change = UiKit::RoundButton(body, "BtnChangeAbility", {1, 1}, {-30, -230}, 120, UiKit::kBlue,
                                        SpriteFactory::MakeIcon(Icon::Arrow, 128));
    change->onClick.AddListener(p, [p] { p->BtnChangeAbility(); });
    p->obj_BtnChangeAbility = change->gameObject();

    FaceButton video =
        PopupWidgets::MakeFaceButton(body, "BtnVideoAds", {0.5f, 0}, {0, 170}, {640, 150}, UiKit::kGreen,
                                     SpriteFactory::MakeIcon(Icon::VideoCamera, 128), "Take it");
    video.button->onClick.AddListener(p, [p] { p->BtnSelectByVideoAds(); });
    PopupWidgets::Pulse(video.root->gameObject(), 0.04f, 0.7f);

    // The label's object is turned into the button, so the variable holds the added Button and not
    // the Text.
    Button* decline = UiKit::Label(body, "BtnNoThanks", {0.5f, 0}, {0, 50}, {400, 80}, "No, thanks", 42,
                                   UiKit::Hex(UiKit::kInkSoft), TextAnchor::MiddleCenter, true)
                          ->gameObject()
                          ->AddComponent<Button>();
    // The text is the only graphic put on this node, so it has to take the pointer hits for the
    // button.
    decline->GetComponent<Text>()->raycastTarget = true;
    decline->onClick.AddListener(p, [p] { p->BtnNoThanks(); });
    return root;
}

}  // namespace vantorel
