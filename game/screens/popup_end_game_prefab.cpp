// Popup_EndGame's prefab: the layouts over the 3D scene. The top of the screen carries the title,
// the bottom the settlement and the ways on; between them each layout keeps a stage clear for the
// player's fighter, where the camera frames it (camFollower::FrameInStage).
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "game/match/game_manager.h"
#include "game/screens/card_procession_day.h"
#include "game/screens/popup_end_game.h"
#include "game/screens/popup_fireworks.h"
#include "game/screens/popup_fit.h"
#include "game/screens/popup_widgets.h"
#include "game/screens/ui_icons.h"
#include "game/screens/ui_kit.h"
#include "game/shop/popup_share_image.h"

namespace vantorel {

namespace {

using P = Popup_EndGame;

constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr float kX3Height = 170;
constexpr float kPromptHeight = 140;
// The top group of every layout, by centre below the top edge (canvas units): the badge, the
// title and its subtitle end above the fighter's stage.
constexpr float kBadgeAt = 110;
constexpr float kBadgeSize = 150;
constexpr float kTitleAt = 290;
constexpr float kSubtitleAt = 400;
constexpr float kStageTop = 450;  // the stage's top edge below the top of the screen
// The bottom group of the Survival and Vazodo Rero layouts, from the bottom edge up (canvas units,
// by centre): the ways on, the tripling video, the layout's panel and the gold line over it. Each
// stands a little clear of the next; the fighter's stage begins over the gold line.
constexpr float kPromptAt = 280;
constexpr float kX3At = 470;
constexpr float kPanelBottom = kX3At + kX3Height * 0.5f + 20;
constexpr float kGoldHeight = 132;
constexpr float kStageGap = 12;  // between the gold line and the stage
// The gold line's centre over a panel of `height`, and the stage's bottom edge over that.
constexpr float GoldOver(float height) {
    return kPanelBottom + height + 16 + kGoldHeight * 0.5f;
}
constexpr float StageOver(float height) {
    return GoldOver(height) + kGoldHeight * 0.5f + kStageGap;
}
constexpr float kPanelHeight = 440;     // the Survival layouts' panel: zones, bars, a note
constexpr float kDayPanelHeight = 320;  // Vazodo Rero's: the row of day cards
constexpr float kTutGoldAt = 560;       // the tutorial's gold line, over its way on alone
constexpr float kLayoutWidth = 1040;    // canvas units the widest title and panel need across

// Node positions by their centre: `fromTop` below the screen's top edge, or `fromBottom` above
// its bottom edge (the kit's nodes are placed by the edge their anchor names).
Vector2 Top(float x, float fromTop, float height) {
    // Turns a centre into the position of the node's upper edge, with y growing upwards. A centre
    // 240 below the top and a height of 260 give -110: the edge is 110 down and the middle 130
    // further.
    return {x, -(fromTop - height * 0.5f)};
}
Vector2 Bottom(float x, float fromBottom, float height) {
    // The same for the lower edge: a centre 300 above the bottom and a height of 140 give 230. The
    // height passed must be the node's own, or its centre shifts.
    return {x, fromBottom - height * 0.5f};
}

GameObject* Root(Transform* parent, const char* name) {
    // Each layout and variant gets such a root, so the layout code can switch it with a single
    // SetActive.
    return UiKit::Fill(parent, name)->gameObject();
}

// The layout's stage for the fighter: a clear band across the screen from `kStageTop` below the
// top edge to `fromBottom` above the bottom edge. Nothing draws there.
void Stage(Transform* layout, float fromBottom) {
    UiKit::Fill(layout, Popup_EndGame::kStageName)->FillParent(0, fromBottom, 0, kStageTop);
}

// The big shining badge at the top: light rays turning behind an icon.
void Badge(Transform* parent, std::shared_ptr<Sprite> icon, uint32_t rays, float fromTop, float size) {
    // Glow, rays and icon share one centre but differ in size, so each passes its own height to
    // Top. For a size of 260 they are 416, 676 and 260 across, and the icon comes last to lie on
    // top.
    Image* glow = UiKit::Picture(parent, "Glow", kTop, Top(0, fromTop, size * 1.6f), Vector2(size * 1.6f),
                                 PopupWidgets::Glow(), UiKit::Hex(rays, 0.55f));
    (void)glow;
    Image* ray = UiKit::Picture(parent, "Rays", kTop, Top(0, fromTop, size * 2.6f), Vector2(size * 2.6f),
                                PopupWidgets::Rays(), UiKit::Hex(rays, 0.8f));
    // The rays turn about their pivot, so it has to sit in the middle or they would swing around
    // their upper edge. Moving the pivot changes what the position refers to, hence the second
    // placement, now by the centre and without the half height.
    ray->rectTransform()->SetPivot({0.5f, 0.5f});
    ray->rectTransform()->SetAnchoredPosition({0, -fromTop});
    PopupWidgets::Spin(ray->gameObject(), 14);
    UiKit::Picture(parent, "Icon", kTop, Top(0, fromTop, size), Vector2(size), std::move(icon));
}

// The gold won: a dark pill with "REWARD", the coin and the amount.
Text* GoldReward(Transform* parent, float fromBottom) {
    RectTransform* pill =
        UiKit::Node(parent, "Reward", kBottom, Bottom(0, fromBottom, kGoldHeight), {620, kGoldHeight});
    Transform* t = pill->transform();
    UiKit::Picture(t, "Back", {0.5f, 0.5f}, {0, 0}, {620, 132}, SpriteFactory::RoundedBox(66),
                   Color(0, 0, 0, 0.45f));
    UiKit::Picture(t, "Rim", {0.5f, 0.5f}, {0, 0}, {620, 132}, SpriteFactory::RoundedFrame(66, 5),
                   UiKit::Hex(0xFFD34D, 0.85f));
    Text* caption = UiKit::Label(t, "Caption", {0, 0.5f}, {40, 0}, {220, 80}, "REWARD", 44,
                                 UiKit::Hex(0xFFE9A8), TextAnchor::MiddleLeft, true);
    caption->wrap = false;
    return PopupWidgets::MakeGoldLine(t, "Gold", {0.5f, 0.5f}, {135, 0}, 92, Color(1));
}

// The tripling button: a video, "x3", and the tripled gold. Its face switches between the live
// and the greyed look; `face` and `amount` receive them.
GameObject* X3Button(Transform* parent, Popup_EndGame* popup, float fromBottom, Ref<Image>& face,
                     Ref<Text>& amount) {
    // The button's own caption stays empty because "x3" and the gold are laid over the face as two
    // separate texts, one left and one right of the middle.
    FaceButton b = PopupWidgets::MakeFaceButton(
        parent, "BtnX3Gold", kBottom, Bottom(0, fromBottom, kX3Height), {740, kX3Height}, UiKit::kGreen,
        SpriteFactory::MakeIcon(Icon::VideoCamera, 128), "");
    Transform* t = b.root->transform();
    Text* x3 = UiKit::Label(t, "X3", {0.5f, 0.5f}, {-90, 4}, {200, 120}, "x3", 88, Color(1),
                            TextAnchor::MiddleCenter, true);
    x3->useOutline = true;
    x3->outlineColor = UiKit::Hex(UiKit::kGreen.outline);
    x3->outlineWidth = 5;
    Text* gold = PopupWidgets::MakeGoldLine(t, "Gold", {0.5f, 0.5f}, {150, 2}, 78, Color(1));
    gold->outlineColor = UiKit::Hex(UiKit::kGreen.outline);
    // Handed out through the parameters, so the caller can bind them straight to the popup's
    // fields of its layout. The amount has no gold in it until a layout writes it.
    face = b.face;
    amount = gold;
    // Every tripling button leads to the same method; the layouts differ only in which button they
    // show.
    b.button->onClick.AddListener(popup, [popup] { popup->BtnX3Reward(); });
    PopupWidgets::Pulse(b.root->gameObject(), 0.04f, 0.8f);
    return b.root->gameObject();
}

// A prompt button that leads on (continue or home), hidden until the layout shows it; centred
// unless `x` and `width` place it beside another.
GameObject* WayOnButton(Transform* parent, Popup_EndGame* popup, float fromBottom, bool home,
                        Ref<Text>* caption, float x = 0, float width = 560) {
    FaceButton b = PopupWidgets::MakeFaceButton(
        parent, home ? "BtnHome" : "BtnContinue", kBottom, Bottom(x, fromBottom, kPromptHeight),
        {width, kPromptHeight}, home ? UiKit::kOrange : UiKit::kBlue,
        home ? UiIcons::Make(GameIcon::Home, 128) : SpriteFactory::MakeIcon(Icon::Play, 128),
        home ? "Home" : "Continue");
    if (home)
        b.button->onClick.AddListener(popup, [popup] { popup->BtnHome(); });
    else
        b.button->onClick.AddListener(popup, [popup] { popup->BtnContinue(); });
    if (caption) *caption = b.caption;
    b.root->gameObject()->SetActive(false);
    return b.root->gameObject();
}

Text* Subtitle(Transform* parent, const char* name, float fromTop, const std::string& text, float size = 54) {
    // One line that shrinks rather than breaks: from the size given down to 60 percent of it, so
    // 54 may fall to 32.4.
    Text* t = UiKit::Label(parent, name, kTop, Top(0, fromTop, 80), {960, 80}, text, size, Color(1),
                           TextAnchor::MiddleCenter, true);
    t->useShadow = true;
    t->shadowColor = Color(0, 0, 0, 0.6f);
    t->shadowOffset = {0, -4};
    t->useOutline = true;
    t->outlineColor = Color(0, 0, 0, 0.35f);
    t->outlineWidth = 3;
    t->wrap = false;
    t->bestFit = true;
    t->bestFitMinSize = size * 0.6f;
    t->bestFitMaxSize = size;
    return t;
}

// A cream panel at the bottom, `height` tall, centred `fromBottom` above the edge; returns its body.
Transform* BottomPanel(Transform* parent, float fromBottom, float height) {
    // The nodes of a panel are hung on its "Body" child, and their positions are measured from
    // there rather than from the screen.
    RectTransform* panel =
        UiKit::Panel(parent, "Panel", kBottom, Bottom(0, fromBottom, height), {960, height});
    return panel->transform()->Find("Body");
}

Text* PanelText(Transform* body, const char* name, Vector2 pos, Vector2 size, float fontSize) {
    // Built empty; the layout writes the notice or the advice. The size may drop to 60 percent,
    // since those messages differ in length.
    Text* t = UiKit::Label(body, name, {0.5f, 0}, pos, size, "", fontSize, UiKit::Hex(UiKit::kInk),
                           TextAnchor::MiddleCenter, true);
    t->bestFit = true;
    t->bestFitMinSize = fontSize * 0.6f;
    t->bestFitMaxSize = fontSize;
    t->lineSpacing = 1.08f;
    return t;
}

void Arrow(Transform* body, Vector2 pos) {
    UiKit::Picture(body, "Arrow", {0.5f, 0}, pos, {110, 110}, SpriteFactory::MakeIcon(Icon::Arrow, 128),
                   UiKit::Hex(0xFF9A2E));
}

// One placing bar: its label, the track and the fill (anchored at the track's left end).
Image* PlacingBar(Transform* body, const char* name, const char* label, float y, uint32_t top,
                  uint32_t bottom) {
    // Row and track are 20 wider than a full bar, which leaves 10 at each end: a fill of 487
    // starts at 10 and ends at 497 of 507.
    RectTransform* row = UiKit::Node(body, name, {0.5f, 0}, {0, y}, {P::kBarWidth + 20, 80});
    Transform* t = row->transform();
    Text* caption = UiKit::Label(t, "Label", {0, 1}, {10, 6}, {300, 36}, label, 30,
                                 UiKit::Hex(UiKit::kInkSoft), TextAnchor::MiddleLeft, true);
    caption->wrap = false;
    UiKit::Picture(t, "Track", {0, 0}, {0, 0}, {P::kBarWidth + 20, 48}, SpriteFactory::RoundedBox(24),
                   UiKit::Hex(0x8A6A4A, 0.35f));
    Image* fill =
        UiKit::Picture(t, "Fill", {0, 0}, {10, 8}, {P::kBarWidth, 32}, SpriteFactory::RoundedBox(16));
    fill->useGradient = true;
    fill->gradientTop = UiKit::Hex(top);
    fill->gradientBottom = UiKit::Hex(bottom);
    return fill;
}

void BuildTutorial(Popup_EndGame* p, Transform* root) {
    GameObject* mode = Root(root, "TutMode");
    Transform* t = mode->transform();
    Badge(t, SpriteFactory::MakeIcon(Icon::Star, 256), 0xFFE27A, kBadgeAt, kBadgeSize);
    PopupWidgets::MakeTitle(t, "Title", kTop, Top(0, kTitleAt, 190), {1000, 190}, "WELL DONE!", 150, 0xFFF6B0,
                            0xFFA21C, 0x7A3E0A);
    Subtitle(t, "Subtitle", kSubtitleAt, "Tutorial complete");
    p->txt_Gold_Tut = GoldReward(t, kTutGoldAt);
    p->obj_TouchToContinue_Tut = WayOnButton(t, p, kPromptAt, false, nullptr);
    Stage(t, kTutGoldAt + kGoldHeight * 0.5f + kStageGap);
    p->obj_TutMode = mode;
}

void BuildLastMan(Popup_EndGame* p, Transform* survival) {
    GameObject* lastMan = Root(survival, "LastMan");
    Transform* t = lastMan->transform();
    Badge(t, SpriteFactory::MakeIcon(Icon::Trophy, 256), 0xFFE27A, kBadgeAt, kBadgeSize);
    PopupWidgets::MakeTitle(t, "Title", kTop, Top(0, kTitleAt, 190), {1000, 190}, "VICTORY!", 160, 0xFFF6B0,
                            0xFFA21C, 0x7A3E0A);
    Subtitle(t, "Subtitle", kSubtitleAt, "Last man standing");

    p->txt_Gold_LastMan = GoldReward(t, GoldOver(kPanelHeight));
    Transform* body = BottomPanel(t, kPanelBottom + kPanelHeight * 0.5f, kPanelHeight);
    ZoneTile cur = PopupWidgets::MakeZoneTile(body, "MapCur", {0.5f, 0}, {-250, 150}, 180);
    ZoneTile next = PopupWidgets::MakeZoneTile(body, "MapNext", {0.5f, 0}, {250, 150}, 180);
    Arrow(body, {0, 220});
    p->img_MapCur_LastMan = cur.picture;
    p->txt_ZoneCur_LastMan = cur.label;
    p->img_MapNext_LastMan = next.picture;
    p->txt_ZoneNext_LastMan = next.label;
    p->txt_NotiNextMap_LastMan = PanelText(body, "NotiNextMap", {0, 20}, {860, 120}, 44);

    p->obj_BtnX3Gold_LastMan = X3Button(t, p, kX3At, p->img_BtnX3Gold_LastMan, p->txt_X3Gold_LastMan);
    Ref<Text> prompt;
    p->obj_TouchToContinue_LastMan = WayOnButton(t, p, kPromptAt, false, &prompt);
    Stage(t, StageOver(kPanelHeight));
    p->text_TouchToContinue_LastMan = prompt;
    p->obj_LastMan = lastMan;
}

void BuildKilledBy(Popup_EndGame* p, Transform* survival) {
    GameObject* killBy = Root(survival, "KillBy");
    Transform* t = killBy->transform();
    const float plate = 190;
    UiKit::Picture(t, "Plate", kTop, Top(0, kBadgeAt + 5, plate), Vector2(plate), SpriteFactory::Circle(256),
                   UiKit::Hex(0x2A1A3A, 0.85f));
    UiKit::Picture(t, "Ring", kTop, Top(0, kBadgeAt + 5, plate), Vector2(plate), SpriteFactory::Ring(256, 12),
                   UiKit::Hex(0xFF6B6B));
    p->txt_Top_KillBy = PopupWidgets::MakeTitle(t, "Top", kTop, Top(0, kBadgeAt + 8, 150), {180, 150}, "#1",
                                                100, 0xFFFFFF, 0xFFC9C9, 0x7A1020);
    RectTransform* band = UiKit::Node(t, "KilledBy", kTop, Top(0, kTitleAt + 30, 170), {760, 170});
    Transform* b = band->transform();
    Image* ribbon =
        UiKit::Picture(b, "Ribbon", {0.5f, 0.5f}, {0, 0}, {760, 170}, SpriteFactory::RoundedBox(56));
    ribbon->useGradient = true;
    ribbon->gradientTop = UiKit::Hex(0xE84C5A);
    ribbon->gradientBottom = UiKit::Hex(0xA8202E);
    UiKit::Picture(b, "Skull", {0, 0.5f}, {26, 0}, {120, 120}, SpriteFactory::MakeIcon(Icon::Skull, 128));
    Text* caption = UiKit::Label(b, "Caption", {0.5f, 1}, {50, -14}, {560, 56}, "KILLED BY", 42,
                                 UiKit::Hex(0xFFD9DC), TextAnchor::MiddleCenter, true);
    caption->wrap = false;
    Text* name = UiKit::Label(b, "Name", {0.5f, 0}, {50, 16}, {560, 90}, "", 70, Color(1),
                              TextAnchor::MiddleCenter, true);
    name->useOutline = true;
    name->outlineColor = UiKit::Hex(0x3A0A10);
    name->outlineWidth = 5;
    name->bestFit = true;
    name->wrap = false;
    name->bestFitMinSize = 40;
    name->bestFitMaxSize = 70;
    p->txt_NameAttacker_KillBy = name;

    p->txt_Gold_KillBy = GoldReward(t, GoldOver(kPanelHeight));
    Transform* body = BottomPanel(t, kPanelBottom + kPanelHeight * 0.5f, kPanelHeight);
    ZoneTile cur = PopupWidgets::MakeZoneTile(body, "MapCur", {0.5f, 0}, {-345, 170}, 150);
    ZoneTile next = PopupWidgets::MakeZoneTile(body, "MapNext", {0.5f, 0}, {345, 170}, 150);
    p->img_MapCur_KillBy = cur.picture;
    p->txt_ZoneCur_KillBy = cur.label;
    p->img_MapNext_KillBy = next.picture;
    p->txt_ZoneNext_KillBy = next.label;
    p->img_ProcessCur_KillBy = PlacingBar(body, "BarNow", "THIS MATCH", 290, 0xFFD34D, 0xFF8A1F);
    p->img_ProcessBest_KillBy = PlacingBar(body, "BarBest", "YOUR BEST", 185, 0x7BE36A, 0x2FA84F);
    p->txt_NotiNextMap_KillBy = PanelText(body, "NotiNextMap", {0, 20}, {860, 120}, 42);

    p->obj_BtnX3Gold_KillBy = X3Button(t, p, kX3At, p->img_BtnX3Gold_KillBy, p->txt_X3Gold_KillBy);
    p->obj_TouchToContinue_KillBy = WayOnButton(t, p, kPromptAt, false, nullptr);
    Stage(t, StageOver(kPanelHeight));
    p->obj_KillBy = killBy;
}

// The day cards of a stage, in a row.
std::vector<Ref<Card_ProcessionDay>> DayCards(Transform* body, int days) {
    std::vector<Ref<Card_ProcessionDay>> cards;
    const float w = 150, gap = 22;
    // The row is centred on the panel: five cards span 5 x 150 + 4 x 22 = 838, the first is
    // centred at -419 + 75 = -344 and the others follow 172 apart, up to 344.
    const float span = days * w + (days - 1) * gap;
    for (int k = 0; k < days; ++k) {
        const float x = -span * 0.5f + w * 0.5f + k * (w + gap);
        RectTransform* node = UiKit::Node(body, "Day", {0.5f, 0}, {x, 40}, {w, 210});
        Transform* t = node->transform();
        auto* card = node->gameObject()->AddComponent<Card_ProcessionDay>();
        // The index within the stage, not the day's number: FillZombieCity sets it again and works
        // out the number from the stage.
        card->idCard = k;
        UiKit::Picture(t, "Shadow", {0.5f, 0.5f}, {0, -8}, {w + 24, 234}, SpriteFactory::SoftShadow(30, 10),
                       Color(0, 0, 0, 0.3f));
        Image* back =
            UiKit::Picture(t, "Back", {0.5f, 0.5f}, {0, 0}, {w, 210}, SpriteFactory::RoundedBox(30));
        back->useGradient = true;
        card->img_Back = back;
        // The last card of a stage carries a faint skull. It is built before the marks, so a won
        // or lost mark drawn on the card covers it.
        if (k == days - 1)  // the boss day
            UiKit::Picture(t, "Boss", {0.5f, 0.5f}, {0, -20}, {110, 110},
                           SpriteFactory::MakeIcon(Icon::Skull, 128), Color(1, 1, 1, 0.45f));
        // "Day 1" is a sample. The label keeps to one line and may shrink from 36 to 24, so that
        // higher day numbers still fit the card.
        Text* label = UiKit::Label(t, "Day", {0.5f, 1}, {0, -12}, {w - 12, 52}, "Day 1", 36,
                                   UiKit::Hex(UiKit::kInk), TextAnchor::MiddleCenter, true);
        label->wrap = false;
        label->bestFit = true;
        label->bestFitMinSize = 24;
        label->bestFitMaxSize = 36;
        card->txt_Day = label;
        // Builds a coloured disc with an icon at the same spot for either result, hidden at first.
        // Both lie on top of each other, so at most one of them should be on at a time.
        auto mark = [&](const char* name, uint32_t colour, Icon icon) {
            RectTransform* m = UiKit::Node(t, name, {0.5f, 0.5f}, {0, -22}, {104, 104});
            UiKit::Picture(m->transform(), "Disc", {0.5f, 0.5f}, {0, 0}, {104, 104},
                           SpriteFactory::Circle(128), UiKit::Hex(colour));
            UiKit::Picture(m->transform(), "Icon", {0.5f, 0.5f}, {0, 0}, {78, 78},
                           SpriteFactory::MakeIcon(icon, 128));
            m->gameObject()->SetActive(false);
            return m->gameObject();
        };
        card->obj_Win = mark("Win", 0x2FA84F, Icon::Check);
        card->obj_Lose = mark("Lose", 0xE03A4A, Icon::Close);
        // The frame is 14 larger than the card each way, so it stands out by 7 on every side. It
        // starts hidden, as just one card of the row is the current day.
        Image* ring = UiKit::Picture(t, "Current", {0.5f, 0.5f}, {0, 0}, {w + 14, 224},
                                     SpriteFactory::RoundedFrame(36, 7), UiKit::Hex(0xFFB020));
        ring->gameObject()->SetActive(false);
        card->obj_Current = ring->gameObject();
        cards.push_back(card);
    }
    return cards;
}

// One Vazodo Rero variant; `win` picks the day-survived look.
void BuildZombieVariant(Popup_EndGame* p, Transform* zombie, bool win, int days) {
    GameObject* variant = Root(zombie, win ? "Win" : "Lose");
    Transform* t = variant->transform();
    // The boss of the stage in a round frame.
    const float disc = 190, at = kBadgeAt + 5;
    UiKit::Picture(t, "Glow", kTop, Top(0, at, disc * 1.7f), Vector2(disc * 1.7f), PopupWidgets::Glow(),
                   UiKit::Hex(win ? 0xFFE27A : 0xFF5A5A, 0.5f));
    UiKit::Picture(t, "Frame", kTop, Top(0, at, disc), Vector2(disc), SpriteFactory::Circle(256),
                   UiKit::Hex(win ? 0xFFD34D : 0x8A1A24));
    UiKit::Picture(t, "Back", kTop, Top(0, at, disc - 22), Vector2(disc - 22), SpriteFactory::Circle(256),
                   UiKit::Hex(0x2A3A2A));
    Image* boss = UiKit::Picture(t, "Boss", kTop, Top(0, at, disc * 0.64f), Vector2(disc * 0.64f),
                                 nullptr);  // inside the disc
    if (win) {
        p->txt_Title_ZombieCity_Win =
            PopupWidgets::MakeTitle(t, "Title", kTop, Top(0, kTitleAt + 10, 170), {1000, 170},
                                    "YOU SURVIVED DAY 1!", 110, 0xFFF6B0, 0xFFA21C, 0x7A3E0A);
        Subtitle(t, "Subtitle", kSubtitleAt, "The horde is beaten");
    } else {
        PopupWidgets::MakeTitle(t, "Title", kTop, Top(0, kTitleAt + 10, 170), {1000, 170}, "DEFEATED", 140,
                                0xFFD0D0, 0xE03A4A, 0x4A0A10);
        Subtitle(t, "Subtitle", kSubtitleAt, "The horde got you");
    }
    Ref<Text> gold = GoldReward(t, GoldOver(kDayPanelHeight));
    Transform* body = BottomPanel(t, kPanelBottom + kDayPanelHeight * 0.5f, kDayPanelHeight);
    std::vector<Ref<Card_ProcessionDay>> cards = DayCards(body, days);
    Ref<Image> face;
    Ref<Text> x3;
    GameObject* x3Button = X3Button(t, p, kX3At, face, x3);
    // Home on the left, the way on to the next day beside it.
    GameObject* home = WayOnButton(t, p, kPromptAt, true, nullptr, -235, 380);
    Ref<Text> onward;
    GameObject* next = WayOnButton(t, p, kPromptAt, false, &onward, 205, 460);
    Stage(t, StageOver(kDayPanelHeight));
    if (win) {
        p->obj_ZombieCity_Win = variant;
        p->img_Boss_Win = boss;
        p->listProcession_DayWin = cards;
        p->txt_Gold_ZombieCity_Win = gold;
        p->obj_X3Gold_ZombieCity_Win = x3Button;
        p->img_BtnX3Gold_ZombieCity_Win = face;
        p->txt_X3Gold_ZombieCity_Win = x3;
        p->obj_Home_ZombieCity_Win = home;
        p->obj_Continue_ZombieCity_Win = next;
        p->txt_Continue_ZombieCity_Win = onward;
    } else {
        p->obj_ZombieCity_Lose = variant;
        p->img_Boss_Lose = boss;
        p->listProcession_DayLose = cards;
        p->txt_Gold_ZombieCity_Lose = gold;
        p->obj_X3Gold_ZombieCity_Lose = x3Button;
        p->img_BtnX3Gold_ZombieCity_Lose = face;
        p->txt_X3Gold_ZombieCity_Lose = x3;
        p->obj_Home_ZombieCity_Lose = home;
        p->obj_Continue_ZombieCity_Lose = next;
        p->txt_Continue_ZombieCity_Lose = onward;
    }
}

}  // namespace

GameObject* Popup_EndGame::BuildPrefab() {
    RectTransform* rootRt = UiKit::Fill(nullptr, kClassName);
    GameObject* root = rootRt->gameObject();
    auto* p = root->AddComponent<Popup_EndGame>();
    p->idPopup = PopupUI::PopupEndGame;
    p->isCloseByEscape = false;  // every way out of the results leads on
    p->isViewGold = false;
    Transform* t = root->transform();

    PopupWidgets::TouchCatcher(t);
    // The shades darken behind the words and leave the stage between them clear.
    PopupWidgets::Shade(t, "ShadeTop", true, kStageTop + 60, 0.78f);
    PopupWidgets::Shade(t, "ShadeBottom", false, StageOver(kPanelHeight) + 80, 0.9f);
    p->obj_EffectFirework_1 =
        PopupFireworks::Build(t, "EffectFirework_1", kTop, {-260, -40}, {560, 820}, 11)->gameObject();
    p->obj_EffectFirework_2 =
        PopupFireworks::Build(t, "EffectFirework_2", kTop, {260, -40}, {560, 820}, 23)->gameObject();
    p->sprite_BtnOn = PopupWidgets::FaceSprite(UiKit::kGreen, static_cast<int>(kX3Height + 8));
    p->sprite_BtnOff = PopupWidgets::FaceSprite(UiKit::kGrey, static_cast<int>(kX3Height + 8));

    BuildTutorial(p, t);
    GameObject* survival = Root(t, "SurvivalMode");
    BuildKilledBy(p, survival->transform());
    BuildLastMan(p, survival->transform());
    p->obj_SurvivalMode = survival;
    // A picture of the player's fighter with this placing, to keep or send on.
    Button* share = UiKit::RoundButton(survival->transform(), "BtnShare", {1, 1}, {-40, -60}, 130,
                                       UiKit::kOrange, SpriteFactory::MakeIcon(Icon::Arrow, 128));
    share->onClick.AddListener(p, [] { Popup_ShareImage::Open(); });
    UiKit::Label(share->transform(), "Caption", {0.5f, 0}, {0, -52}, {200, 50}, "SHARE", 34,
                 Color(1, 1, 1, 1), TextAnchor::MiddleCenter, true);
    GameObject* zombie = Root(t, "ZombieCity");
    const int days = GameManager::instance ? std::max(GameManager::instance->MAX_DAY, 1) : 5;
    BuildZombieVariant(p, zombie->transform(), false, days);
    BuildZombieVariant(p, zombie->transform(), true, days);
    p->obj_ZombieCity = zombie;
    // The fireworks draw over the titles.
    p->obj_EffectFirework_1->transform()->SetAsLastSibling();
    p->obj_EffectFirework_2->transform()->SetAsLastSibling();
    // On screens narrower than 16:9 the layouts and their fireworks shrink to fit across; the
    // shades and the touch catcher keep covering the screen.
    auto* fit = root->AddComponent<PopupFit>();
    fit->designWidth = kLayoutWidth;
    for (GameObject* node : {p->obj_EffectFirework_1.get(), p->obj_EffectFirework_2.get()})
        fit->shrink.push_back(node->transform());
    // The layouts keep their titles at the top and their settlement at the bottom: the stage
    // between them grows on tall phones.
    for (GameObject* node : {p->obj_TutMode.get(), survival, zombie})
        fit->stretch.push_back(node->transform());
    return root;
}

}  // namespace vantorel
