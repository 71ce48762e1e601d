// Popup_ShareImage's prefab: the picture in a frame, arrows to the older and newer pictures, and
// the share button.
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/tweener.h"
#include "game/screens/form_game_play_parts.h"
#include "game/screens/popup_fit.h"
#include "game/screens/popup_widgets.h"
#include "game/screens/ui_kit.h"
#include "game/shop/popup_share_image.h"

namespace vantorel {

namespace {
const Vector2 kPanel(940, 1330);
// 630 / 3 * 4 = 840; another size must keep this ratio or the pictures are stretched.
const Vector2 kPicture(630, 840);  // the pictures' 3 : 4
}  // namespace

GameObject* Popup_ShareImage::BuildPrefab() {
    PopupFrame f = UiKit::MakePopupFrame(kClassName, kPanel, "SHARE");
    // Asks for 940 + 100 = 1040 units of width, leaving a margin around the panel.
    PopupFit::ForFrame(f, kPanel.x + 100);
    GameObject* root = f.root->gameObject();
    auto* p = root->AddComponent<Popup_ShareImage>();
    p->idPopup = PopupUI::PopupShareImage;
    p->isCloseByEscape = true;
    p->isHireUIForm = true;  // it opens over the results, which keep the form out of the way
    for (Tweener* t : f.openTweens) p->twn_Open.push_back(t);
    // Goes through Btn_Close for its click sound before the popup closes.
    f.close->onClick.AddListener(p, [p] { p->Btn_Close(); });
    Transform* body = f.body->transform();

    // 24 units larger than the picture both ways, 654 by 864, which leaves a rim of 12 on each
    // side.
    Image* frame = UiKit::Picture(body, "Frame", {0.5f, 1}, {0, -110}, kPicture + Vector2(24, 24),
                                  SpriteFactory::RoundedBox(24), UiKit::Hex(UiKit::kRim));
    // Slicing keeps the rounded corners at their own size while the middle stretches.
    frame->type = Image::Type::Sliced;
    // Starts without a sprite; CheckEnableButton puts in the picture at indexImg each time the
    // popup opens or turns a page.
    p->img_show = UiKit::Picture(frame->transform(), "Picture", {0.5f, 0.5f}, {0, 0}, kPicture, nullptr);

    // Makes one arrow at either edge of the body. The inset changes sign with the side, so both
    // sit 14 units inwards.
    auto arrow = [&](const char* name, bool right) {
        Button* b = UiKit::RoundButton(body, name, {right ? 1.0f : 0.0f, 1}, {right ? -14.0f : 14.0f, -530},
                                       110, UiKit::kBlue, FormGamePlayParts::ArrowSprite(right));
        return b;
    };
    Button* back = arrow("BtnBack", false);
    back->onClick.AddListener(p, [p] { p->Btn_BackImg(); });
    // The arrows' objects are kept because CheckEnableButton switches them on and off at the ends
    // of the list; the share button is not kept, as it stays on show.
    p->btn_back = back->gameObject();
    Button* next = arrow("BtnNext", true);
    next->onClick.AddListener(p, [p] { p->Btn_NextImg(); });
    p->btn_next = next->gameObject();

    FaceButton share =
        PopupWidgets::MakeFaceButton(body, "BtnShare", {0.5f, 0}, {0, 50}, {520, 150}, UiKit::kGreen,
                                     SpriteFactory::MakeIcon(Icon::Arrow, 128), "SHARE");
    share.button->onClick.AddListener(p, [p] { p->Btn_ShareSheet(); });
    return root;
}

}  // namespace vantorel
