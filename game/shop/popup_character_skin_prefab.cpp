// Popup_CharacterSkin's prefab and its tile: the fighter stays in view at the top (the camera comes
// close to it), the skin's name and bonus under it, and a cream panel at the bottom with the four
// tabs, the scrolling grid of tiles and the buy / wear buttons.
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/model_view.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/stack_layout_group.h"
#include "engine/ui/text.h"
#include "game/screens/form_game_play_parts.h"
#include "game/screens/popup_fit.h"
#include "game/screens/popup_widgets.h"
#include "game/screens/ui_kit.h"
#include "game/services/ad_screen.h"
#include "game/shop/item_skin.h"
#include "game/shop/popup_character_skin.h"
#include "game/shop/wardrobe_icons.h"

namespace vantorel {

namespace {

// The panel stands on the banner strip's top edge, so that no control of it lies under the banner.
const Vector2 kPanel(1060, 960);
// BuildInfo also counts its heights from this edge, so moving the panel carries the name, the
// bonus and the loan badge along with it.
constexpr float kPanelBottom = AdScreen::kBannerSafeBottom;
constexpr float kGoldCounterRoom = 470;  // the lobby's gold counter stays on view at the top right
constexpr float kTabHeight = 150;
// Used both as the grid's spacing and in the width sum of BuildList; the two must agree, or the
// third column no longer fits the viewport.
constexpr float kTileGap = 26;
constexpr float kButtonHeight = 150;
// A light button face for the equip button, whose caption carries the colour.
constexpr ButtonStyle kCreamButton{0xFFFFFF, 0xFFEFD6, 0xD9A868, 0xD9A868};
// The grey face that replaces the cream one when the button takes a worn skin off.
constexpr ButtonStyle kPaleButton{0xF4F5F7, 0xD9DCE1, 0x9AA0A8, 0x9AA0A8};
// The position in this list is the tab's index everywhere: it goes to PickTab and
// WardrobeIcons::Tab, and it picks the container in BuildList. Reordering the names alone would
// put a caption over another tab's tiles.
const char* const kTabNames[Popup_CharacterSkin::kTabCount] = {"HATS", "SHIELDS", "PANTS", "SETS"};

// Returns the text it was given, so a label can be created, outlined and stored or adjusted
// further in one expression.
Text* Outlined(Text* t, uint32_t outline, float width = 4) {
    t->useOutline = true;
    t->outlineColor = UiKit::Hex(outline);
    t->outlineWidth = width;
    return t;
}

// Builds the four tab buttons and fills the popup's per-tab lists. Each pass appends one entry to
// every list, so index i means the same tab in the backgrounds, the icons and both sets of icon
// sprites. Tab 0 is drawn as the open one, which has to match the container BuildList leaves
// active.
void BuildTabs(Popup_CharacterSkin& p, Transform* body) {
    p.sprite_BGTabOn = PopupWidgets::FaceSprite(UiKit::kOrange, static_cast<int>(kTabHeight));
    p.sprite_BGTabOff = PopupWidgets::FaceSprite(kCreamButton, static_cast<int>(kTabHeight));
    const float width = 236, step = 248;
    for (int i = 0; i < Popup_CharacterSkin::kTabCount; ++i) {
        // Subtracting 1.5 centres four tabs on the panel: the middles fall at -372, -124, 124 and
        // 372. With a width of 236 and a step of 248, 12 units stay free between neighbours, and
        // the row spans 980 of the panel's 1060.
        const float x = (static_cast<float>(i) - 1.5f) * step;
        RectTransform* tab = UiKit::Node(body, kTabNames[i], {0.5f, 1}, {x, -24}, {width, kTabHeight});
        Image* bg = UiKit::Picture(tab->transform(), "Bg", {0.5f, 0.5f}, {0, 0}, {width, kTabHeight},
                                   i == 0 ? p.sprite_BGTabOn : p.sprite_BGTabOff);
        bg->raycastTarget = true;
        auto* button = tab->gameObject()->AddComponent<Button>();
        button->targetGraphic = bg;
        Popup_CharacterSkin* self = &p;
        // The index is captured by value, because the loop variable is gone by the time the tab is
        // pressed.
        button->onClick.AddListener(self, [self, i] { self->PickTab(i); });
        // Both looks are stored before the icon is made, since the icon takes its first sprite
        // from the back of these lists.
        p.sprite_IconTabOn.push_back(WardrobeIcons::Tab(i, true));
        p.sprite_IconTabOff.push_back(WardrobeIcons::Tab(i, false));
        Image* icon = UiKit::Picture(tab->transform(), "Icon", {0.5f, 0.5f}, {0, 18}, {86, 86},
                                     i == 0 ? p.sprite_IconTabOn.back() : p.sprite_IconTabOff.back());
        Text* name = UiKit::Label(tab->transform(), "Name", {0.5f, 0}, {0, 14}, {width - 16, 40},
                                  kTabNames[i], 30, UiKit::Hex(UiKit::kInk), TextAnchor::MiddleCenter, true);
        name->wrap = false;
        p.label_tabs.push_back(bg);
        p.label_tabs_Icon.push_back(icon);
    }
}

// The scrolling grid: one container of tiles per tab under a clipped viewport.
void BuildList(Popup_CharacterSkin& p, Transform* body, float top, float height) {
    // Three tiles, the two gaps between them and 12 units of padding on either side, the same 12
    // the grid sets below. A change to the column count or the padding has to be made in both
    // places.
    const float width = 3 * Item_Skin::kSize + 2 * kTileGap + 24;
    // The well is 16 units larger than the viewport each way, and the viewport starts 8 lower,
    // which leaves an even 8-unit rim around the clipped area.
    UiKit::Picture(body, "Well", {0.5f, 1}, {0, top}, {width + 16, height + 16},
                   SpriteFactory::RoundedBox(40), UiKit::Hex(0xF1DDBC));
    Image* viewport = UiKit::Picture(body, "Viewport", {0.5f, 1}, {0, top - 8}, {width, height},
                                     SpriteFactory::Solid(), Color(1, 1, 1, 0));
    // The viewport's picture is fully transparent but still takes touches, so a drag that begins
    // between two tiles has something to land on.
    viewport->raycastTarget = true;
    viewport->gameObject()->AddComponent<RectMask>();
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    p.scroll_rect = scroll;
    // Listed in the order of kTabNames: hats, shields, pants, sets. The shields tab fills
    // hair_container and the pants tab short_container, so go by the position here and not by the
    // field's name.
    Ref<Transform>* slots[Popup_CharacterSkin::kTabCount] = {&p.hat_container, &p.hair_container,
                                                             &p.short_container, &p.outfit_container};
    for (int i = 0; i < Popup_CharacterSkin::kTabCount; ++i) {
        GameObject* node = CreateUIObject(kTabNames[i], viewport->transform());
        auto* rt = node->GetComponent<RectTransform>();
        // Stretched across the viewport's top edge with a width difference of 0, so the container
        // is exactly as wide as the viewport. The pivot at the top keeps the first row in place
        // while the height changes.
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetSizeDelta({0, height});
        rt->SetAnchoredPosition({0, 0});
        auto* grid = node->AddComponent<GridLayoutGroup>();
        grid->cellSize = {Item_Skin::kSize, Item_Skin::kSize};
        grid->spacing = {kTileGap, kTileGap};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 3;
        grid->padding.left = grid->padding.right = 12;
        grid->padding.top = grid->padding.bottom = 16;
        grid->childAlignment = TextAnchor::UpperCenter;
        // The height set above is only a start: the fitter makes the container as tall as its
        // rows, which gives the scroll its range.
        node->AddComponent<ContentSizeFitter>()->fitHeight = true;
        // One container shows at a time. All four lie on the same spot, so two active ones would
        // draw their tiles over each other.
        node->SetActive(i == 0);
        *slots[i] = node->transform();
        p.label_container.push_back(node);
    }
    // Has to follow the loop, which is where hat_container gets its value. The scroll moves one
    // container only, so opening another tab means pointing content at that tab's container as
    // well.
    p.scroll_rect->content = p.hat_container->gameObject()->GetComponent<RectTransform>();
}

// Builds two panels on the same spot at the foot: one to buy a skin, one to wear or remove an
// owned one. The buy panel starts active and the owned panel hidden; showing both would stack
// their buttons.
void BuildButtons(Popup_CharacterSkin& p, Transform* body) {
    Popup_CharacterSkin* self = &p;
    // The buy panel: gold, and the videos when the skin is offered for them.
    RectTransform* buy = UiKit::Node(body, "LabelBuy", {0.5f, 0}, {0, 30}, {960, kButtonHeight + 10});
    // The row places the buttons, so the zero offsets given to them below do not matter. Both
    // together take 440 + 40 + 440 = 920 of the 960 units.
    auto* row = buy->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 40;
    row->childAlignment = TextAnchor::MiddleCenter;
    p.obj_label_buy = buy->gameObject();
    FaceButton gold = PopupWidgets::MakeFaceButton(buy->transform(), "BtnBuy", {0.5f, 0.5f}, {0, 0},
                                                   {440, kButtonHeight}, UiKit::kOrange, nullptr, "");
    gold.button->onClick.AddListener(self, [self] { self->Unlock_Gold(); });
    Text* price =
        PopupWidgets::MakeGoldLine(gold.root->transform(), "Price", {0.5f, 0.5f}, {0, 3}, 76, Color(1));
    // Takes the outline of the button's own orange style, so the figures match the face they stand
    // on.
    price->outlineColor = UiKit::Hex(UiKit::kOrange.outline);
    p.txt_price = price;
    p.btn_buy = gold.root->gameObject();
    FaceButton video =
        PopupWidgets::MakeFaceButton(buy->transform(), "BtnAds", {0.5f, 0.5f}, {0, 0}, {440, kButtonHeight},
                                     UiKit::kGreen, SpriteFactory::MakeIcon(Icon::VideoCamera, 128), "");
    video.button->onClick.AddListener(self, [self] { self->Unlock_Ads(); });
    // Moved 50 units to the right of the middle to leave room for the camera icon. The "0/1" is
    // only a starting text, kept in txt_ads to be rewritten.
    p.txt_ads = Outlined(UiKit::Label(video.root->transform(), "Count", {0.5f, 0.5f}, {50, 3}, {260, 100},
                                      "0/1", 66, Color(1), TextAnchor::MiddleCenter, true),
                         UiKit::kGreen.outline, 3);
    p.btn_ads = video.root->gameObject();

    // The owned panel: wear it or take it off.
    RectTransform* owned = UiKit::Node(body, "LabelSelect", {0.5f, 0}, {0, 30}, {600, kButtonHeight + 10});
    p.obj_label_select = owned->gameObject();
    // The two faces are made once here and kept on the popup, so changing between wearing and
    // removing is a swap of the sprite on bt_equip and not a rebuilt button.
    p.equip = PopupWidgets::FaceSprite(kCreamButton, static_cast<int>(kButtonHeight + 8));
    p.unequip = PopupWidgets::FaceSprite(kPaleButton, static_cast<int>(kButtonHeight + 8));
    FaceButton wear = PopupWidgets::MakeFaceButton(owned->transform(), "BtnEquip", {0.5f, 0.5f}, {0, 0},
                                                   {600, kButtonHeight}, kCreamButton, nullptr, "");
    wear.button->onClick.AddListener(self, [self] { self->Equip(); });
    p.bt_equip = wear.face;
    p.txt_select = UiKit::Label(wear.root->transform(), "Caption", {0.5f, 0.5f}, {0, 3}, {540, 110}, "Select",
                                70, p.equip_color, TextAnchor::MiddleCenter, true);
    owned->gameObject()->SetActive(false);
}

// Over the arena, under the fighter: the name, the bonus and the loan's badge.
void BuildInfo(Popup_CharacterSkin& p, Transform* root) {
    // Stacks three items upward from 20 units above the panel: the bonus pill at +20 with height
    // 90, the name at +120 with height 100, the badge at +232. That leaves gaps of 10 and 12, so a
    // taller item needs the ones above it raised.
    const float base = kPanelBottom + kPanel.y + 20;
    Text* name = FormGamePlayParts::WorldLabel(root, "Name", {0.5f, 0}, {0, base + 120}, {900, 100}, "", 72);
    name->wrap = false;
    // With wrapping off, a long name shrinks from 72 down to 40 to stay on one line instead of
    // growing into the badge above.
    name->bestFit = true;
    name->bestFitMinSize = 40;
    name->bestFitMaxSize = 72;
    p.txt_name = name;
    RectTransform* pill =
        FormGamePlayParts::DarkPill(root, "Bonus", {0.5f, 0}, {0, base + 20}, {560, 90}, 0.5f);
    UiKit::Picture(pill->transform(), "Star", {0, 0.5f}, {20, 2}, {64, 64},
                   SpriteFactory::MakeIcon(Icon::Star, 128));
    // The box is 440 wide and 30 right of the middle, so it covers 90 to 530 of the pill's 560
    // units and keeps clear of the star at the left end.
    Text* des = UiKit::Label(pill->transform(), "Des", {0.5f, 0.5f}, {30, 2}, {440, 80}, "", 48,
                             UiKit::Hex(0xFFE46B), TextAnchor::MiddleCenter, true);
    des->wrap = false;
    des->bestFit = true;
    des->bestFitMinSize = 28;
    des->bestFitMaxSize = 48;
    p.txt_des = des;

    // A lent skin: worn for one match, then it goes back.
    RectTransform* badge = UiKit::Node(root, "OneTime", {0.5f, 0}, {0, base + 232}, {420, 84});
    UiKit::Picture(badge->transform(), "Bg", {0.5f, 0.5f}, {0, 0}, {420, 84}, SpriteFactory::RoundedBox(42),
                   UiKit::Hex(0x8150E0));
    UiKit::Picture(badge->transform(), "Icon", {0, 0.5f}, {14, 0}, {62, 62},
                   SpriteFactory::MakeIcon(Icon::VideoCamera, 128));
    Outlined(UiKit::Label(badge->transform(), "Text", {0.5f, 0.5f}, {30, 2}, {330, 70}, "FOR 1 MATCH", 42,
                          Color(1), TextAnchor::MiddleCenter, true),
             0x5A2FA8, 3)
        ->wrap = false;
    badge->gameObject()->SetActive(false);
    p.obj_1Time = badge->gameObject();
}

}  // namespace

// Assembles the popup from the back to the front. The component is added first because the
// builders write its fields and the listeners hold its pointer. The touch catcher comes before the
// controls, so that they lie over it and still receive their own presses.
GameObject* Popup_CharacterSkin::BuildPrefab() {
    RectTransform* root = UiKit::Fill(nullptr, kClassName);
    GameObject* rootObject = root->gameObject();
    auto* p = rootObject->AddComponent<Popup_CharacterSkin>();
    p->idPopup = PopupUI::PopupSkinChar;
    p->isCloseByEscape = true;
    p->isViewGold = true;                           // prices are read against the gold counter
    PopupWidgets::TouchCatcher(root->transform());  // the lobby under the wardrobe takes no touches

    Button* close = UiKit::RoundButton(root->transform(), "BtnClose", {0, 1}, {40, -60}, 124, UiKit::kRed,
                                       SpriteFactory::MakeIcon(Icon::Close, 128));
    close->onClick.AddListener(p, [p] { p->BtnClose(); });
    // Beside the close button, clear of the gold counter on the right.
    Text* title = PopupWidgets::MakeTitle(root->transform(), "Title", {0, 1}, {190, -66}, {460, 120},
                                          "WARDROBE", 76, 0xFFF1A8, 0xFFB02E, 0x7A3A10);
    title->alignment = TextAnchor::MiddleLeft;
    title->wrap = false;
    // Between the close button and the gold counter at any width: on a narrow phone it shrinks.
    RectTransform* titleRect = title->rectTransform();
    // Stretched along the top edge, the title's width is the screen's minus 190 + 470 = 660. On
    // 1080 units it is 420 wide, from 190 to 610.
    titleRect->SetAnchors({0, 1}, {1, 1});
    titleRect->SetSizeDelta({-(190 + kGoldCounterRoom), 120});
    titleRect->SetAnchoredPosition({190, -66});

    BuildInfo(*p, root->transform());
    RectTransform* panel = UiKit::Panel(root->transform(), "Panel", {0.5f, 0}, {0, kPanelBottom}, kPanel);
    // The tabs, the list and the buttons all hang under the child that UiKit::Panel names "Body";
    // the lookup is by that name, and the builders use the result directly.
    Transform* body = panel->transform()->Find("Body");
    BuildTabs(*p, body);
    // The tabs' offset of 24, their height of 150 and a gap of 22 put the list at -196.
    const float listTop = -24 - kTabHeight - 22;
    // Comes to 960 - 36 - 196 - 150 - 70 = 508. The last two terms keep 220 units for the button
    // panels, which reach 30 + 160 = 190. A larger tab or button height shortens the list by
    // itself.
    const float listHeight = kPanel.y - 36 + listTop - kButtonHeight - 70;
    BuildList(*p, body, listTop, listHeight);
    BuildButtons(*p, body);
    // A phone narrower than 9:16 leaves fewer than 1080 units across: the panel shrinks about its
    // foot (it stays on the banner's edge) instead of running off both sides.
    auto* fit = rootObject->AddComponent<PopupFit>();
    // Gives 1080: the panel and 10 units on each side. Only the panel is listed for shrinking; the
    // title adapts through its anchors.
    fit->designWidth = kPanel.x + 20;
    fit->shrink.push_back(panel->transform());
    return rootObject;
}

// Builds one tile with all its states stacked as children, later ones over earlier ones. A fresh
// tile shows the 3D preview and the locked layer; the flat icon, the worn plate, the frame and the
// placeholder start hidden and are reached through the tile's fields.
GameObject* Item_Skin::BuildPrefab() {
    RectTransform* root = UiKit::Node(nullptr, "Item_Skin", {0.5f, 0.5f}, {0, 0}, {kSize, kSize});
    GameObject* rootObject = root->gameObject();
    auto* tile = rootObject->AddComponent<Item_Skin>();
    tile->rect_obj = root;
    Transform* t = root->transform();
    Image* card = rootObject->AddComponent<Image>();
    card->sprite = SpriteFactory::RoundedBox(36);
    card->type = Image::Type::Sliced;
    card->useGradient = true;
    card->gradientTop = UiKit::Hex(0xFFFFFF);
    card->gradientBottom = UiKit::Hex(0xF6E6CC);
    card->raycastTarget = true;
    // The button sits on the root together with the card, so the whole tile is the touch target
    // and not just a part of it.
    auto* button = rootObject->AddComponent<Button>();
    button->targetGraphic = card;
    button->onClick.AddListener(tile, [tile] { tile->Selected(); });
    tile->btn_obj = button;

    // The preview: a small stage of its own in front of a soft light spot.
    UiKit::Picture(t, "Glow", {0.5f, 0.5f}, {0, 14}, {250, 250}, PopupWidgets::Glow(),
                   UiKit::Hex(0xFFE3A8, 0.8f));
    RectTransform* view = UiKit::Node(t, "Preview", {0.5f, 0.5f}, {0, 28}, {kSize - 40, kSize - 40});
    auto* model = view->gameObject()->AddComponent<ModelView>();
    model->distance = 5.5f;
    model->fieldOfView = 30.0f;
    tile->preview_3D = model;
    // The stage is kept apart from the view, as the place where the previewed model is to be put.
    tile->trans_3D = model->stage();
    Image* icon = UiKit::Picture(t, "IconSkin", {0.5f, 0.5f}, {0, 14}, {kSize - 70, kSize - 70}, nullptr);
    icon->preserveAspect = true;
    // It has no sprite yet, so one has to be assigned before the icon is switched on.
    icon->gameObject()->SetActive(false);
    tile->img_IconSkin = icon;

    // Locked: a padlock in the corner and the price along the foot.
    RectTransform* locked = UiKit::Node(t, "Locked", {0.5f, 0.5f}, {0, 0}, {kSize, kSize});
    UiKit::Picture(locked->transform(), "Shade", {0.5f, 0}, {0, 8}, {kSize - 16, 70},
                   SpriteFactory::RoundedBox(30), UiKit::Hex(0x5A3A1E, 0.78f));
    // The shade begins at 8 and is 70 high, so 43 = 8 + 35 is its middle line.
    Text* price = PopupWidgets::MakeGoldLine(locked->transform(), "Price", {0.5f, 0}, {0, 43}, 50,
                                             UiKit::Hex(0xFFE46B));
    tile->txt_price = price;
    UiKit::Picture(locked->transform(), "Lock", {1, 1}, {-12, -12}, {62, 62},
                   SpriteFactory::MakeIcon(Icon::Lock, 128));
    tile->locked = locked->gameObject();

    // Owned and worn: a green plate along the foot.
    RectTransform* unlocked = UiKit::Node(t, "Unlocked", {0.5f, 0}, {0, 8}, {kSize - 16, 70});
    UiKit::Picture(unlocked->transform(), "Plate", {0.5f, 0.5f}, {0, 0}, {kSize - 16, 70},
                   SpriteFactory::RoundedBox(30), UiKit::Hex(0x2FA84F));
    tile->txt_unlocked =
        Outlined(UiKit::Label(unlocked->transform(), "Text", {0.5f, 0.5f}, {0, 2}, {kSize - 40, 60},
                              "EQUIPPED", 38, Color(1), TextAnchor::MiddleCenter, true),
                 0x1E7A36, 3);
    unlocked->gameObject()->SetActive(false);
    tile->unlocked = unlocked->gameObject();

    // Viewed: an orange frame around the card.
    Image* frame = UiKit::Picture(t, "Selected", {0.5f, 0.5f}, {0, 0}, {kSize + 12, kSize + 12},
                                  SpriteFactory::RoundedFrame(42, 10), UiKit::Hex(0xFF7A1F));
    frame->gameObject()->SetActive(false);
    tile->selected = frame->gameObject();

    // The placeholder of an empty tab.
    Text* soon = UiKit::Label(t, "Comming", {0.5f, 0.5f}, {0, 0}, {900, 200}, "More skins are on the way", 60,
                              UiKit::Hex(UiKit::kInkSoft), TextAnchor::MiddleCenter, true);
    soon->gameObject()->SetActive(false);
    tile->comming = soon->gameObject();
    tile->txt_comming = soon;
    return rootObject;
}

}  // namespace vantorel
