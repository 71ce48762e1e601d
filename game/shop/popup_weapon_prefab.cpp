// Popup_Weapon's prefab: the weapon on show between its arrows, its skins, the colour slots and
// the palette of the custom skin, and the buy, video, select and skin-unlock buttons.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_alpha.h"
#include "engine/ui/tweener.h"
#include "game/screens/popup_fit.h"
#include "game/screens/popup_widgets.h"
#include "game/screens/ui_kit.h"
#include "game/shop/card_color.h"
#include "game/shop/card_weapon.h"
#include "game/shop/popup_weapon.h"

namespace vantorel {

namespace {

// The panel's size in canvas units. BuildPrefab also hands the width plus 80 to PopupFit, so 1080
// units is the width the popup is fitted to. A wider panel changes both.
const Vector2 kPanel(1000, 1440);
// Cards and counts of the layout; the catalogue's widest weapon has 5 skins and 3 colour slots.
constexpr int kSkinCards = 5;
// One more card than the widest weapon has colour slots. With a pitch of 130 and a card of 104,
// the four middles fall at -90, 40, 170 and 300 in the slot row.
constexpr int kSlotCards = 4;
constexpr int kPaletteColumns = 8;
// Eight columns by two rows give 16 palette cards. Changing the row count also needs new heights
// in BuildColours, which places only an upper and a lower row.
constexpr int kPaletteRows = 2;
constexpr float kSkinCard = 150;
constexpr float kButtonHeight = 140;
// The select and skin-unlock buttons hang from a node at this height in the body, so their two
// heights (Popup_Weapon::kButtonsY…) fall under the skins and under the palette.
constexpr float kButtonsOrigin = 0;

// The two looks of a skin card's background, picked and not.
constexpr ButtonStyle kSkinPicked{0xFFE08A, 0xFFB23F, 0xD9822B, 0xA8400F};
// Caption outlines of the buttons whose face turns grey: they read on either face.
const Color kNeutralOutline(0, 0, 0, 0.35f);
constexpr ButtonStyle kSkinPlain{0xFFF8EC, 0xEAD7B7, 0xCDB089, 0x8A6A4A};

// A one-line outlined caption that shrinks to fit its box, down to 60% of the given font: a font
// of 60 can fall to 36. The outline argument carries no alpha, so callers that want the
// translucent kNeutralOutline pass 0 and overwrite outlineColor on the returned text.
Text* Caption(Transform* parent, const char* name, Vector2 pos, Vector2 size, const std::string& text,
              float font, uint32_t outline) {
    Text* t = UiKit::Label(parent, name, {0.5f, 0.5f}, pos, size, text, font, Color(1),
                           TextAnchor::MiddleCenter, true);
    t->wrap = false;
    t->bestFit = true;
    t->bestFitMinSize = font * 0.6f;
    t->bestFitMaxSize = font;
    t->useOutline = true;
    t->outlineColor = UiKit::Hex(outline);
    t->outlineWidth = 3;
    return t;
}

// An arrow button beside the main card; `left` turns it to point left.
Button* Arrow(Transform* parent, const char* name, float x, float y, bool left) {
    Button* b = UiKit::RoundButton(parent, name, {0.5f, 0.5f}, {x, y}, 120, UiKit::kBlue,
                                   SpriteFactory::MakeIcon(Icon::Arrow, 128));
    // Only the icon child is turned, so the round face keeps its shading the right way up. If the
    // button has no child called "Icon" the arrow simply stays as drawn.
    if (left)
        if (Transform* icon = b->transform()->Find("Icon")) icon->SetLocalEulerAngles({0, 0, 180});
    return b;
}

// Both texts start empty, as the prefab knows no weapon; the popup keeps references to them for
// its refreshes. The name must stay on one line, so a long one shrinks from 70 towards 44 instead
// of wrapping.
void BuildHeader(Transform* body, Popup_Weapon* p) {
    Text* name = UiKit::Label(body, "NameWeapon", {0.5f, 0.5f}, {0, 545}, {860, 90}, "", 70,
                              UiKit::Hex(UiKit::kInk), TextAnchor::MiddleCenter, true);
    name->wrap = false;
    name->bestFit = true;
    name->bestFitMinSize = 44;
    name->bestFitMaxSize = 70;
    p->txt_NameWeapon = name;
    Text* info = UiKit::Label(body, "Info", {0.5f, 0.5f}, {0, 465}, {860, 90}, "", 36,
                              UiKit::Hex(UiKit::kInkSoft), TextAnchor::MiddleCenter);
    info->bestFit = true;
    info->bestFitMinSize = 26;
    info->bestFitMaxSize = 36;
    p->txt_Info = info;
}

void BuildMainCard(Transform* body, Popup_Weapon* p) {
    // The stage spans x from -300 to 300, which leaves room for the arrows centred at -410 and
    // 410. They share its height of 245, so moving the stage means moving them too.
    Transform* stage = UiKit::Node(body, "WeaponMain", {0.5f, 0.5f}, {0, 245}, {600, 330})->transform();
    // The stand behind the weapon: a sky-blue card with a soft light in its middle.
    Image* back =
        UiKit::Picture(stage, "Back", {0.5f, 0.5f}, {0, 0}, {600, 330}, SpriteFactory::RoundedBox(40));
    back->useGradient = true;
    back->gradientTop = UiKit::Hex(UiKit::kSkyTop);
    back->gradientBottom = UiKit::Hex(UiKit::kSkyBottom);
    UiKit::Picture(stage, "Light", {0.5f, 0.5f}, {0, 0}, {520, 300}, PopupWidgets::Glow(),
                   UiKit::Hex(0xFFFFFF, 0.35f));
    // Built after the back and the light so that the weapon lies over both. Unlike the skin cards
    // it gets no click listener here; browsing goes through the arrows.
    Card_Weapon* main = Card_Weapon::Build(stage, "Card", 0, 0, 600, 330, 3.0f, false);
    main->img_BG->color = Color(0, 0, 0, 0);  // the stand shows through
    main->fill = 0.9f;
    p->weaponMain = main;
    Arrow(body, "BtnLeft", -410, 245, true)->onClick.AddListener(p, [p] { p->BtnLeft(); });
    Arrow(body, "BtnRight", 410, 245, false)->onClick.AddListener(p, [p] { p->BtnRight(); });
}

void BuildSkins(Transform* body, Popup_Weapon* p) {
    RectTransform* list = UiKit::Node(body, "ListSkin", {0.5f, 0.5f}, {0, -5}, {900, 170});
    p->obj_ListSkin = list->gameObject();
    // The pitch is 170, a card of 150 and a gap of 20, and is stored on the popup so that later
    // layout can use the same distance. The row is centred: card 0 sits at (0 - 2) * 170 = -340,
    // card 2 at 0 and card 4 at 340.
    const float step = kSkinCard + 20;
    p->skinCardSpacing = step;
    for (int i = 0; i < kSkinCards; ++i) {
        const float x = (static_cast<float>(i) - (kSkinCards - 1) * 0.5f) * step;
        const std::string name = "Skin" + std::to_string(i);
        Card_Weapon* card =
            Card_Weapon::Build(list->transform(), name.c_str(), x, 0, kSkinCard, kSkinCard, 3.0f, true);
        // The card's position in the list doubles as its skin index, so the push order must follow
        // i. Index 0 is the custom skin that CustomSkin() tests for.
        card->idCard = i;
        // The card pointer is captured by value because the loop variable is gone by the time the
        // button is clicked.
        card->button->onClick.AddListener(p, [p, card] { p->BtnSelectSkin(card); });
        p->list_SkinWeapon.push_back(card);
    }
    // Both looks are made once and kept by the popup, so changing the picked card only swaps a
    // sprite. Each card starts with the plain one, as no skin is picked in the prefab.
    p->sprite_BGSkin_Active = PopupWidgets::FaceSprite(kSkinPicked, static_cast<int>(kSkinCard));
    p->sprite_BGSkin_NoActive = PopupWidgets::FaceSprite(kSkinPlain, static_cast<int>(kSkinCard));
    for (const Ref<Card_Weapon>& card : p->list_SkinWeapon) card->img_BG->sprite = p->sprite_BGSkin_NoActive;
    // Skin 0 is the player's own: a tag on its lower edge says so.
    for (const Ref<Card_Weapon>& card : p->list_SkinWeapon) card->fill = 0.76f;
    // Needs the loop above to have filled the list. The tag's middle is at -75 + 2 = -73, so with
    // a height of 38 it straddles the card's lower edge at -75.
    Transform* mine = p->list_SkinWeapon[0]->transform();
    UiKit::Picture(mine, "MineTag", {0.5f, 0.5f}, {0, -kSkinCard * 0.5f + 2}, {124, 38},
                   SpriteFactory::RoundedBox(19), UiKit::Hex(0x8150E0));
    UiKit::Label(mine, "Mine", {0.5f, 0.5f}, {0, -kSkinCard * 0.5f + 3}, {120, 34}, "CUSTOM", 24, Color(1),
                 TextAnchor::MiddleCenter, true);
}

void BuildLock(Transform* body, Popup_Weapon* p) {
    // This block covers heights from -105 to 45, and the skin list covers -90 to 80. They would be
    // drawn across each other if both were active, so the popup holds each as its own object to
    // switch.
    RectTransform* lock = UiKit::Node(body, "TextLock", {0.5f, 0.5f}, {0, -30}, {900, 150});
    UiKit::Picture(lock->transform(), "Icon", {0.5f, 0.5f}, {0, 30}, {90, 90},
                   SpriteFactory::MakeIcon(Icon::Lock, 128));
    Text* text = UiKit::Label(lock->transform(), "UnlockByAds", {0.5f, 0.5f}, {0, -45}, {880, 60}, "(Lock)",
                              40, UiKit::Hex(UiKit::kInkSoft), TextAnchor::MiddleCenter, true);
    text->wrap = false;
    text->bestFit = true;
    text->bestFitMinSize = 26;
    text->bestFitMaxSize = 40;
    p->txt_UnlockByAds = text;
    p->obj_TextLock = lock->gameObject();
}

// Builds two rows of colour cards with different jobs: a click on an upper card goes to
// BtnClickColor to pick the slot, a click on a lower one to BtnChooseColor to pick the paint. In
// both rows idCard is the index within its own list, so the same number means different things in
// each.
void BuildColours(Transform* body, Popup_Weapon* p) {
    RectTransform* slots = UiKit::Node(body, "ListColor", {0.5f, 0.5f}, {0, -210}, {900, 150});
    UiKit::Label(slots->transform(), "Label", {0.5f, 0.5f}, {-300, 0}, {260, 60}, "Paint:", 40,
                 UiKit::Hex(UiKit::kInk), TextAnchor::MiddleRight, true);
    for (int k = 0; k < kSlotCards; ++k) {
        const std::string name = "Slot" + std::to_string(k);
        Card_Color* card = Card_Color::Build(slots->transform(), name.c_str(),
                                             -90 + static_cast<float>(k) * 130, 0, 104, true);
        card->idCard = k;
        card->button->onClick.AddListener(p, [p, card] { p->BtnClickColor(card); });
        p->list_ColorCur.push_back(card);
    }
    p->obj_ListColor = slots->gameObject();

    // The palette's back reaches from -505 to -305. The select button is 140 high, so at its usual
    // height of -380 it would cover the palette; at kButtonsY_Custom, -590, its top is at -520 and
    // clears it by 15.
    RectTransform* table = UiKit::Node(body, "TableColors", {0.5f, 0.5f}, {0, -405}, {860, 190});
    UiKit::Picture(table->transform(), "Back", {0.5f, 0.5f}, {0, 0}, {860, 200},
                   SpriteFactory::RoundedBox(36), UiKit::Hex(0xEAD3AE, 0.7f));
    for (int i = 0; i < kPaletteColumns * kPaletteRows; ++i) {
        // Cards are numbered row by row. Card 9 gives column 1 and row 1, so it stands at x = (1 -
        // 3.5) * 100 = -250 and y = -46.
        const int col = i % kPaletteColumns, row = i / kPaletteColumns;
        const std::string name = "Color" + std::to_string(i);
        Card_Color* card = Card_Color::Build(table->transform(), name.c_str(),
                                             (static_cast<float>(col) - (kPaletteColumns - 1) * 0.5f) * 100,
                                             row == 0 ? 46.0f : -46.0f, 86, false);
        card->idCard = i;
        card->button->onClick.AddListener(p, [p, card] { p->BtnChooseColor(card); });
        p->list_ColorCustom.push_back(card);
    }
    p->obj_TableColors = table->gameObject();
}

void BuildButtons(Transform* body, Popup_Weapon* p) {
    // All faces share one height, 148, so swapping the enabled and disabled sprites on a button
    // doesn't change its shape. The popup keeps the sprites because readiness and affordability
    // are decided while it is open, not here.
    const int faceHeight = static_cast<int>(kButtonHeight + 8);
    p->sprite_BtnOn = PopupWidgets::FaceSprite(UiKit::kGreen, faceHeight);
    p->sprite_BtnOff = PopupWidgets::FaceSprite(UiKit::kGrey, faceHeight);
    p->sprite_BtnOn_Buy = PopupWidgets::FaceSprite(UiKit::kOrange, faceHeight);
    p->sprite_BtnOff_Buy = PopupWidgets::FaceSprite(UiKit::kGrey, faceHeight);
    p->color_TextOn_Buy = Color(1);
    // The price colour that goes with the grey buy face, a pale tint in place of full white.
    p->color_TextOff_Buy = UiKit::Hex(0xD5DCE6);

    // Locked weapons: gold, then videos.
    FaceButton buy = PopupWidgets::MakeFaceButton(body, "BtnBuy", {0.5f, 0.5f}, {0, -270},
                                                  {560, kButtonHeight}, UiKit::kOrange, nullptr, "");
    buy.button->onClick.AddListener(p, [p] { p->BtnUnlock(); });
    // Outlines that read on the orange face and on the grey one alike.
    Text* buyCaption = Caption(buy.root->transform(), "Caption", {-130, 3}, {220, 100}, "Buy", 60, 0);
    buyCaption->outlineColor = kNeutralOutline;
    Text* price =
        PopupWidgets::MakeGoldLine(buy.root->transform(), "Price", {0.5f, 0.5f}, {110, 3}, 64, Color(1));
    price->outlineColor = kNeutralOutline;
    p->txt_CostUnlock = price;
    p->img_BtnBuy = buy.face;
    p->obj_BtnBuy = buy.root->gameObject();

    // The caption ends at 10 + 110 = 120, just where the counter box begins (190 - 70), so
    // widening one of them makes the two overlap. The "0/0" is a placeholder until a weapon is
    // shown.
    FaceButton video =
        PopupWidgets::MakeFaceButton(body, "BtnVideoAds", {0.5f, 0.5f}, {0, -450}, {560, kButtonHeight},
                                     UiKit::kGreen, SpriteFactory::MakeIcon(Icon::VideoCamera, 128), "");
    video.button->onClick.AddListener(p, [p] { p->BtnVideoAds_Unlock(); });
    Caption(video.root->transform(), "Caption", {10, 3}, {220, 100}, "Unlock", 56, 0)->outlineColor =
        kNeutralOutline;
    p->txt_AmountVideoAds =
        Caption(video.root->transform(), "AmountVideoAds", {190, 3}, {140, 100}, "0/0", 56, 0);
    p->txt_AmountVideoAds->outlineColor = kNeutralOutline;
    p->img_BtnVideoAds = video.face;
    p->obj_BtnVideoAds = video.root->gameObject();

    // Owned weapons: equip the skin on view, or unlock it with a video.
    RectTransform* origin = UiKit::Node(body, "Buttons", {0.5f, 0.5f}, {0, kButtonsOrigin}, {10, 10});
    // This button and the skin-unlock one below have the same place and size, so only one of them
    // can be usefully active at a time. Both start at kButtonsY, the height for a hidden palette.
    FaceButton select = PopupWidgets::MakeFaceButton(
        origin->transform(), "BtnSelect", {0.5f, 0.5f}, {0, Popup_Weapon::kButtonsY}, {520, kButtonHeight},
        UiKit::kGreen, SpriteFactory::MakeIcon(Icon::Check, 128), "Select");
    select.button->onClick.AddListener(p, [p] { p->BtnSelect(); });
    p->txt_Select = select.caption;
    p->obj_BtnSelect = select.root->gameObject();

    FaceButton skin = PopupWidgets::MakeFaceButton(
        origin->transform(), "BtnUnlockSkin", {0.5f, 0.5f}, {0, Popup_Weapon::kButtonsY},
        {520, kButtonHeight}, UiKit::kGreen, SpriteFactory::MakeIcon(Icon::VideoCamera, 128), "Unlock Skin");
    skin.button->onClick.AddListener(p, [p] { p->BtnVideoAds_Unlock_Skin(); });
    // This button's face is handed out to be swapped for the grey one, so it takes the neutral
    // outline; the select button keeps its default.
    skin.caption->outlineColor = kNeutralOutline;
    p->img_BtnVideoAds2 = skin.face;
    p->obj_BtnUnlockSkin = skin.root->gameObject();
}

// The gold over the veil, where the lobby's counter stands under it, with its flash. Its layer
// keeps the screen's size while the rest of the popup shrinks to fit a narrow screen.
void BuildGold(Transform* root, PopupFit* fit, Popup_Weapon* p) {
    RectTransform* layer = UiKit::Fill(root, "GoldLayer");
    fit->keepFull.push_back(layer->transform());
    GoldCounter gold = UiKit::MakeGoldCounter(layer->transform(), {1, 1}, {-40, -48});
    p->txt_Gold = gold.txt_Gold;
    // The flash is fully transparent and its tween disabled, so nothing shows until the popup
    // enables the tween. It then fades from 0.9 to 0 in half a second and ends invisible again.
    Image* flash = UiKit::Picture(gold.root->transform(), "Flash", {0.5f, 0.5f}, {0, 0}, {380, 116},
                                  SpriteFactory::SoftShadow(48, 14), UiKit::Hex(0xFFF2A0, 0));
    auto* tween = flash->gameObject()->AddComponent<TweenAlpha>();
    tween->from = 0.9f;
    tween->to = 0;
    tween->duration = 0.5f;
    tween->SetEnabled(false);
    p->twn_Alpha_Gold = tween;
}

}  // namespace

GameObject* Popup_Weapon::BuildPrefab() {
    PopupFrame f = UiKit::MakePopupFrame(kClassName, kPanel, "WEAPONS");
    // Made before BuildGold, which has to register its layer in keepFull.
    PopupFit* fit = PopupFit::ForFrame(f, kPanel.x + 80);
    GameObject* root = f.root->gameObject();
    // The component must exist before the builders run: they store their widgets in its fields and
    // bind their buttons to it.
    auto* p = root->AddComponent<Popup_Weapon>();
    p->idPopup = PopupUI::PopupWeapon;
    p->isCloseByEscape = true;
    p->isViewGold = true;  // the gold being spent stays in sight
    for (Tweener* t : f.openTweens) p->twn_Open.push_back(t);
    f.close->onClick.AddListener(p, [p] { p->BtnClose(); });
    BuildGold(f.root->transform(), fit, p);
    Transform* body = f.body->transform();
    BuildHeader(body, p);
    BuildMainCard(body, p);
    BuildSkins(body, p);
    BuildLock(body, p);
    BuildColours(body, p);
    BuildButtons(body, p);
    return root;
}

}  // namespace vantorel
