// The arena form as its scenes have it: the lobby menu (top bar, side columns, Play), the
// "Start Bigger" offer, the HUD, the steering hint, and the screen manager's name tags and
// floating texts.
#include "game/screens/form_game_play_builder.h"

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_alpha.h"
#include "engine/ui/tween_position.h"
#include "engine/ui/tween_scale.h"
#include "game/presentation/indicator_pool.h"
#include "game/presentation/player_material_changer.h"
#include "game/screens/form_game_play.h"
#include "game/screens/form_game_play_parts.h"
#include "game/screens/gui_manager.h"
#include "game/screens/gui_manager_prefab.h"
#include "game/screens/popup_fit.h"
#include "game/screens/tutorial.h"
#include "game/screens/ui_icons.h"
#include "game/screens/ui_kit.h"

namespace vantorel {

namespace {

using Parts = FormGamePlayParts;

// How far each lobby group slides from, canvas units.
const Vector2 kFromTop(0, 520);
// Canvas units the lobby's top row needs across: the profile card, a gap and the gold counter.
constexpr float kTopRowWidth = 30 + 600 + 30 + 360 + 40;
const Vector2 kFromLeft(-520, 0);
const Vector2 kFromRight(520, 0);
const Vector2 kFromBottom(0, -760);

FormUI SceneForm() {
    const Scene* scene = SceneManager::GetActiveScene();
    const std::optional<FormUI> id = scene ? EnumFromName<FormUI>(scene->name()) : std::nullopt;
    if (id && GUIManager::IsGamePlayForm(*id)) return *id;
    Log::Warning("BuildFormGamePlay: the scene \"{}\" is not an arena scene; the form is FormGamePlay_0",
                 scene ? scene->name() : std::string());
    return FormUI::FormGamePlay_0;
}

// The top bar: the profile card (rank badge, name, experience) and the settings button; the
// lobby's gold has a slide of its own.
void BuildTop(FormGamePlay& form, GUIManager& gui, Transform* menu) {
    RectTransform* top = nullptr;
    form.twn_Pos_MainMenu.push_back(Parts::SlideGroup(menu, "Top", kFromTop, true, &top));
    Transform* t = top->transform();
    FormGamePlay* f = &form;
    // A shade from the top edge, so the bar reads over a bright arena.
    Image* shade = UiKit::Picture(t, "Shade", {0.5f, 1}, {0, 0}, {10, 470}, SpriteFactory::Gradient(0, 1),
                                  Color(0.02f, 0.04f, 0.14f, 0.5f));
    shade->rectTransform()->SetAnchors({0, 1}, {1, 1});
    shade->rectTransform()->SetSizeDelta({0, 470});

    RectTransform* card = UiKit::Node(t, "Profile", {0, 1}, {30, -36}, {600, 200});
    Transform* c = card->transform();
    UiKit::Picture(c, "Back", {0, 0.5f}, {80, 0}, {520, 168}, SpriteFactory::RoundedBox(56),
                   Color(0.04f, 0.06f, 0.16f, 0.4f));
    form.img_Rank = UiKit::Picture(c, "Rank", {0, 0.5f}, {0, 4}, {200, 200}, nullptr);
    form.img_Rank->preserveAspect = true;

    // The name: a pill that takes the keyboard, with a pencil to say so.
    Image* namePill = UiKit::Picture(c, "Name", {0, 1}, {212, -30}, {360, 78}, SpriteFactory::RoundedBox(39),
                                     Color(1, 1, 1, 0.16f));
    namePill->raycastTarget = true;
    Text* nameText = Parts::WorldLabel(namePill->transform(), "Text", {0, 0.5f}, {26, 0}, {270, 70}, "", 44);
    nameText->alignment = TextAnchor::MiddleLeft;
    nameText->bestFit = true;
    nameText->bestFitMinSize = 26;
    nameText->bestFitMaxSize = 44;
    Text* placeholder =
        UiKit::Label(namePill->transform(), "Placeholder", {0, 0.5f}, {26, 0}, {270, 70},
                     FormGamePlay::kDefaultName, 44, Color(1, 1, 1, 0.45f), TextAnchor::MiddleLeft, true);
    UiKit::Picture(namePill->transform(), "Pencil", {1, 0.5f}, {-18, 0}, {52, 52}, Parts::PencilSprite(),
                   Color(1, 1, 1, 0.85f));
    auto* field = namePill->gameObject()->AddComponent<InputField>();
    field->textComponent = nameText;
    field->placeholder = placeholder;
    field->targetGraphic = namePill;
    field->characterLimit = static_cast<int>(FormGamePlay::kNameMaxLength);
    field->onEndEdit.AddListener(&form, [f](const std::string&) { f->Reload_Name(); });
    form.txt_Name = field;

    // The experience bar: its fill is 0 to 220 units wide over a track of the same inner width.
    Image* track = UiKit::Picture(c, "ExpTrack", {0, 0}, {212, 30}, {FormGamePlay::kExpBarWidth + 16, 44},
                                  SpriteFactory::RoundedBox(22), Color(0.02f, 0.03f, 0.1f, 0.6f));
    Image* fill = UiKit::Picture(track->transform(), "ExpCore", {0, 0.5f}, {8, 0},
                                 {FormGamePlay::kExpBarWidth, 28}, SpriteFactory::RoundedBox(14));
    fill->useGradient = true;
    fill->gradientTop = UiKit::Hex(0xFFE46B);
    fill->gradientBottom = UiKit::Hex(0xFF9F1C);
    form.img_ExpCore = fill->rectTransform();
    UiKit::Picture(c, "ExpStar", {0, 0}, {456, 16}, {72, 72}, SpriteFactory::MakeIcon(Icon::Star, 128));

    Button* settings = UiKit::RoundButton(t, "BtnSetting", {1, 1}, {-40, -176}, 124, UiKit::kBlue,
                                          SpriteFactory::MakeIcon(Icon::Gear, 128));
    settings->onClick.AddListener(&form, [f] { f->BtnSetting(); });

    // The zone and best placing, a ribbon under the top bar.
    RectTransform* zone = Parts::DarkPill(t, "Zone", {0.5f, 1}, {0, -330}, {700, 104});
    UiKit::Picture(zone->transform(), "Trophy", {0, 0.5f}, {18, 4}, {86, 86},
                   SpriteFactory::MakeIcon(Icon::Trophy, 128));
    Text* caption =
        Parts::WorldLabel(zone->transform(), "BestCore", {0.5f, 0.5f}, {40, 2}, {560, 90}, "", 50);
    caption->bestFit = true;
    caption->bestFitMinSize = 30;
    caption->bestFitMaxSize = 50;
    form.txt_GameMode_BestCore = caption;

    TweenPosition* goldSlide = nullptr;
    GoldCounter gold = Parts::Gold(menu, kFromTop, true, &goldSlide);
    form.txt_Gold = gold.txt_Gold;
    form.twn_Pos_Gold_MainMenu = goldSlide;
    // A phone narrower than 9:16 (fewer than 1080 canvas units across): the profile card and the
    // gold counter shrink in their corners instead of running into each other.
    auto* fit = menu->gameObject()->AddComponent<PopupFit>();
    fit->designWidth = kTopRowWidth;
    fit->shrink = {card->transform(), gold.root->transform()};
    // The flash of the gold counter when gold is spent in a shop.
    Image* flash = UiKit::Picture(gold.root->transform(), "Flash", {0.5f, 0.5f}, {0, 0}, {380, 116},
                                  SpriteFactory::SoftShadow(48, 14), UiKit::Hex(0xFFF2A0, 0));
    auto* flashTween = flash->gameObject()->AddComponent<TweenAlpha>();
    flashTween->from = 0.9f;
    flashTween->to = 0;
    flashTween->duration = 0.5f;
    flashTween->SetEnabled(false);
    gui.twn_Alpha_Gold = flashTween;
}

// The weapon and skin tiles on the left, with their tip badges, and the left colour arrow.
void BuildLeft(FormGamePlay& form, Transform* menu) {
    RectTransform* left = nullptr;
    form.twn_Pos_MainMenu.push_back(Parts::SlideGroup(menu, "Left", kFromLeft, true, &left));
    Transform* t = left->transform();
    FormGamePlay* f = &form;
    Button* weapon = Parts::TileButton(t, "BtnWeapon", {0, 0.5f}, {36, 190}, 200, UiKit::kOrange,
                                       SpriteFactory::MakeIcon(Icon::Sword, 128), "WEAPON");
    weapon->onClick.AddListener(&form, [f] { f->BtnWeapon(); });
    TweenScale* weaponPop = nullptr;
    form.obj_Weapon_Tip = Parts::TipBadge(weapon->transform(), &weaponPop);
    form.twn_Scale_Weapon_Tip = weaponPop;

    Button* skin = Parts::TileButton(t, "BtnCharSkin", {0, 0.5f}, {36, -50}, 200, UiKit::kPurple,
                                     UiIcons::Make(GameIcon::Shirt, 128), "SKIN");
    skin->onClick.AddListener(&form, [f] { f->BtnCharSkin(); });
    TweenScale* skinPop = nullptr;
    form.obj_CharSkin_Tip = Parts::TipBadge(skin->transform(), &skinPop);
    form.twn_Scale_CharSkin_Tip = skinPop;

    Button* arrow = UiKit::RoundButton(t, "BtnLeft", {0.5f, 0.5f}, {-300, -250}, 112, UiKit::kGrey,
                                       Parts::ArrowSprite(false));
    arrow->onClick.AddListener(&form, [f] { f->BtnLeft(); });
}

// The Vazodo Rero entry on the right (shown by the lobby), and the right colour arrow.
void BuildRight(FormGamePlay& form, Transform* menu) {
    RectTransform* right = nullptr;
    form.twn_Pos_MainMenu.push_back(Parts::SlideGroup(menu, "Right", kFromRight, true, &right));
    Transform* t = right->transform();
    FormGamePlay* f = &form;

    RectTransform* entry = UiKit::Node(t, "ZombieCity", {1, 0.5f}, {-36, 150}, {200, 300});
    Transform* e = entry->transform();
    Button* open = Parts::TileButton(e, "BtnZombieCity", {0.5f, 1}, {0, 0}, 200, UiKit::kGreen,
                                     UiIcons::Make(GameIcon::Zombie, 128), "ZOMBIE");
    open->onClick.AddListener(&form, [f] { f->BtnZombieCity(false); });
    // The day: "DAY" and its number (or "Z") on a strip under the tile.
    RectTransform* day = Parts::DarkPill(e, "Day", {0.5f, 1}, {0, -214}, {200, 72}, 0.5f);
    Text* dayWord = UiKit::Label(day->transform(), "Word", {0, 0.5f}, {16, 0}, {90, 60}, "DAY", 34,
                                 Color(1, 1, 1, 0.8f), TextAnchor::MiddleRight, true);
    dayWord->wrap = false;
    Text* level = Parts::WorldLabel(day->transform(), "Level", {0, 0.5f}, {114, 2}, {80, 64}, "1", 46);
    level->alignment = TextAnchor::MiddleLeft;
    form.txt_ZombieCity_Level = level;

    // Locked: the tile dimmed, a padlock on its corner and the countdown over its caption.
    RectTransform* lock = UiKit::Node(open->transform(), "Lock", {0.5f, 0.5f}, {0, 0}, {200, 200});
    UiKit::Picture(lock->transform(), "Veil", {0.5f, 0.5f}, {0, 0}, {200, 200}, SpriteFactory::RoundedBox(64),
                   Color(0.03f, 0.04f, 0.1f, 0.35f));
    // Opaque, so the tile's caption does not show through the countdown over it.
    UiKit::Picture(lock->transform(), "Strip", {0.5f, 0}, {0, 0}, {200, 70}, SpriteFactory::RoundedBox(35),
                   Color(0.05f, 0.07f, 0.16f, 1));
    Image* padBadge = UiKit::Picture(lock->transform(), "PadlockBadge", {1, 1}, {22, 22}, {88, 88},
                                     SpriteFactory::Circle(128), UiKit::Hex(0x3E4D66));
    UiKit::Picture(padBadge->transform(), "Padlock", {0.5f, 0.5f}, {0, 2}, {62, 62},
                   SpriteFactory::MakeIcon(Icon::Lock, 128));
    form.obj_ZombieCity_Lock = lock->gameObject();
    Text* countdown =
        Parts::WorldLabel(open->transform(), "TimeUnlock", {0.5f, 0}, {0, 6}, {190, 58}, "12 : 00", 40);
    form.txt_ZombieCity_TimeUnlock = countdown;

    // Open: the Day Z run, a red chip under the day strip.
    Button* dayZ = UiKit::PillButton(e, "BtnDayZ", {0.5f, 1}, {0, -300}, {200, 84}, UiKit::kRed,
                                     SpriteFactory::MakeIcon(Icon::Skull, 128), "DAY Z");
    dayZ->onClick.AddListener(&form, [f] { f->BtnZombieCity(true); });
    form.obj_ZombieCity_Unlock = dayZ->gameObject();
    dayZ->gameObject()->SetActive(false);
    entry->gameObject()->SetActive(false);  // shown when the lobby shows
    form.obj_ZombieCity = entry->gameObject();

    Button* arrow = UiKit::RoundButton(t, "BtnRight", {0.5f, 0.5f}, {300, -250}, 112, UiKit::kGrey,
                                       Parts::ArrowSprite(true));
    arrow->onClick.AddListener(&form, [f] { f->BtnRight(); });
}

// Play at the bottom, above the banner.
void BuildBottom(FormGamePlay& form, Transform* menu) {
    RectTransform* bottom = nullptr;
    form.twn_Pos_MainMenu.push_back(Parts::SlideGroup(menu, "Bottom", kFromBottom, true, &bottom));
    FormGamePlay* f = &form;
    Button* play = UiKit::PillButton(bottom->transform(), "BtnPlay", {0.5f, 0}, {0, 250}, {660, 210},
                                     UiKit::kGreen, SpriteFactory::MakeIcon(Icon::Sword, 128), "PLAY");
    play->onClick.AddListener(&form, [f] { f->BtnStart(); });
    form.img_Play = play->transform()->Find("Icon")->gameObject()->GetComponent<Image>();
    form.sprite_Play_Survival = SpriteFactory::MakeIcon(Icon::Play, 128);
}

// "Start Bigger": over Play, outside the lobby menu (it has its own showing rule), sliding with
// the lobby when a popup covers the form.
void BuildStartBigger(FormGamePlay& form, Transform* canvas) {
    RectTransform* slot = nullptr;
    form.twn_Pos_MainMenu.push_back(Parts::SlideGroup(canvas, "VideoSlot", kFromBottom, false, &slot));
    slot->SetAnchoredPosition({0, 0});  // in place: it only slides when a popup asks
    FormGamePlay* f = &form;
    Button* video =
        UiKit::PillButton(slot->transform(), "BtnStartBigger", {0.5f, 0}, {0, 500}, {560, 140},
                          UiKit::kOrange, SpriteFactory::MakeIcon(Icon::VideoCamera, 128), "Start Bigger");
    video->onClick.AddListener(&form, [f] { f->BtnStartBigger(); });
    auto* shake = video->gameObject()->AddComponent<TweenPosition>();
    shake->duration = 0.5f;
    // Side to side and back to rest: the curve runs 0, 1, -1, 1, -1, 0 over the move.
    shake->curve = TweenCurve({{0, 0, 0, 0},
                               {0.125f, 1, 0, 0},
                               {0.375f, -1, 0, 0},
                               {0.625f, 1, 0, 0},
                               {0.875f, -1, 0, 0},
                               {1, 0, 0, 0}});
    shake->SetEnabled(false);
    form.twn_Pos_Video = shake;
    video->gameObject()->SetActive(false);
    form.obj_Video = video->gameObject();
}

}  // namespace

FormGamePlay* BuildFormGamePlay(GUIManager& gui, Transform* formCanvas) {
    if (!formCanvas)
        formCanvas = UiKit::MakeCanvas("FormGamePlay", GUIManagerPrefab::kFormOrder)->transform();
    GameObject* host = formCanvas->gameObject();
    auto* form = host->AddComponent<FormGamePlay>();
    form->idForm = SceneForm();
    form->CanvasGroupAll = host->GetComponent<CanvasGroup>() ? host->GetComponent<CanvasGroup>()
                                                             : host->AddComponent<CanvasGroup>();
    form->playerMaterialChanger = host->AddComponent<PlayerMaterialChanger>();

    RectTransform* menu = UiKit::Fill(formCanvas, "AllMainMenu");
    BuildTop(*form, gui, menu->transform());
    BuildLeft(*form, menu->transform());
    BuildRight(*form, menu->transform());
    BuildBottom(*form, menu->transform());
    menu->gameObject()->SetActive(false);  // Show decides whether it slides in
    form->obj_AllMainMenu = menu->gameObject();
    BuildStartBigger(*form, formCanvas);
    FormGamePlayParts::BuildHud(*form, formCanvas);
    form->twn_Pos = form->twn_Pos_MainMenu;
    form->twn_Pos_Gold = form->twn_Pos_Gold_MainMenu;

    if (!gui.tutorial) gui.tutorial = Tutorial::Build(formCanvas);
    IndicatorPool::Build(gui);
    if (Canvas* tags = gui.indicatorCanvas) tags->gameObject()->SetActive(false);  // shown at Play
    FormGamePlayParts::BuildFloatingTexts(gui);
    gui.formCurrent = form;
    gui.formGamePlay = form;
    return form;
}

}  // namespace vantorel
