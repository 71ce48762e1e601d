// Popup_RankUp's prefab: the old badge, an arrow and the new badge in its light.
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/tweener.h"
#include "game/screens/popup_fit.h"
#include "game/screens/popup_rank_up.h"
#include "game/screens/popup_widgets.h"
#include "game/screens/ui_kit.h"

namespace vantorel {

namespace {
// Passed to the frame as it stands and to the fit with 100 more in width, 1000 in all.
const Vector2 kPanel(900, 820);
}

// Leaves both badges without a picture and the unlock line empty, so SetUp has to run before the
// popup is shown. The opening tweens come from the frame and are handed to twn_Open.
GameObject* Popup_RankUp::BuildPrefab() {
    PopupFrame f = UiKit::MakePopupFrame(kClassName, kPanel, "RANK UP!");
    PopupFit::ForFrame(f, kPanel.x + 100);  // the corner button stands out of the panel
    GameObject* root = f.root->gameObject();
    auto* p = root->AddComponent<Popup_RankUp>();
    p->idPopup = PopupUI::PopupRankUp;
    p->isCloseByEscape = true;
    p->isHireUIForm = true;  // it opens over the results
    for (Tweener* t : f.openTweens) p->twn_Open.push_back(t);
    f.close->onClick.AddListener(p, [p] { p->BtnClose(); });
    Transform* body = f.body->transform();

    p->img_RankOld =
        UiKit::Picture(body, "RankOld", {0.5f, 1}, {-230, -150}, {200, 200}, nullptr, Color(1, 1, 1, 0.8f));
    UiKit::Picture(body, "Arrow", {0.5f, 1}, {-40, -195}, {110, 110},
                   SpriteFactory::MakeIcon(Icon::Arrow, 128), UiKit::Hex(0xFF9A2E));
    // Made before the new badge so that the badge is drawn over them.
    Image* rays = UiKit::Picture(body, "Rays", {0.5f, 1}, {0, 0}, {520, 520}, PopupWidgets::Rays(),
                                 UiKit::Hex(0xFFE27A, 0.8f));
    // The spin has to turn the rays about their middle, so the pivot moves to the centre. The
    // position is then set again to match the new badge: its top is 100 down and it is 300 high,
    // so its middle is at -100 - 150 = -250.
    rays->rectTransform()->SetPivot({0.5f, 0.5f});
    rays->rectTransform()->SetAnchoredPosition({190, -250});
    PopupWidgets::Spin(rays->gameObject(), 14);
    p->img_RankNew = UiKit::Picture(body, "RankNew", {0.5f, 1}, {190, -100}, {300, 300}, nullptr);

    Text* unlock = UiKit::Label(body, "Unlock", {0.5f, 0}, {0, 250}, {780, 90}, "", 54,
                                UiKit::Hex(UiKit::kInk), TextAnchor::MiddleCenter, true);
    // The sentence from SetUp stays on one line.
    unlock->wrap = false;
    p->txt_Unlock = unlock;
    FaceButton ok = PopupWidgets::MakeFaceButton(body, "BtnOk", {0.5f, 0}, {0, 70}, {420, 140}, UiKit::kGreen,
                                                 SpriteFactory::MakeIcon(Icon::Check, 128), "OK");
    ok.button->onClick.AddListener(p, [p] { p->BtnOk(); });
    return root;
}

}  // namespace vantorel
