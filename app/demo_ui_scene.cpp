// "DemoUI": a reward popup over a lobby-style backdrop, built from the engine's UI pieces
// (generated sprites, the UI font) with the screens' basic building blocks. It shows the
// widgets every form and popup of the game uses.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/tween_scale.h"
#include "game/screens/ui_kit.h"

namespace vantorel {
namespace {

// A rounded, glossy button with a darker lip underneath.
Button* GlossyButton(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
                     uint32_t top, uint32_t bottom, uint32_t lip) {
    // The root carries the Button and its children stack in the order they are added: lip, face,
    // sheen. An icon or caption that the caller adds afterwards therefore lands on top.
    RectTransform* root = UiKit::Node(parent, name, anchor, pos, size);
    // As large as the face but 8 units lower, so a strip 8 units high shows beneath it.
    UiKit::Picture(root->transform(), "Lip", {0.5f, 0.5f}, {0, -8}, size, SpriteFactory::RoundedBox(40),
                   UiKit::Hex(lip));
    Image* body =
        UiKit::Picture(root->transform(), "Face", {0.5f, 0.5f}, {0, 0}, size, SpriteFactory::RoundedBox(40));
    body->useGradient = true;
    body->gradientTop = UiKit::Hex(top);
    body->gradientBottom = UiKit::Hex(bottom);
    // The face is the part that catches presses for the Button on its parent, and it is also that
    // button's target graphic.
    body->raycastTarget = true;
    // Narrower than the face by 40 units and 38 % as high: on the 640 by 150 claim button that
    // makes 600 by 57.
    UiKit::Picture(root->transform(), "Sheen", {0.5f, 1}, {0, -10}, {size.x - 40, size.y * 0.38f},
                   SpriteFactory::RoundedBox(28), Color(1, 1, 1, 0.22f));
    auto* b = root->gameObject()->AddComponent<Button>();
    b->targetGraphic = body;
    return b;
}

// Builds one item tile from back to front, so the order of the calls is the order of the layers.
// The flags add layers rather than replace the tile: selected puts a frame and a badge over the
// card, and locked puts a veil over whatever is there.
void Tile(Transform* content, int index, Icon icon, const std::string& name, const std::string& price,
          bool owned, bool selected, bool locked) {
    // Build repeats the width and the gap as plain numbers when it sizes the scroll content;
    // change both places together.
    const float w = 230, h = 290, gap = 22;
    RectTransform* tile =
        UiKit::Node(content, "Tile", {0, 0.5f}, {gap + index * (w + gap) + w * 0.5f, 0}, {w, h});
    // The x offset counts to the middle of the tile, so the pivot has to be the centre, and the
    // position is written again after the pivot is set. Tile 0 is centred at 22 + 115 = 137, tile
    // 2 at 22 + 2 * 252 + 115 = 641.
    tile->SetPivot({0.5f, 0.5f});
    tile->SetAnchoredPosition({gap + index * (w + gap) + w * 0.5f, 0});
    UiKit::Picture(tile->transform(), "Shadow", {0.5f, 0.5f}, {0, -6}, {w, h}, SpriteFactory::RoundedBox(30),
                   UiKit::Hex(0xD9C7A8));
    Image* card = UiKit::Picture(tile->transform(), "Card", {0.5f, 0.5f}, {0, 0}, {w, h},
                                 SpriteFactory::RoundedBox(30));
    card->useGradient = true;
    card->gradientTop = UiKit::Hex(selected ? 0xE9FFD9 : 0xFFFFFF);
    card->gradientBottom = UiKit::Hex(selected ? 0xC9F2B0 : 0xF3EADB);
    // The card catches the pointer and holds the Button, so the tile can be pressed over its full
    // 230 by 290 area.
    card->raycastTarget = true;
    card->gameObject()->AddComponent<Button>();
    UiKit::Picture(tile->transform(), "Glow", {0.5f, 0.5f}, {0, 38}, {170, 170}, SpriteFactory::Circle(128),
                   UiKit::Hex(selected ? 0xA8E58A : 0xFFE7B8, 0.7f));
    UiKit::Picture(tile->transform(), "Icon", {0.5f, 0.5f}, {0, 40}, {140, 140},
                   SpriteFactory::MakeIcon(icon, 160));
    UiKit::Label(tile->transform(), "Name", {0.5f, 0}, {0, 78}, {w - 16, 40}, name, 30, UiKit::Hex(0x5A3A1E),
                 TextAnchor::MiddleCenter, true);
    // An owned tile shows its state and does not use the price, which is why owned items can carry
    // an empty one. The selected flag changes this caption only for owned tiles.
    if (owned) {
        UiKit::Label(tile->transform(), "Owned", {0.5f, 0}, {0, 32}, {w - 16, 36},
                     selected ? "EQUIPPED" : "OWNED", 26, UiKit::Hex(selected ? 0x2FA84F : 0x8C7A66),
                     TextAnchor::MiddleCenter, true);
    } else {
        UiKit::Picture(tile->transform(), "Coin", {0.5f, 0}, {-60, 32}, {42, 42},
                       SpriteFactory::MakeIcon(Icon::Coin, 64));
        UiKit::Label(tile->transform(), "Price", {0.5f, 0}, {24, 32}, {110, 40}, price, 30,
                     UiKit::Hex(0xC07A0C), TextAnchor::MiddleLeft, true);
    }
    if (selected) {
        UiKit::Picture(tile->transform(), "Frame", {0.5f, 0.5f}, {0, 0}, {w, h},
                       SpriteFactory::RoundedFrame(30, 7), UiKit::Hex(0x4CC94C));
        UiKit::Picture(tile->transform(), "Badge", {1, 1}, {8, 8}, {64, 64}, SpriteFactory::Circle(96),
                       UiKit::Hex(0x3DBE4A));
        UiKit::Picture(tile->transform(), "Check", {1, 1}, {0, 0}, {48, 48},
                       SpriteFactory::MakeIcon(Icon::Check, 64));
    }
    if (locked) {
        // Comes after the icon, texts and frame so that it dims them; the padlock is added after
        // the veil and stays bright.
        UiKit::Picture(tile->transform(), "Veil", {0.5f, 0.5f}, {0, 0}, {w, h}, SpriteFactory::RoundedBox(30),
                       Color(0.15f, 0.1f, 0.05f, 0.35f));
        UiKit::Picture(tile->transform(), "Lock", {0.5f, 0.5f}, {0, 40}, {90, 90},
                       SpriteFactory::MakeIcon(Icon::Lock, 128));
    }
}

// Builds a switch from two overlaid looks. The on look has its own green track that covers the
// grey one on the root; the off look is just a knob, so the grey track shows behind it.
Toggle* Switch(Transform* parent, const char* name, Vector2 pos, bool on) {
    RectTransform* root = UiKit::Node(parent, name, {1, 0.5f}, pos, {150, 76});
    auto* track = root->gameObject()->AddComponent<Image>();
    // A radius of 38 is half the height of 76, which makes the ends fully round.
    track->sprite = SpriteFactory::RoundedBox(38);
    track->type = Image::Type::Sliced;
    track->color = UiKit::Hex(0xCFC3B0);
    RectTransform* onMark = UiKit::Node(root->transform(), "On", {0.5f, 0.5f}, {0, 0}, {150, 76});
    UiKit::Picture(onMark->transform(), "Track", {0.5f, 0.5f}, {0, 0}, {150, 76},
                   SpriteFactory::RoundedBox(38), UiKit::Hex(0x4CC94C));
    // A knob of 64 in a track of 76 leaves 6 units above and below; the offset of 6 keeps the same
    // margin at the end.
    UiKit::Picture(onMark->transform(), "Knob", {1, 0.5f}, {-6, 0}, {64, 64}, SpriteFactory::Circle(96));
    RectTransform* offMark = UiKit::Node(root->transform(), "Off", {0.5f, 0.5f}, {0, 0}, {150, 76});
    UiKit::Picture(offMark->transform(), "Knob", {0, 0.5f}, {6, 0}, {64, 64}, SpriteFactory::Circle(96));
    auto* t = root->gameObject()->AddComponent<Toggle>();
    t->onMark = onMark->gameObject();
    t->offMark = offMark->gameObject();
    // Must follow the two mark assignments, so that the starting state has marks to act on.
    // Setting it this way raises no change callback.
    t->SetIsOnWithoutNotify(on);
    return t;
}

// Builds the whole screen under one canvas. Later siblings are drawn over earlier ones, so the
// backdrop, the top bar and the popup have to be created in this order.
void Build(Scene&) {
    GameObject* canvasObject = CreateUIObject("DemoUI");
    canvasObject->AddComponent<Canvas>();
    Transform* root = canvasObject->transform();

    // Backdrop: a lobby-blue sky with soft light spots.
    Image* sky = UiKit::Picture(root, "Backdrop", {0.5f, 0.5f}, {0, 0}, {10, 10}, SpriteFactory::Solid());
    // Stretches the backdrop over the canvas; the size of 10 by 10 given above is only a
    // placeholder. The popup and its blocker do the same.
    sky->rectTransform()->FillParent();
    sky->useGradient = true;
    sky->gradientTop = UiKit::Hex(0x5AB3F5);
    sky->gradientBottom = UiKit::Hex(0x2A4FB0);
    UiKit::Picture(root, "Spot", {0, 1}, {-120, 80}, {700, 700}, SpriteFactory::Circle(256),
                   Color(1, 1, 1, 0.08f));
    UiKit::Picture(root, "Spot", {1, 0}, {150, -100}, {800, 800}, SpriteFactory::Circle(256),
                   Color(1, 1, 1, 0.06f));

    // Top bar: gold counter and settings.
    RectTransform* gold = UiKit::Node(root, "Gold", {0, 1}, {40, -50}, {360, 96});
    UiKit::Picture(gold->transform(), "Pill", {0.5f, 0.5f}, {0, 0}, {360, 96}, SpriteFactory::RoundedBox(48),
                   Color(0, 0, 0, 0.35f));
    UiKit::Picture(gold->transform(), "Coin", {0, 0.5f}, {-8, 0}, {110, 110},
                   SpriteFactory::MakeIcon(Icon::Coin, 128));
    Text* goldText = UiKit::Label(gold->transform(), "Amount", {0, 0.5f}, {110, 0}, {230, 80}, "12,450", 48,
                                  Color(1), TextAnchor::MiddleLeft, true);
    goldText->useShadow = true;
    Button* settings =
        GlossyButton(root, "Settings", {1, 1}, {-40, -50}, {112, 112}, 0x8FA3BF, 0x5E708C, 0x3E4D66);
    // Added once GlossyButton has finished, so the gear lies over the sheen.
    UiKit::Picture(settings->transform(), "Gear", {0.5f, 0.5f}, {0, 0}, {80, 80},
                   SpriteFactory::MakeIcon(Icon::Gear, 128));

    // The popup layer: a dim full-screen blocker and the panel.
    RectTransform* popup = UiKit::Node(root, "Popup_Reward", {0.5f, 0.5f}, {0, 0}, {10, 10});
    popup->FillParent();
    popup->gameObject()->AddComponent<CanvasGroup>();
    Image* dim = UiKit::Picture(popup->transform(), "BlockInput", {0.5f, 0.5f}, {0, 0}, {10, 10},
                                SpriteFactory::Solid(), Color(0.02f, 0.04f, 0.12f, 0.6f));
    dim->rectTransform()->FillParent();
    // Being full-screen and above the top bar, the blocker catches presses meant for the settings
    // button behind it.
    dim->raycastTarget = true;

    // The panel, its shadow, rim and body are all derived from this size, so resizing starts here.
    // Their children use fixed offsets and do not follow.
    const Vector2 panelSize(940, 1320);
    RectTransform* panel = UiKit::Node(popup->transform(), "Panel", {0.5f, 0.5f}, {0, -30}, panelSize);
    UiKit::Picture(panel->transform(), "Shadow", {0.5f, 0.5f}, {0, -24}, panelSize + Vector2(60),
                   SpriteFactory::SoftShadow(60, 16), Color(0, 0, 0, 0.55f));
    Image* rim = UiKit::Picture(panel->transform(), "Rim", {0.5f, 0.5f}, {0, 0}, panelSize,
                                SpriteFactory::RoundedBox(64), UiKit::Hex(0xE3B577));
    // Presses on the panel's surface stop at the rim instead of falling through to the blocker.
    rim->raycastTarget = true;
    // The body is 912 by 1284, which leaves 14 units of rim on the left and right. Vertically 36
    // units remain, and the shift of 4 upwards splits them into 14 at the top and 22 at the
    // bottom, like a thicker lower lip.
    Image* body = UiKit::Picture(panel->transform(), "Body", {0.5f, 0.5f}, {0, 4},
                                 panelSize - Vector2(28, 36), SpriteFactory::RoundedBox(52));
    body->useGradient = true;
    body->gradientTop = UiKit::Hex(0xFFF9EE);
    body->gradientBottom = UiKit::Hex(0xFBEBD2);

    // Title ribbon over the top edge.
    RectTransform* ribbon = UiKit::Node(panel->transform(), "Ribbon", {0.5f, 1}, {0, 60}, {680, 150});
    UiKit::Picture(ribbon->transform(), "Lip", {0.5f, 0.5f}, {0, -10}, {680, 150},
                   SpriteFactory::RoundedBox(56), UiKit::Hex(0xC2561A));
    Image* band = UiKit::Picture(ribbon->transform(), "Band", {0.5f, 0.5f}, {0, 0}, {680, 150},
                                 SpriteFactory::RoundedBox(56));
    band->useGradient = true;
    band->gradientTop = UiKit::Hex(0xFFC24A);
    band->gradientBottom = UiKit::Hex(0xFF7A1F);
    UiKit::Picture(ribbon->transform(), "Sheen", {0.5f, 1}, {0, -12}, {620, 56},
                   SpriteFactory::RoundedBox(28), Color(1, 1, 1, 0.25f));
    Text* title = UiKit::Label(ribbon->transform(), "Title", {0.5f, 0.5f}, {0, 4}, {600, 120}, "PHẦN THƯỞNG",
                               68, Color(1), TextAnchor::MiddleCenter, true);
    // The dark outline separates the white letters from the light orange band.
    title->useOutline = true;
    title->outlineColor = UiKit::Hex(0xA8400F);
    title->outlineWidth = 4;
    title->useShadow = true;
    title->shadowColor = UiKit::Hex(0x7A2A05, 0.8f);
    title->shadowOffset = {0, -6};
    // The two stars use opposite anchors and mirrored x offsets, so they stay symmetrical if the
    // ribbon's width changes.
    UiKit::Picture(ribbon->transform(), "StarL", {0, 0.5f}, {-66, 14}, {104, 104},
                   SpriteFactory::MakeIcon(Icon::Star, 128));
    UiKit::Picture(ribbon->transform(), "StarR", {1, 0.5f}, {66, 14}, {104, 104},
                   SpriteFactory::MakeIcon(Icon::Star, 128));

    // Close button on the corner.
    Button* close = GlossyButton(panel->transform(), "BtnClose", {1, 1}, {24, 24}, {104, 104}, 0xFF6B6B,
                                 0xE03A4A, 0xA8202E);
    UiKit::Picture(close->transform(), "X", {0.5f, 0.5f}, {0, 2}, {70, 70},
                   SpriteFactory::MakeIcon(Icon::Close, 96));

    // Headline and details.
    UiKit::Picture(panel->transform(), "Glow", {0.5f, 1}, {0, -40}, {320, 320},
                   SpriteFactory::SoftShadow(40, 30), UiKit::Hex(0xFFD54A, 0.55f));
    UiKit::Picture(panel->transform(), "Trophy", {0.5f, 1}, {0, -105}, {180, 180},
                   SpriteFactory::MakeIcon(Icon::Trophy, 192));
    Text* headline = UiKit::Label(panel->transform(), "Headline", {0.5f, 1}, {0, -292}, {880, 64},
                                  "Tiếng Việt: Chúc mừng bạn đã thắng!", 44, UiKit::Hex(0x5A3A1E),
                                  TextAnchor::MiddleCenter, true);
    // The headline stays on one line and shrinks from 44 to no less than 30 to fit its 880 units,
    // so a longer text does not wrap down into the details.
    headline->bestFit = true;
    headline->wrap = false;
    headline->bestFitMinSize = 30;
    headline->bestFitMaxSize = 44;
    Text* details = UiKit::Label(panel->transform(), "Details", {0.5f, 1}, {0, -368}, {760, 100},
                                 "• Nhận gấp ba số vàng khi xem video\n• Mở khóa Zone 2  •  Best #1", 36,
                                 UiKit::Hex(0x8A6A4A), TextAnchor::UpperLeft);
    details->lineSpacing = 1.15f;

    // A horizontal scroll list of item tiles.
    RectTransform* listFrame = UiKit::Node(panel->transform(), "List", {0.5f, 1}, {0, -482}, {860, 336});
    UiKit::Picture(listFrame->transform(), "Well", {0.5f, 0.5f}, {0, 0}, {860, 336},
                   SpriteFactory::RoundedBox(36), UiKit::Hex(0xEAD7B7));
    // 16 units smaller than the well in both directions, which leaves a border of 8 all round
    // where no tile is drawn.
    Image* viewport = UiKit::Picture(listFrame->transform(), "Viewport", {0.5f, 0.5f}, {0, 0}, {844, 320},
                                     SpriteFactory::Solid(), Color(1, 1, 1, 0));
    // The image has zero alpha and is there to catch the pointer, so a drag that starts in a gap
    // between tiles still scrolls the list. The mask on the same object cuts off tiles that run
    // past its edges.
    viewport->raycastTarget = true;
    viewport->gameObject()->AddComponent<RectMask>();
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->snapToItems = false;
    RectTransform* content = CreateUIObject("Content", viewport->transform())->GetComponent<RectTransform>();
    content->SetPivot({0, 0.5f});
    // Pinned to the viewport's left edge and stretched over its height. The size delta set below
    // therefore means a true width in x, while 0 in y means as high as the viewport.
    content->SetAnchors({0, 0}, {0, 1});
    struct Item {
        Icon icon;
        const char* name;
        const char* price;
        bool owned, selected, locked;
    };
    // Together the items reach each look of Tile: owned and equipped, for sale, for sale but
    // locked, and owned but not equipped.
    const Item items[] = {{Icon::Hat, "Mũ chóp", "", true, true, false},
                          {Icon::Shield, "Khiên", "250", false, false, false},
                          {Icon::Sword, "Kiếm", "500", false, false, false},
                          {Icon::Crown, "Vương miện", "900", false, false, true},
                          {Icon::Heart, "Trái tim", "", true, false, false},
                          {Icon::Star, "Ngôi sao", "1200", false, false, true}};
    // Serves as the tile index in the loop and, once the loop is done, as the number of tiles for
    // the content width.
    int n = 0;
    for (const Item& it : items)
        Tile(content->transform(), n++, it.icon, it.name, it.price, it.owned, it.selected, it.locked);
    // Six tiles give 22 + 6 * 252 = 1534. The last tile ends at 1512, so the right margin matches
    // the left one of 22, and about 690 units lie beyond the viewport of 844 to scroll through.
    content->SetSizeDelta({22 + n * (230 + 22.0f), 0});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;

    // Settings rows with switches.
    const char* rows[] = {"Rung khi trúng đòn", "Âm thanh"};
    // The bound has to match the number of row texts above.
    for (int i = 0; i < 2; ++i) {
        // Rows are 100 units apart and 88 high, which leaves 12 between them.
        RectTransform* row =
            UiKit::Node(panel->transform(), "Row", {0.5f, 1}, {0, -842.0f - i * 100.0f}, {860, 88});
        UiKit::Picture(row->transform(), "Bg", {0.5f, 0.5f}, {0, 0}, {860, 88}, SpriteFactory::RoundedBox(30),
                       UiKit::Hex(0xF3E3C8));
        UiKit::Label(row->transform(), "Label", {0, 0.5f}, {30, 0}, {560, 80}, rows[i], 38,
                     UiKit::Hex(0x5A3A1E), TextAnchor::MiddleLeft);
        // The first switch starts on and the second off, so both looks can be seen at once.
        Switch(row->transform(), "Toggle", {-14, 0}, i == 0);
    }

    // The main button: a video reward.
    Button* claim = GlossyButton(panel->transform(), "BtnX3Reward", {0.5f, 0}, {0, 118}, {640, 150}, 0x7BE36A,
                                 0x2FA84F, 0x1E7A36);
    UiKit::Picture(claim->transform(), "Video", {0, 0.5f}, {50, 0}, {100, 100},
                   SpriteFactory::MakeIcon(Icon::VideoCamera, 128));
    // Moved 50 to the right to make room for the video icon: 440 wide and centred at 370, the
    // caption begins 150 units from the button's left edge.
    Text* claimText = UiKit::Label(claim->transform(), "Caption", {0.5f, 0.5f}, {50, 2}, {440, 110},
                                   "NHẬN x3", 64, Color(1), TextAnchor::MiddleCenter, true);
    claimText->useOutline = true;
    claimText->outlineColor = UiKit::Hex(0x1E7A36);
    claimText->outlineWidth = 3;
    auto* pulse = claim->gameObject()->AddComponent<TweenScale>();
    pulse->from = Vector3(1);
    // Growing by 4 % takes the button from 640 to about 666 units wide; z stays at 1. With
    // ping-pong, 0.6 s out and 0.6 s back make a full pulse of 1.2 s.
    pulse->to = Vector3(1.04f, 1.04f, 1);
    pulse->duration = 0.6f;
    pulse->style = Tweener::Style::PingPong;
    pulse->ease = Ease::EaseInOut;
    pulse->SetEnabled(false);  // the capture shows it at rest
    UiKit::Label(panel->transform(), "NoThanks", {0.5f, 0}, {0, 36}, {400, 56}, "Không, cảm ơn", 36,
                 UiKit::Hex(0xA08468));
}

// The scene registers itself while the program's globals are initialised, so no function has to be
// called for it. The comma expression drops the result of the call and gives the constant its
// value.
const bool registered = (SceneManager::RegisterScene("DemoUI", Build), true);

}  // namespace
}  // namespace vantorel
