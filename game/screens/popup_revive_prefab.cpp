// Popup_Revive's prefab: the count-down ring, the video and gold revives, and the way to decline.
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/tweener.h"
#include "game/screens/popup_fit.h"
#include "game/screens/popup_revive.h"
#include "game/screens/popup_widgets.h"
#include "game/screens/ui_kit.h"

namespace vantorel {

namespace {
const Vector2 kPanel(900, 1120);
// The video and gold buttons sit at 330 and 150, 180 units apart, so this height leaves a gap of
// 30 between them. A taller button needs those positions moved too.
constexpr float kButtonHeight = 150;
}  // namespace

GameObject* Popup_Revive::BuildPrefab() {
    PopupFrame f = UiKit::MakePopupFrame(kClassName, kPanel, "REVIVE?");
    PopupFit::ForFrame(f, kPanel.x + 100);  // the corner button stands out of the panel
    GameObject* root = f.root->gameObject();
    // The component goes on the root before the buttons are made, because each listener below
    // captures p and the widget references are stored in it.
    auto* p = root->AddComponent<Popup_Revive>();
    p->idPopup = PopupUI::PopupRevive;
    p->isCloseByEscape = false;  // the count-down decides; the close button declines
    // The frame's opening tweens join the popup's inherited list.
    for (Tweener* t : f.openTweens) p->twn_Open.push_back(t);
    f.close->onClick.AddListener(p, [p] { p->BtnClose(); });
    Transform* body = f.body->transform();

    // The count-down: a dark disc, the ring draining around it, the seconds in the middle.
    const Vector2 clock(0, -170);  // top of the disc, below the title ribbon
    // The clock's layers are placed by their top edges yet share one centre, 170 units below
    // `clock`: 60 - 230 for the glow, -10 - 160 for the disc and rings, -50 - 120 for the digits.
    // Resizing a layer means shifting its offset by half the change.
    UiKit::Picture(body, "ClockGlow", {0.5f, 1}, clock + Vector2(0, 60), {460, 460}, PopupWidgets::Glow(),
                   UiKit::Hex(0xFF6B6B, 0.35f));
    UiKit::Picture(body, "ClockDisc", {0.5f, 1}, clock + Vector2(0, -10), {320, 320},
                   SpriteFactory::Circle(256), UiKit::Hex(0x3A2440));
    UiKit::Picture(body, "ClockTrack", {0.5f, 1}, clock + Vector2(0, -10), {320, 320},
                   SpriteFactory::Ring(256, 26), UiKit::Hex(0xFFFFFF, 0.15f));
    Image* ring = UiKit::Picture(body, "ClockRing", {0.5f, 1}, clock + Vector2(0, -10), {320, 320},
                                 SpriteFactory::Ring(256, 26), UiKit::Hex(0xFF5A5A));
    // A filled image draws just a part of its sprite, which lets the ring shrink without being
    // redrawn. The faint track beneath has the same sprite, size and place, so it shows wherever
    // the ring has drained.
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = 2;  // from the top
    ring->fillClockwise = false;
    p->img_Ring = ring;
    // The "5" is a literal that agrees with kSeconds; changing the constant does not change this
    // starting text.
    Text* time = UiKit::Label(body, "Time", {0.5f, 1}, clock + Vector2(0, -50), {240, 240}, "5", 190,
                              Color(1), TextAnchor::MiddleCenter, true);
    time->useOutline = true;
    time->outlineColor = UiKit::Hex(0x7A1020);
    time->outlineWidth = 6;
    p->txt_Time = time;
    // The player's heart, broken for now.
    UiKit::Picture(body, "Heart", {0.5f, 1}, clock + Vector2(150, -16), {96, 96},
                   SpriteFactory::MakeIcon(Icon::Heart, 128));

    Text* ask = UiKit::Label(body, "Ask", {0.5f, 1}, {0, -510}, {780, 70}, "Get back into the fight!", 48,
                             UiKit::Hex(UiKit::kInk), TextAnchor::MiddleCenter, true);
    ask->wrap = false;

    FaceButton video = PopupWidgets::MakeFaceButton(
        body, "BtnVideoAds", {0.5f, 0}, {0, 330}, {640, kButtonHeight}, UiKit::kGreen,
        SpriteFactory::MakeIcon(Icon::VideoCamera, 128), "Free Revive");
    video.button->onClick.AddListener(p, [p] { p->BtnVideoAds(); });
    PopupWidgets::Pulse(video.root->gameObject(), 0.04f, 0.7f);
    p->obj_BtnVideoAds = video.root->gameObject();
    p->img_BtnVideoAds = video.face;
    // MakeFaceButton makes the face 8 units taller than the button, so both looks are baked at
    // 158. A sprite of another height would be stretched, since faces slice across the width only.
    // The green one comes from the cache and is the sprite the face already shows.
    p->sprite_BtnOn = PopupWidgets::FaceSprite(UiKit::kGreen, static_cast<int>(kButtonHeight + 8));
    p->sprite_BtnOff = PopupWidgets::FaceSprite(UiKit::kGrey, static_cast<int>(kButtonHeight + 8));

    // With no icon and an empty caption the button comes back bare and gold.caption stays null.
    // The word and the price are laid side by side on it below.
    FaceButton gold = PopupWidgets::MakeFaceButton(body, "BtnGold", {0.5f, 0}, {0, 150}, {640, kButtonHeight},
                                                   UiKit::kOrange, nullptr, "");
    gold.button->onClick.AddListener(p, [p] { p->BtnOk(); });
    Text* revive = UiKit::Label(gold.root->transform(), "Caption", {0.5f, 0.5f}, {-120, 3}, {300, 100},
                                "Revive", 62, Color(1), TextAnchor::MiddleCenter, true);
    revive->useOutline = true;
    revive->outlineColor = UiKit::Hex(UiKit::kOrange.outline);
    revive->outlineWidth = 3;
    // The line starts at "0"; txt_Gold is kept so that the popup can write the real price. The
    // outline colour set next replaces the brown one from MakeGoldLine, to match the orange face.
    Text* price =
        PopupWidgets::MakeGoldLine(gold.root->transform(), "Price", {0.5f, 0.5f}, {150, 3}, 70, Color(1));
    price->outlineColor = UiKit::Hex(UiKit::kOrange.outline);
    p->txt_Gold = price;
    p->obj_BtnGold = gold.root->gameObject();

    // The words are the button: the Button component goes on the label's own object, with no face
    // behind it. The label must therefore take the pointer itself, which raycastTarget allows.
    Button* decline = UiKit::Label(body, "BtnNoThanks", {0.5f, 0}, {0, 40}, {400, 80}, "No, thanks", 42,
                                   UiKit::Hex(UiKit::kInkSoft), TextAnchor::MiddleCenter, true)
                          ->gameObject()
                          ->AddComponent<Button>();
    decline->GetComponent<Text>()->raycastTarget = true;
    decline->onClick.AddListener(p, [p] { p->BtnClose(); });
    return root;
}

}  // namespace vantorel
