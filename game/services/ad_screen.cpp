/*
 * Builds one canvas holding a banner strip and a full-screen ad card, then copies the ad network's
 * state onto it frame by frame. Awake must find the network before Build creates the pieces;
 * Update does nothing until both exist. Refresh reads the current ad and banner afresh and decides
 * which layer is active, so no layer is switched on or off by a press. Presses travel the other
 * way: the two buttons call the network, and the result shows at the next Refresh.
 */
#include "game/services/ad_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "game/common/platform_access.h"
#include "platform/ad_network.h"
#include "platform/platform_services.h"

namespace vantorel {

namespace {

// Splits 0xRRGGBB into channels of 0 to 1: 0xFFD54A gives 255, 213 and 74, so about 1.0, 0.84 and
// 0.29.
Color Hex(uint32_t rgb, float a = 1.0f) {
    return Color(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a);
}

// The anchor doubles as the pivot, so `pos` is measured between matching points: anchor {0, 1}
// with {40, -40} puts the node's top-left corner 40 units in and 40 down from its parent's.
RectTransform* Node(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size) {
    auto* rt = CreateUIObject(name, parent)->GetComponent<RectTransform>();
    rt->Place(anchor, pos, size, anchor);
    return rt;
}

Image* Picture(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
               std::shared_ptr<Sprite> sprite, Color color, bool raycast = false) {
    auto* img = Node(parent, name, anchor, pos, size)->gameObject()->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = color;
    img->raycastTarget = raycast;
    // Tests the image's own sprite because the parameter was emptied by the move above. Slicing
    // keeps the borders of a rounded box from stretching with its size.
    if (img->sprite && img->sprite->border != Vector4(0.0f)) img->type = Image::Type::Sliced;
    return img;
}

// Starts without text; the caller or Refresh fills it in. It ignores the pointer, so a press on
// the words reaches the graphic behind them.
Text* Label(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size, float fontSize,
            Color color, bool bold = false) {
    auto* t = Node(parent, name, anchor, pos, size)->gameObject()->AddComponent<Text>();
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = TextAnchor::MiddleCenter;
    t->bold = bold;
    t->raycastTarget = false;
    return t;
}

constexpr float kBarWidth = 760;
constexpr float kBarHeight = 36;

// Whole seconds left, rounded up, so the count reaches 0 when the time is up.
int SecondsLeft(double seconds) {
    // The small subtraction absorbs floating-point noise: 3.0000001 reads 3 instead of 4, while
    // 2.3 still reads 3.
    return seconds <= 0 ? 0 : static_cast<int>(std::ceil(seconds - 1e-6));
}

}  // namespace

void AdScreen::Awake() {
    if (PlatformServices* platform = CurrentPlatform()) network_ = &platform->ads();
    // Either exit leaves the pieces empty. On an object already being destroyed `network_` is set
    // all the same, which is why Update tests `obj_FullScreen` as well.
    if (!network_ || gameObject()->isBeingDestroyed()) return;
    Build();
}

void AdScreen::Build() {
    GameObject* canvasObject = CreateUIObject("AdCanvas", transform());
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->sortOrder = kSortOrder;
    Transform* root = canvasObject->transform();

    // The banner: a strip along the bottom edge, under the full-screen ad.
    RectTransform* banner = Node(root, "Banner", {0.5f, 0}, {0, 0}, {10, kBannerUnits});
    banner->SetAnchors({0, 0}, {1, 0});
    banner->SetPivot({0.5f, 0});
    // With the anchors on both bottom corners the width is relative to the parent, so 0 means full
    // width and the placeholder 10 is dropped; the height stays absolute.
    banner->SetSizeDelta({0, kBannerUnits});
    obj_Banner = banner->gameObject();
    Image* strip = Picture(banner->transform(), "Strip", {0.5f, 0.5f}, {0, 0}, {10, 10},
                           SpriteFactory::Solid(), Color(0, 0, 0, 1), true);
    strip->rectTransform()->FillParent();
    bannerStrip_ = strip;
    Text* bannerText =
        Label(banner->transform(), "Text", {0.5f, 0.5f}, {0, 0}, {900, 100}, 40, Color(1, 1, 1, 0.8f));
    bannerText->text = "Advertisement";

    // The full-screen ad: a backdrop that takes every touch (a tap on it is a tap on the ad).
    RectTransform* full = Node(root, "FullScreenAd", {0.5f, 0.5f}, {0, 0}, {10, 10});
    full->FillParent();
    obj_FullScreen = full->gameObject();
    Image* backdrop = Picture(full->transform(), "Backdrop", {0.5f, 0.5f}, {0, 0}, {10, 10},
                              SpriteFactory::Solid(), Hex(0x0B1020, 0.97f), true);
    backdrop->rectTransform()->FillParent();
    auto* tapAd = backdrop->gameObject()->AddComponent<Button>();
    // A scale of 1 keeps the full-screen layer at its size while it is pressed.
    tapAd->pressedScale = 1.0f;
    tapAd->onClick.AddListener(this, [this] { BtnAd(); });

    const Vector2 card(900, 1080);
    RectTransform* panel = Node(full->transform(), "Card", {0.5f, 0.5f}, {0, 40}, card);
    // Made before the body so that it lies behind it. At 960 x 1140 and 20 units lower, it shows
    // 30 units at each side, 50 below and 10 above.
    Picture(panel->transform(), "Shadow", {0.5f, 0.5f}, {0, -20}, card + Vector2(60),
            SpriteFactory::SoftShadow(60, 16), Color(0, 0, 0, 0.6f));
    Image* body = Picture(panel->transform(), "Body", {0.5f, 0.5f}, {0, 0}, card,
                          SpriteFactory::RoundedBox(56), Color(1));
    body->useGradient = true;
    body->gradientTop = Hex(0x3B6FE0);
    body->gradientBottom = Hex(0x7A3BD9);
    Picture(panel->transform(), "Badge", {0, 1}, {40, -40}, {120, 64}, SpriteFactory::RoundedBox(20),
            Hex(0xFFD54A));
    Label(panel->transform(), "BadgeText", {0, 1}, {40, -40}, {120, 64}, 38, Hex(0x3A2A05), true)->text =
        "AD";
    Picture(panel->transform(), "Glow", {0.5f, 0.5f}, {0, 150}, {420, 420}, SpriteFactory::SoftShadow(60, 40),
            Color(1, 1, 1, 0.25f));
    Picture(panel->transform(), "Icon", {0.5f, 0.5f}, {0, 150}, {300, 300},
            SpriteFactory::MakeIcon(Icon::VideoCamera, 256), Color(1));
    Text* title = Label(panel->transform(), "Title", {0.5f, 0.5f}, {0, -90}, {820, 90}, 64, Color(1), true);
    title->useShadow = true;
    txt_Title = title;
    Text* hint =
        Label(panel->transform(), "Hint", {0.5f, 0.5f}, {0, -180}, {820, 70}, 40, Color(1, 1, 1, 0.85f));
    txt_Hint = hint;

    Picture(panel->transform(), "ProgressBack", {0.5f, 0}, {0, 190}, {kBarWidth, kBarHeight},
            SpriteFactory::RoundedBox(18), Color(0, 0, 0, 0.35f));
    // The bar grows from the left, keeping its round ends.
    Image* fill = Picture(panel->transform(), "ProgressFill", {0.5f, 0}, {-kBarWidth / 2, 190},
                          {kBarHeight, kBarHeight}, SpriteFactory::RoundedBox(18), Hex(0xFFD54A));
    // Node left the pivot at the bottom centre. Moving it to the left middle makes width grow
    // rightwards only, and the y position then needs half the height added: 190 + 18 = 208, the
    // centre line of the bar's back.
    fill->rectTransform()->SetPivot({0, 0.5f});
    fill->rectTransform()->SetAnchoredPosition({-kBarWidth / 2, 190 + kBarHeight / 2});
    img_Progress = fill;
    Text* countdown =
        Label(panel->transform(), "Countdown", {0.5f, 0}, {0, 100}, {820, 80}, 52, Color(1), true);
    countdown->useShadow = true;
    txt_Countdown = countdown;

    // Close: a round button on the top-right corner of the screen.
    RectTransform* close = Node(full->transform(), "BtnClose", {1, 1}, {-40, -40}, {130, 130});
    // The one part of the close button that takes the pointer; the icon and the count over it let
    // presses through.
    Image* disc = Picture(close->transform(), "Disc", {0.5f, 0.5f}, {0, 0}, {130, 130},
                          SpriteFactory::Circle(128), Color(0, 0, 0, 0.55f), true);
    closeIcon_ = Picture(close->transform(), "X", {0.5f, 0.5f}, {0, 0}, {76, 76},
                         SpriteFactory::MakeIcon(Icon::Close, 96), Color(1))
                     ->gameObject();
    auto* closeButton = close->gameObject()->AddComponent<Button>();
    closeButton->targetGraphic = disc;
    closeButton->onClick.AddListener(this, [this] { BtnClose(); });
    btn_Close = closeButton;
    // Shares the centre of the disc with the X icon; Refresh shows one or the other.
    txt_CloseIn = Label(close->transform(), "CloseIn", {0.5f, 0.5f}, {0, 0}, {130, 130}, 56, Color(1), true);

    obj_FullScreen->SetActive(false);
    obj_Banner->SetActive(false);
}

void AdScreen::Update() {
    if (network_ && obj_FullScreen) Refresh();
}

// Without a full-screen ad the card's texts and `progress_` keep the last ad's values, since only
// the layer's active flag changes.
void AdScreen::Refresh() {
    const FullScreenAdState* ad = network_->fullScreenAd();
    obj_FullScreen->SetActive(ad != nullptr);
    if (ad) {
        const bool rewarded = ad->format == AdFormat::Rewarded;
        txt_Title->text = rewarded ? "Rewarded video" : "Advertisement";
        const int left = SecondsLeft(ad->timeLeft());
        if (rewarded)
            txt_Countdown->text = ad->watched ? "Reward earned!" : "Reward in " + std::to_string(left) + " s";
        else
            txt_Countdown->text =
                ad->watched ? "Thanks for watching" : "Ends in " + std::to_string(left) + " s";
        txt_Hint->text = rewarded && !ad->watched ? "Closing now gives no reward" : "";
        // A zero duration counts as fully played, which avoids dividing by zero, and time past the
        // end is capped at 1. For example, 7.5 s of 30 gives 0.25, a bar 190 units wide.
        progress_ = ad->duration > 0 ? static_cast<float>(std::min(1.0, ad->elapsed / ad->duration)) : 1.0f;
        // The width never drops below the height, 36, so the two round ends of radius 18 always
        // fit. That minimum would show as a dot at zero progress, so the bar is hidden then.
        img_Progress->rectTransform()->SetSizeDelta(
            {std::max(kBarHeight, kBarWidth * progress_), kBarHeight});
        img_Progress->gameObject()->SetActive(progress_ > 0);
        const bool canClose = ad->canClose();
        btn_Close->interactable = canClose;
        // Counts to the moment closing is allowed, not to the end of the ad as `left` does: with
        // `closeAfter` 5 and 1.8 s elapsed it reads 4.
        txt_CloseIn->text = canClose ? "" : std::to_string(SecondsLeft(ad->closeAfter - ad->elapsed));
        if (closeIcon_) closeIcon_->SetActive(canClose);
    }
    const BannerState* banner = network_->banner();
    // The banner may be null, which hides the strip. The colour below is copied even while the
    // strip is hidden, so it is already right when the strip appears.
    obj_Banner->SetActive(banner && banner->loaded && banner->visible);
    if (banner && bannerStrip_) bannerStrip_->color = banner->background;  // the colour the ads manager set
}

void AdScreen::BtnClose() {
    if (network_) network_->CloseFullScreenAd();
}

// Asks for a current ad first, because this public method can also be called when none is on
// screen.
void AdScreen::BtnAd() {
    if (network_ && network_->fullScreenAd()) network_->ClickFullScreenAd();
}

}  // namespace vantorel
