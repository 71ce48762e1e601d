// Popup_Pause's prefab: the two switches, the three layouts and, in debug builds, the developer
// panel.
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/tweener.h"
#include "game/screens/popup_fit.h"
#include "game/screens/popup_pause.h"
#include "game/screens/popup_widgets.h"
#include "game/screens/ui_icons.h"
#include "game/screens/ui_kit.h"

namespace vantorel {

namespace {

// Size of the panel in layout units. BuildPrefab passes it to the frame and gives the fit 100 more
// in width, 1000 in all, so a change here moves both together.
const Vector2 kPanel(900, 1060);

// A switch row: an icon badge, the name and an on/off pill; the pill's two looks are returned.
Button* SwitchRow(Transform* body, const char* name, const char* label, GameIcon icon, float y,
                  Ref<GameObject>& on, Ref<GameObject>& off) {
    // The row hangs from the top centre of the body, so y is negative downwards. BuildPrefab uses
    // -110 and -270: 160 apart with rows 140 high leaves a gap of 20.
    RectTransform* row = UiKit::Node(body, name, {0.5f, 1}, {0, y}, {760, 140});
    Transform* t = row->transform();
    UiKit::Picture(t, "Back", {0.5f, 0.5f}, {0, 0}, {760, 140}, SpriteFactory::RoundedBox(40),
                   UiKit::Hex(0xEAD3AE, 0.7f));
    UiKit::Picture(t, "Badge", {0, 0.5f}, {20, 0}, {104, 104}, SpriteFactory::Circle(128),
                   UiKit::Hex(0x2F86E0));
    UiKit::Picture(t, "Icon", {0, 0.5f}, {34, 0}, {76, 76}, UiIcons::Make(icon, 128));
    UiKit::Label(t, "Label", {0, 0.5f}, {150, 0}, {330, 90}, label, 50, UiKit::Hex(UiKit::kInk),
                 TextAnchor::MiddleLeft, true);
    RectTransform* pill = UiKit::Node(t, "Switch", {1, 0.5f}, {-24, 0}, {210, 96});
    Transform* s = pill->transform();
    // Builds one look as a child filling the pill. knobRight mirrors it: for ON the knob is 8 from
    // the right edge and the text 26 from the left; for OFF the sides swap and the offsets change
    // sign.
    auto look = [&](const char* lookName, uint32_t top, uint32_t bottom, const char* text, bool knobRight) {
        RectTransform* l = UiKit::Fill(s, lookName);
        Image* face = UiKit::Picture(l->transform(), "Face", {0.5f, 0.5f}, {0, 0}, {210, 96},
                                     SpriteFactory::RoundedBox(48));
        face->useGradient = true;
        face->gradientTop = UiKit::Hex(top);
        face->gradientBottom = UiKit::Hex(bottom);
        UiKit::Label(l->transform(), "Text", {knobRight ? 0.0f : 1.0f, 0.5f}, {knobRight ? 26.0f : -26.0f, 2},
                     {100, 70}, text, 38, Color(1), TextAnchor::MiddleCenter, true);
        UiKit::Picture(l->transform(), "Knob", {knobRight ? 1.0f : 0.0f, 0.5f}, {knobRight ? -8.0f : 8.0f, 0},
                       {80, 80}, SpriteFactory::Circle(128), Color(1));
        return l->gameObject();
    };
    // Both looks cover the same area and both leave here active. The references point at the
    // popup's own fields, which lets its code show one and hide the other.
    on = look("On", 0x7BE36A, 0x2FA84F, "ON", true);
    off = look("Off", 0xB5C0CF, 0x7C889A, "OFF", false);
    // A fully transparent image on the pill itself is the button's graphic. The looks get switched
    // on and off, so a button tied to one of their faces would lose its graphic while that look is
    // hidden.
    Image* hit = pill->gameObject()->AddComponent<Image>();
    hit->sprite = SpriteFactory::Solid();
    hit->color = Color(0, 0, 0, 0);
    auto* button = pill->gameObject()->AddComponent<Button>();
    button->targetGraphic = hit;
    return button;
}

Button* Wide(Transform* parent, const char* name, float x, float y, float width, const ButtonStyle& style,
             std::shared_ptr<Sprite> icon, const char* caption) {
    return PopupWidgets::MakeFaceButton(parent, name, {0.5f, 0}, {x, y}, {width, 140}, style, std::move(icon),
                                        caption)
        .button;
}

// Continue and home side by side, under `parent`.
void ContinueAndHome(Transform* parent, Popup_Pause* p) {
    // The pair is 390 apart and each button is 370 wide, so the gap is 20 and the two together
    // span 760, the width of the switch rows. The home button is made second but stands on the
    // left.
    Button* resume = Wide(parent, "BtnContinue", 195, 60, 370, UiKit::kGreen,
                          SpriteFactory::MakeIcon(Icon::Play, 128), "Continue");
    resume->onClick.AddListener(p, [p] { p->BtnContinue(); });
    Button* home =
        Wide(parent, "BtnHome", -195, 60, 370, UiKit::kOrange, UiIcons::Make(GameIcon::Home, 128), "Home");
    home->onClick.AddListener(p, [p] { p->BtnHome(); });
}

#ifndef NDEBUG
// The developer panel: a dark card under the popup with two switches and two number fields.
void BuildCheat(Transform* root, Popup_Pause* p) {
    // The card is a child of the popup's root, not of the panel's body, so none of the three
    // layouts carries it.
    RectTransform* panel = UiKit::Node(root, "Cheat", {0.5f, 0}, {0, 30}, {900, 300});
    Transform* t = panel->transform();
    UiKit::Picture(t, "Back", {0.5f, 0.5f}, {0, 0}, {900, 300}, SpriteFactory::RoundedBox(40),
                   Color(0.05f, 0.07f, 0.12f, 0.92f));
    UiKit::Label(t, "Title", {0.5f, 1}, {0, -10}, {860, 50}, "DEVELOPER", 34, UiKit::Hex(0xFFC24A),
                 TextAnchor::MiddleCenter, true);
    auto toggle = [&](const char* name, const char* label, float x) {
        RectTransform* node = UiKit::Node(t, name, {0.5f, 1}, {x, -80}, {400, 80});
        Image* box = UiKit::Picture(node->transform(), "Box", {0, 0.5f}, {0, 0}, {70, 70},
                                    SpriteFactory::RoundedBox(14), UiKit::Hex(0x2E3A50));
        box->raycastTarget = true;
        Image* check = UiKit::Picture(node->transform(), "Check", {0, 0.5f}, {5, 0}, {60, 60},
                                      SpriteFactory::MakeIcon(Icon::Check, 96), UiKit::Hex(0x7BE36A));
        UiKit::Label(node->transform(), "Label", {0, 0.5f}, {90, 0}, {300, 70}, label, 38, Color(1),
                     TextAnchor::MiddleLeft);
        auto* tg = node->gameObject()->AddComponent<Toggle>();
        tg->targetGraphic = box;
        tg->onMark = check->gameObject();
        return tg;
    };
    // These fields, the two number fields and obj_Cheat are filled in this function. It is not
    // compiled when NDEBUG is defined, so code that uses them has to cope with empty references.
    p->toggle_HideUI = toggle("HideUI", "Hide UI", -220);
    p->toggle_AllSkins = toggle("AllSkins", "All skins", 220);
    auto field = [&](const char* name, const char* label, float x) {
        RectTransform* node = UiKit::Node(t, name, {0.5f, 0}, {x, 30}, {400, 90});
        UiKit::Label(node->transform(), "Label", {0, 0.5f}, {0, 0}, {150, 70}, label, 38, Color(1),
                     TextAnchor::MiddleLeft);
        Image* box = UiKit::Picture(node->transform(), "Box", {1, 0.5f}, {0, 0}, {230, 80},
                                    SpriteFactory::RoundedBox(16), UiKit::Hex(0x2E3A50));
        box->raycastTarget = true;
        Text* text = UiKit::Label(box->transform(), "Text", {0.5f, 0.5f}, {0, 0}, {200, 70}, "", 40, Color(1),
                                  TextAnchor::MiddleCenter, true);
        auto* input = box->gameObject()->AddComponent<InputField>();
        input->textComponent = text;
        // Four characters at most, so 9999 is the largest number that can be typed.
        input->characterLimit = 4;
        return input;
    };
    p->inputField_Zone = field("Zone", "Zone", -220);
    p->inputField_ZombieCity = field("ZombieCity", "Day", 220);
    p->obj_Cheat = panel->gameObject();
    panel->gameObject()->SetActive(false);
}
#endif

}  // namespace

// Builds the whole tree in one go: the frame, the component on its root, two switch rows, then the
// three layouts. The layouts fill the same body and all leave here active, so the popup has to
// pick one through obj_SettingHome, obj_SettingSurvival or obj_PauseZombie.
GameObject* Popup_Pause::BuildPrefab() {
    PopupFrame f = UiKit::MakePopupFrame(kClassName, kPanel, "PAUSED");
    PopupFit::ForFrame(f, kPanel.x + 100);  // the corner button stands out of the panel
    f.panel->SetAnchoredPosition({0, 80});
    GameObject* root = f.root->gameObject();
    auto* p = root->AddComponent<Popup_Pause>();
    p->idPopup = PopupUI::PopupPause;
    p->isCloseByEscape = true;
    p->isViewGold = true;
    for (Tweener* t : f.openTweens) p->twn_Open.push_back(t);
    p->txt_Title = f.title;
    f.close->onClick.AddListener(p, [p] { p->BtnClose(); });
    Transform* body = f.body->transform();

    // The switch rows go straight under the body, outside the three layouts, so one pair serves
    // them all. SwitchRow fills the two references before it returns the button for the listener.
    SwitchRow(body, "Sound", "Sound", GameIcon::SoundOn, -110, p->obj_Sound_On, p->obj_Sound_Off)
        ->onClick.AddListener(p, [p] { p->BtnSound(); });
    SwitchRow(body, "Vibration", "Vibration", GameIcon::Vibrate, -270, p->obj_Vibration_On,
              p->obj_Vibration_Off)
        ->onClick.AddListener(p, [p] { p->BtnVibration(); });

    // The lobby's settings: the switches and a button to close them.
    RectTransform* home = UiKit::Fill(body, "SettingHome");
    Button* ok = Wide(home->transform(), "BtnOk", 0, 60, 420, UiKit::kGreen,
                      SpriteFactory::MakeIcon(Icon::Check, 128), "OK");
    // Same method as the corner button, so both ways out of the settings behave alike.
    ok->onClick.AddListener(p, [p] { p->BtnClose(); });
    UiKit::Picture(home->transform(), "Logo", {0.5f, 0}, {0, 250}, {300, 300},
                   UiIcons::Make(GameIcon::Info, 128), UiKit::Hex(0x2F86E0, 0.18f));
    p->obj_SettingHome = home->gameObject();

    // The Survival pause: the fight goes on behind it.
    RectTransform* survival = UiKit::Fill(body, "SettingSurvival");
    Text* note = UiKit::Label(survival->transform(), "Note", {0.5f, 0}, {0, 260}, {760, 150},
                              "The fight goes on while you are here!", 42, UiKit::Hex(UiKit::kInkSoft),
                              TextAnchor::MiddleCenter, true);
    note->lineSpacing = 1.1f;
    // This layout and the next each get their own pair, so hiding a layout hides its buttons too;
    // both pairs call the same two methods.
    ContinueAndHome(survival->transform(), p);
    p->obj_SettingSurvival = survival->gameObject();

    // The Vazodo Rero pause with the day's ability.
    RectTransform* zombie = UiKit::Fill(body, "PauseZombie");
    Transform* z = zombie->transform();
    RectTransform* ability = UiKit::Node(z, "Ability", {0.5f, 0}, {0, 230}, {760, 250});
    Transform* a = ability->transform();
    UiKit::Picture(a, "Back", {0.5f, 0.5f}, {0, 0}, {760, 250}, SpriteFactory::RoundedBox(40),
                   UiKit::Hex(0xDDEBFF));
    // The icon ends at 24 + 190 = 214, so the name and the description, which both start at 236,
    // keep 22 clear of it.
    p->img_Ability = UiKit::Picture(a, "Icon", {0, 0.5f}, {24, 0}, {190, 190}, nullptr);
    Text* name = UiKit::Label(a, "Name", {0, 1}, {236, -24}, {500, 70}, "", 48, UiKit::Hex(0x1D4E9E),
                              TextAnchor::MiddleLeft, true);
    // One line whatever its length: a long name shrinks from 48 down to 30 at the least instead of
    // breaking.
    name->wrap = false;
    name->bestFit = true;
    name->bestFitMinSize = 30;
    name->bestFitMaxSize = 48;
    p->txt_Name_Ability = name;
    Text* des = UiKit::Label(a, "Description", {0, 0}, {236, 22}, {500, 130}, "", 34, UiKit::Hex(UiKit::kInk),
                             TextAnchor::UpperLeft);
    // A long description shrinks from 34 to no less than 24 to fit its 500 by 130 box, whose top
    // is 4 below the name.
    des->bestFit = true;
    des->bestFitMinSize = 24;
    des->bestFitMaxSize = 34;
    p->txt_Des_Ability = des;
    p->obj_Ability = ability->gameObject();
    Text* none = UiKit::Label(z, "NoAbility", {0.5f, 0}, {0, 260}, {760, 150}, "No ability today", 48,
                              UiKit::Hex(UiKit::kInkSoft), TextAnchor::MiddleCenter, true);
    p->obj_NoAbility = none->gameObject();
    ContinueAndHome(z, p);
    p->obj_PauseZombie = zombie->gameObject();

#ifndef NDEBUG
    // Needs the same NDEBUG condition as the definition of BuildCheat, which does not exist in
    // other builds.
    BuildCheat(f.root->transform(), p);
#endif
    return root;
}

}  // namespace vantorel
