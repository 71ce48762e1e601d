// FormZombieCity's widgets: the pause button, the day title and the zombies left at the top, the
// shield icons, the gold counter, the countdown in the middle, and the upgrade panel with one card
// per upgrade and the play button at the bottom.
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_alpha.h"
#include "engine/ui/tween_scale.h"
#include "game/presentation/indicator_pool.h"
#include "game/screens/form_game_play_parts.h"
#include "game/screens/gui_manager.h"
#include "game/screens/popup_widgets.h"
#include "game/screens/tutorial.h"
#include "game/screens/ui_icons.h"
#include "game/screens/ui_kit.h"
#include "game/zombie_city/card_property.h"
#include "game/zombie_city/form_zombie_city.h"

namespace vantorel {

namespace {

// The length of twn_ListShield, and so the most icons ReloadShield can light: a shield level above
// 5 still shows five.
constexpr int kShieldIcons = 5;
const Vector2 kCard(240, 330);

// Makes a half-transparent rounded backing. Sliced drawing stretches the middle of the box and
// keeps its corners round, and the returned transform is where the caller hangs the contents.
RectTransform* DarkPill(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size) {
    Image* pill = UiKit::Picture(parent, name, anchor, pos, size, SpriteFactory::RoundedBox(48),
                                 Color(0.06f, 0.08f, 0.14f, 0.5f));
    pill->type = Image::Type::Sliced;
    return pill->GetComponent<RectTransform>();
}

// Builds one upgrade card centred `x` away from the middle of its parent. Picture, text and price
// are placeholders until ReloadUpgrade fills them. The buy button and the "MAX" label share the
// bottom of the card, and ReloadUpgrade shows one or the other.
Card_Property* MakeCard(FormZombieCity& form, Transform* parent, int i, float x) {
    Image* back = UiKit::Picture(parent, "Card", {0.5f, 1}, {x, -120}, kCard, SpriteFactory::RoundedBox(32),
                                 UiKit::Hex(UiKit::kCream));
    back->type = Image::Type::Sliced;
    Transform* t = back->transform();
    auto* card = back->gameObject()->AddComponent<Card_Property>();
    // BtnUpdate uses this id as the index into the upgrade lists, so it must equal the card's
    // place in cardProperty.
    card->id = i;
    card->type = static_cast<Property>(i);
    card->icon = UiKit::Picture(t, "Icon", {0.5f, 1}, {0, -18}, {120, 120}, nullptr);
    Text* value = UiKit::Label(t, "Value", {0.5f, 1}, {0, -140}, {224, 80}, "", 32, form.color_TextValueOn,
                               TextAnchor::MiddleCenter, true);
    // A long description shrinks from 32 down to 20 to fit its box.
    value->bestFit = true;
    value->bestFitMinSize = 20;
    value->bestFitMaxSize = 32;
    card->txt_Value = value;

    Image* face = UiKit::Picture(t, "BtnBuy", {0.5f, 0}, {0, 14}, {210, 90}, form.sprite_ButtonOn);
    face->raycastTarget = true;
    auto* buy = face->gameObject()->AddComponent<Button>();
    buy->targetGraphic = face;
    FormZombieCity* f = &form;
    Card_Property* c = card;
    // The listener holds the card and not its number, so BtnUpdate reads the id at the time of the
    // tap.
    buy->onClick.AddListener(&form, [f, c] { f->BtnUpdate(*c); });
    UiKit::Picture(face->transform(), "Coin", {0, 0.5f}, {18, 4}, {58, 58},
                   SpriteFactory::MakeIcon(Icon::Coin, 128));
    card->txt_Cost = UiKit::Label(face->transform(), "Cost", {1, 0.5f}, {-14, 4}, {120, 80}, "0", 40,
                                  form.color_TextCostOn, TextAnchor::MiddleCenter, true);
    // The same node is kept twice: as an image, to swap its face by affordability, and as an
    // object, to hide it at the maximum.
    card->img_Button = face;
    card->obj_BtnBuy = face->gameObject();
    Text* max = UiKit::Label(t, "Max", {0.5f, 0}, {0, 24}, {210, 80}, "MAX", 46, UiKit::Hex(0x2FA84F),
                             TextAnchor::MiddleCenter, true);
    // Hidden at first because the buy button starts out visible in the same place.
    max->gameObject()->SetActive(false);
    card->obj_Max = max->gameObject();
    return card;
}

}  // namespace

// Puts the form on the canvas's own object, builds its widgets, hides those that Show and Ready
// bring up later, and registers the form with the GUI manager. No labels are filled from the save
// here; that waits for Show.
FormZombieCity* FormZombieCity::Build(GUIManager& gui, Transform* canvas) {
    GameObject* host = canvas->gameObject();
    auto* form = host->AddComponent<FormZombieCity>();
    form->idForm = FormUI::FormZombieCity;
    // A group already on the canvas is reused. Show sets its alpha to 0 to hide the whole form
    // when play runs without UI.
    form->CanvasGroupAll = host->GetComponent<CanvasGroup>() ? host->GetComponent<CanvasGroup>()
                                                             : host->AddComponent<CanvasGroup>();
    // Both faces must exist before the cards are made, since MakeCard puts sprite_ButtonOn on each
    // buy button. ReloadUpgrade later switches between the two.
    form->sprite_ButtonOn = PopupWidgets::FaceSprite(UiKit::kGreen, 98);
    form->sprite_ButtonOff = PopupWidgets::FaceSprite(UiKit::kGrey, 98);
    FormZombieCity* f = form;

    // Top: pause, the day and the zombies left, the gold.
    Button* pause = UiKit::RoundButton(canvas, "BtnPause", {0, 1}, {40, -48}, 124, UiKit::kBlue,
                                       UiIcons::Make(GameIcon::Pause, 128));
    pause->onClick.AddListener(form, [f] { f->BtnPause(); });
    form->obj_Pause = pause->gameObject();
    RectTransform* day = UiKit::Node(canvas, "Day", {0.5f, 1}, {0, -150}, {520, 120});
    form->txt_Day = PopupWidgets::MakeTitle(day->transform(), "Title", {0.5f, 0.5f}, {0, 0}, {520, 120},
                                            "Day 1", 88, 0xFFF3A0, 0xFFB020, 0x5A2A10);
    form->obj_Day = day->gameObject();
    RectTransform* left = DarkPill(canvas, "RemainingZombie", {0.5f, 1}, {0, -275}, {300, 96});
    UiKit::Picture(left->transform(), "Icon", {0, 0.5f}, {14, 0}, {80, 80},
                   UiIcons::Make(GameIcon::Zombie, 128));
    form->txt_RemainingZombie = UiKit::Label(left->transform(), "Count", {0, 0.5f}, {104, 0}, {180, 90}, "0",
                                             56, Color(1, 1, 1, 1), TextAnchor::MiddleLeft, true);
    form->obj_RemainingZombie = left->gameObject();
    GoldCounter gold = UiKit::MakeGoldCounter(canvas, {1, 1}, {-40, -48});
    form->txt_Gold = gold.txt_Gold;

    // The shields of the day, in a column under the pause button.
    for (int i = 0; i < kShieldIcons; ++i) {
        // A step of 86 for icons 76 high leaves gaps of 10: the offsets run -190, -276, -362,
        // -448, -534.
        Image* icon = UiKit::Picture(canvas, "Shield", {0, 1}, {64, -190.0f - i * 86.0f}, {76, 76},
                                     SpriteFactory::MakeIcon(Icon::Shield, 128));
        // Starts invisible with its tween off, matching a factor of 0. ReloadShield lights it when
        // the shield level reaches it.
        icon->color.a = 0;
        auto* fade = icon->gameObject()->AddComponent<TweenAlpha>();
        fade->from = 0;
        fade->to = 1;
        fade->duration = 0.25f;
        fade->SetEnabled(false);
        form->twn_ListShield.push_back(fade);
    }

    // The countdown.
    RectTransform* ready = UiKit::Node(canvas, "Ready", {0.5f, 0.5f}, {0, 160}, {600, 300});
    form->txt_ReadyCount = PopupWidgets::MakeTitle(ready->transform(), "Count", {0.5f, 0.5f}, {0, 0},
                                                   {600, 300}, "3", 220, 0xFFF3A0, 0xFFB020, 0x5A2A10);
    // Each step of the count shrinks from 1.8 to normal size in 0.35 seconds, well within the 0.8
    // seconds of the shortest step. CountStep replays it, so it starts disabled.
    auto* pop = form->txt_ReadyCount->gameObject()->AddComponent<TweenScale>();
    pop->from = Vector3(1.8f);
    pop->to = Vector3(1.0f);
    pop->duration = 0.35f;
    pop->SetEnabled(false);
    form->twn_Scale_ReadyCount = pop;
    ready->gameObject()->SetActive(false);
    form->obj_Ready = ready->gameObject();

    // The upgrade panel: a card per upgrade, and the play button that starts the day.
    RectTransform* panel = UiKit::Panel(canvas, "Upgrade", {0.5f, 0}, {0, 60}, {1040, 700});
    UiKit::Ribbon(panel, "UPGRADES", 560);
    // The contents go under the panel's "Body" node, or straight on the panel when there is no
    // such node.
    Transform* body = panel->transform()->Find("Body");
    if (!body) body = panel->transform();
    const int cards = 4;
    // Centres the row: (i - 1.5) * 250 gives -375, -125, 125 and 375. Cards 240 wide leave gaps of
    // 10 and take up 990 of the panel's 1040.
    for (int i = 0; i < cards; ++i)
        form->cardProperty.push_back(MakeCard(*form, body, i, (i - (cards - 1) * 0.5f) * 250.0f));
    Button* play = UiKit::PillButton(body, "BtnPlay", {0.5f, 0}, {0, 40}, {560, 160}, UiKit::kGreen,
                                     SpriteFactory::MakeIcon(Icon::Play, 128), "PLAY");
    play->onClick.AddListener(form, [f] { f->BtnPlayGame(); });
    // Show decides whether the panel appears: it stays hidden on the very first day.
    panel->gameObject()->SetActive(false);
    form->obj_Upgrade = panel->gameObject();

    // The pause button returns once the upgrade panel is out of the way; the day title and the
    // counter return when the countdown ends.
    for (const Ref<GameObject>& hidden : {form->obj_Day, form->obj_RemainingZombie, form->obj_Pause})
        hidden->SetActive(false);

    // A tutorial the manager already holds is kept, so a second one is not built over it.
    if (!gui.tutorial) gui.tutorial = Tutorial::Build(canvas);
    IndicatorPool::Build(gui);
    if (Canvas* tags = gui.indicatorCanvas) tags->gameObject()->SetActive(false);  // shown at "3"
    FormGamePlayParts::BuildFloatingTexts(gui);
    // The ability popup finds the form through formZombieCity when it closes, to hide the upgrade
    // panel and bring back the pause button.
    gui.formCurrent = form;
    gui.formZombieCity = form;
    return form;
}

}  // namespace vantorel
