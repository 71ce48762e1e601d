// Popup_Rate's prefab: five stars and the confirm button in its live and greyed looks.
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/tweener.h"
#include "game/screens/card_star.h"
#include "game/screens/popup_fit.h"
#include "game/screens/popup_rate.h"
#include "game/screens/popup_widgets.h"
#include "game/screens/ui_kit.h"

namespace vantorel {

namespace {
const Vector2 kPanel(900, 860);
// One card is built per star and listed in order. Popup_Rate::BtnOk treats indexes above 2 as four
// or five stars, so a change here must be matched there.
constexpr int kStars = 5;
}  // namespace

// Builds the stars and both confirm buttons, and keeps in the popup what its methods switch: the
// lit stars through their cards, and the live and greyed buttons.
GameObject* Popup_Rate::BuildPrefab() {
    PopupFrame f = UiKit::MakePopupFrame(kClassName, kPanel, "RATE US");
    PopupFit::ForFrame(f, kPanel.x + 100);  // the corner button stands out of the panel
    GameObject* root = f.root->gameObject();
    auto* p = root->AddComponent<Popup_Rate>();
    p->idPopup = PopupUI::PopupRate;
    p->isCloseByEscape = true;
    p->isHireUIForm = true;  // it opens over the results, which keep the form out of the way
    for (Tweener* t : f.openTweens) p->twn_Open.push_back(t);
    f.close->onClick.AddListener(p, [p] { p->BtnClose(); });
    Transform* body = f.body->transform();

    UiKit::Picture(body, "Glow", {0.5f, 1}, {0, -20}, {300, 300}, PopupWidgets::Glow(),
                   UiKit::Hex(0xFF8FA0, 0.5f));
    UiKit::Picture(body, "Heart", {0.5f, 1}, {0, -80}, {180, 180}, SpriteFactory::MakeIcon(Icon::Heart, 256));
    Text* ask = UiKit::Label(body, "Ask", {0.5f, 1}, {0, -280}, {780, 140},
                             "Enjoying the game?\nTap a star to rate it!", 46, UiKit::Hex(UiKit::kInk),
                             TextAnchor::MiddleCenter, true);
    ask->lineSpacing = 1.1f;

    const float size = 128, gap = 22;
    // Width of the whole row: 5 * 128 + 4 * 22 = 728.
    const float span = kStars * size + (kStars - 1) * gap;
    for (int i = 0; i < kStars; ++i) {
        // Centre of star i, with the row centred on the body: -364 + 64 = -300 for the first, then
        // 150 further for each, up to 300 for the fifth.
        const float x = -span * 0.5f + size * 0.5f + i * (size + gap);
        RectTransform* node = UiKit::Node(body, "Star", {0.5f, 0}, {x, 250}, {size, size});
        Transform* t = node->transform();
        // The dim star stays in place under the lit one and takes the taps, so the button works
        // whether the star is lit or not.
        Image* dim =
            UiKit::Picture(t, "Off", {0.5f, 0.5f}, {0, 0}, {size, size},
                           SpriteFactory::MakeIcon(Icon::Star, 128), Color(0.55f, 0.5f, 0.45f, 0.45f));
        dim->raycastTarget = true;
        Image* lit = UiKit::Picture(t, "On", {0.5f, 0.5f}, {0, 0}, {size, size},
                                    SpriteFactory::MakeIcon(Icon::Star, 128));
        lit->gameObject()->SetActive(false);
        auto* card = node->gameObject()->AddComponent<Card_Star>();
        card->idCard = i;
        card->obj_StarOn = lit->gameObject();
        auto* button = node->gameObject()->AddComponent<Button>();
        button->targetGraphic = dim;
        // A copy of the pointer for the listener, one per pass, so each star reports its own card.
        Card_Star* c = card;
        button->onClick.AddListener(p, [p, c] { p->BtnStar(*c); });
        p->listStar.push_back(card);
    }

    // The live and the greyed button share one place and size, and both leave here active. Show
    // and BtnStar keep one of them visible at a time.
    FaceButton sure =
        PopupWidgets::MakeFaceButton(body, "BtnSure", {0.5f, 0}, {0, 60}, {460, 140}, UiKit::kGreen,
                                     SpriteFactory::MakeIcon(Icon::Check, 128), "RATE");
    sure.button->onClick.AddListener(p, [p] { p->BtnOk(); });
    p->obj_BtnSureOn = sure.root->gameObject();
    FaceButton off =
        PopupWidgets::MakeFaceButton(body, "BtnSureOff", {0.5f, 0}, {0, 60}, {460, 140}, UiKit::kGrey,
                                     SpriteFactory::MakeIcon(Icon::Check, 128), "RATE");
    // It has no listener either; it just shows that a star is still to be chosen.
    off.button->interactable = false;
    p->obj_BtnSureOff = off.root->gameObject();
    return root;
}

}  // namespace vantorel
