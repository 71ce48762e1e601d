// The pieces of the arena form: widget groups with their slides, labels over the arena, tile
// buttons and badges, the HUD and the player's floating texts.
#include "game/screens/form_game_play_parts.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_alpha.h"
#include "engine/ui/tween_position.h"
#include "engine/ui/tween_scale.h"
#include "engine/ui/vector_canvas.h"
#include "game/screens/form_game_play.h"
#include "game/screens/gui_manager.h"
#include "game/screens/popup_fit.h"
#include "game/screens/ui_icons.h"
#include "game/screens/ui_kit.h"

namespace vantorel {

namespace {

const Color kOutline(0.07f, 0.09f, 0.2f, 0.9f);
// The kill texts: labels in the ring, their fade, and where they stand (over the player, who
// stays near the screen centre in a match).
constexpr int kKillLabels = 6;
// Shared by the fade and the rise of a kill label, so both end together.
constexpr float kKillFadeSeconds = 1.1f;
// Offsets from the canvas centre. The size text starts 100 units below the kill texts.
const Vector2 kKillTextAt(0, 250);
const Vector2 kSizeTextAt(0, 150);

}  // namespace

// Builds an empty group that fills its parent, so children can be anchored to the screen's corners
// while one tween moves them all. The caller adds the content through `group`, which may be null
// if only the slide is wanted.
TweenPosition* FormGamePlayParts::SlideGroup(Transform* parent, const char* name, Vector2 hiddenOffset,
                                             bool playOnWake, RectTransform** group) {
    RectTransform* node = UiKit::Fill(parent, name);
    auto* slide = node->gameObject()->AddComponent<TweenPosition>();
    slide->from = Vector3(hiddenOffset, 0);
    slide->to = Vector3(0.0f);
    slide->duration = kSlideSeconds;
    slide->ease = Ease::EaseOut;
    // With the tween off nothing would move the group out of view, so it is placed at the offset
    // by hand. The slide later starts from that same point.
    if (!playOnWake) {
        slide->SetEnabled(false);
        node->SetAnchoredPosition(hiddenOffset);
    }
    if (group) *group = node;
    return slide;
}

// Sizes the outline and the shadow from the font so that large and small labels look alike, and
// turns wrapping off so the text stays on one line.
Text* FormGamePlayParts::WorldLabel(Transform* parent, const char* name, Vector2 anchor, Vector2 pos,
                                    Vector2 size, const std::string& text, float fontSize) {
    Text* label = UiKit::Label(parent, name, anchor, pos, size, text, fontSize, Color(1),
                               TextAnchor::MiddleCenter, true);
    label->wrap = false;
    label->useOutline = true;
    label->outlineColor = kOutline;
    // Eight percent of the font size but at least 3 units: a size of 84 gives 6.72, while 30 would
    // give 2.4 and gets 3.
    label->outlineWidth = std::max(3.0f, fontSize * 0.08f);
    label->useShadow = true;
    label->shadowColor = Color(0, 0, 0, 0.35f);
    label->shadowOffset = {0, -fontSize * 0.08f};
    return label;
}

// Everything inside is a share of `size`, so the tile scales as a whole. At 200 the icon is 120
// wide and sits 20 above the centre, and the caption box is 184 by 52.
Button* FormGamePlayParts::TileButton(Transform* parent, const char* name, Vector2 anchor, Vector2 pos,
                                      float size, const ButtonStyle& style, std::shared_ptr<Sprite> icon,
                                      const std::string& caption) {
    Button* button = UiKit::RoundButton(parent, name, anchor, pos, size, style, nullptr);
    Transform* t = button->transform();
    // A null icon leaves a tile with its caption alone.
    if (icon)
        UiKit::Picture(t, "Icon", {0.5f, 0.5f}, {0, size * 0.1f}, Vector2(size * 0.6f), std::move(icon));
    Text* label = UiKit::Label(t, "Caption", {0.5f, 0}, {0, size * 0.04f}, {size * 0.92f, size * 0.26f},
                               caption, size * 0.17f, Color(1), TextAnchor::MiddleCenter, true);
    label->wrap = false;
    // A long caption shrinks to stay on its single line, from 17 down to 10 percent of the tile's
    // size: 34 to 20 on a tile of 200.
    label->bestFit = true;
    label->bestFitMinSize = size * 0.1f;
    label->bestFitMaxSize = size * 0.17f;
    label->useOutline = true;
    label->outlineColor = UiKit::Hex(style.outline);
    label->outlineWidth = 3;
    return button;
}

// The badge is built once and left inactive; FormGamePlay::ReloadTips later switches it on and
// plays the pop handed out through `pop`.
GameObject* FormGamePlayParts::TipBadge(Transform* button, TweenScale** pop) {
    Image* badge = UiKit::Picture(button, "Tip", {1, 1}, {14, 14}, {74, 74}, SpriteFactory::Circle(128),
                                  UiKit::Hex(0xFF3B4E));
    // The pop scales about the pivot, so the pivot is moved to the middle; from a corner the badge
    // would grow sideways. The position is set anew because it is measured to the pivot: the
    // centre lies 16 units in from the button's corner, and the 74-unit circle sticks out by 21.
    badge->rectTransform()->SetPivot({0.5f, 0.5f});
    badge->rectTransform()->SetAnchoredPosition({-16, -16});
    UiKit::Picture(badge->transform(), "Rim", {0.5f, 0.5f}, {0, 0}, {74, 74}, SpriteFactory::Ring(128, 12),
                   Color(1));
    Text* mark = UiKit::Label(badge->transform(), "Mark", {0.5f, 0.5f}, {0, 2}, {74, 74}, "!", 52, Color(1),
                              TextAnchor::MiddleCenter, true);
    mark->wrap = false;
    auto* tween = badge->gameObject()->AddComponent<TweenScale>();
    tween->from = Vector3(0.2f, 0.2f, 1);
    tween->to = Vector3(1);
    tween->duration = 0.45f;
    tween->curve = TweenCurve::Punch(1.3f, 0.6f);
    // Off until asked for, so that showing the badge without its tween does not make it pop.
    tween->SetEnabled(false);
    badge->gameObject()->SetActive(false);
    if (pop) *pop = tween;
    return badge->gameObject();
}

// The returned node is the parent for the content; the dark box is its first child, so whatever
// the caller adds is drawn over it.
RectTransform* FormGamePlayParts::DarkPill(Transform* parent, const char* name, Vector2 anchor, Vector2 pos,
                                           Vector2 size, float alpha) {
    RectTransform* node = UiKit::Node(parent, name, anchor, pos, size);
    // The rounding is half the height, which makes the ends full half-circles, up to a cap of 64:
    // a height of 110 gives 55, a height of 200 gives 64.
    UiKit::Picture(node->transform(), "Back", {0.5f, 0.5f}, {0, 0}, size,
                   SpriteFactory::RoundedBox(static_cast<int>(std::min(size.y * 0.5f, 64.0f))),
                   Color(0.04f, 0.06f, 0.16f, alpha));
    return node;
}

// Gives the counter a slide group of its own, so the gold can move in or out apart from the
// widgets around it.
GoldCounter FormGamePlayParts::Gold(Transform* parent, Vector2 hiddenOffset, bool playOnWake,
                                    TweenPosition** slide) {
    RectTransform* group = nullptr;
    TweenPosition* tween = SlideGroup(parent, "GoldSlide", hiddenOffset, playOnWake, &group);
    GoldCounter gold = UiKit::MakeGoldCounter(group->transform(), {1, 1}, {-40, -48});
    if (slide) *slide = tween;
    return gold;
}

// Fills in the form's HUD fields as it builds. The pause button and the alive counter share one
// slide, the gold has another, and both start hidden 420 units above their place with their tweens
// off.
void FormGamePlayParts::BuildHud(FormGamePlay& form, Transform* canvas) {
    RectTransform* hud = UiKit::Fill(canvas, "Hud");
    RectTransform* top = nullptr;
    form.twn_Pos_Gameplay.push_back(SlideGroup(hud->transform(), "HudTop", {0, 420}, false, &top));
    Transform* t = top->transform();

    Button* pause = UiKit::RoundButton(t, "BtnPause", {0, 1}, {40, -48}, 124, UiKit::kBlue,
                                       UiIcons::Make(GameIcon::Pause, 128));
    FormGamePlay* f = &form;
    // The lambda keeps a plain pointer, so it may run only while the form exists.
    pause->onClick.AddListener(&form, [f] { f->BtnPause(); });
    form.obj_Pause_Survival = pause->gameObject();

    RectTransform* alive = DarkPill(t, "Alive", {0, 1}, {190, -55}, {330, 110}, 0.45f);
    UiKit::Picture(alive->transform(), "Icon", {0, 0.5f}, {12, 2}, {88, 88},
                   SpriteFactory::MakeIcon(Icon::Skull, 128));
    Text* count = WorldLabel(alive->transform(), "Count", {0, 0.5f}, {104, 2}, {214, 96}, "Alive: ", 50);
    // WorldLabel centres its text; aligned left, the words stay put beside the icon when the
    // number gains or loses a digit.
    count->alignment = TextAnchor::MiddleLeft;
    count->bestFit = true;
    count->bestFitMinSize = 30;
    count->bestFitMaxSize = 50;
    form.obj_Alive = alive->gameObject();
    form.txt_alive = count;

    TweenPosition* goldSlide = nullptr;
    // Its parent is the HUD, not the sliding top group; inside that group the gold would be moved
    // by both slides at once.
    GoldCounter gold = Gold(hud->transform(), {0, 420}, false, &goldSlide);
    form.txt_Gold_Gameplay = gold.txt_Gold;
    form.twn_Pos_Gold_Gameplay = goldSlide;
    // On a phone narrower than the row (the pause button, the alive counter, a gap, the gold
    // counter) they shrink in their corners instead of running into each other.
    auto* fit = hud->gameObject()->AddComponent<PopupFit>();
    // The row from left to right: the counter's left edge at 190, its width of 330, a gap of 40,
    // the gold counter's 360 and its right margin of 40, 960 units in all. Keep it in step with
    // the positions and sizes above.
    fit->designWidth = 190 + 330 + 40 + 360 + 40;
    fit->shrink = {pause->transform(), alive->transform(), gold.root->transform()};
}

// Builds the labels and their tweens once per player canvas and hands them to the screen manager,
// which holds them from then on.
void FormGamePlayParts::BuildFloatingTexts(GUIManager& gui) {
    Canvas* canvas = gui.playerCanvas;
    // Filled lists mean the texts already exist. A second run would append another set of labels
    // to the same lists.
    if (!canvas || !gui.txt_AddKillPoint.empty()) return;
    RectTransform* root = UiKit::Fill(canvas->transform(), "FloatingTexts");
    // Each pass appends one entry to each of three lists, so one index names a label, its fade and
    // its rise. Anything added or removed must keep the lists in step.
    for (int i = 0; i < kKillLabels; ++i) {
        Text* label =
            WorldLabel(root->transform(), "KillPoint", {0.5f, 0.5f}, kKillTextAt, {400, 120}, "", 84);
        label->gradientTop = UiKit::Hex(0xFFF3A0);
        label->gradientBottom = UiKit::Hex(0xFFB020);
        label->useGradient = true;
        label->color.a = 0;  // shown only while its tweens play
        auto* fade = label->gameObject()->AddComponent<TweenAlpha>();
        fade->from = 1;
        fade->to = 0;
        fade->duration = kKillFadeSeconds;
        fade->ease = Ease::EaseIn;
        fade->forTheEyeOnly = true;
        fade->SetEnabled(false);
        auto* rise = label->gameObject()->AddComponent<TweenPosition>();
        // Taken from where the label was just placed, so moving kKillTextAt moves the whole rise
        // with it.
        rise->from = label->transform()->localPosition();
        rise->to = rise->from + Vector3(0, 55, 0);
        rise->duration = kKillFadeSeconds;
        rise->ease = Ease::EaseOut;
        rise->forTheEyeOnly = true;
        rise->SetEnabled(false);
        gui.txt_AddKillPoint.push_back(label);
        gui.twn_Alpha_Kill.push_back(fade);
        gui.twn_Position_Kill.push_back(rise);
    }
    // A single label rather than a ring, so a new size text takes the place of the one before.
    Text* size = WorldLabel(root->transform(), "SizeUp", {0.5f, 0.5f}, kSizeTextAt, {500, 110}, "", 70);
    size->color.a = 0;
    auto* fade = size->gameObject()->AddComponent<TweenAlpha>();
    // Fades in, the reverse of the kill labels, and is fully visible after 0.25 seconds while the
    // rise goes on to 0.6.
    fade->from = 0;
    fade->to = 1;
    fade->duration = 0.25f;
    fade->forTheEyeOnly = true;
    fade->SetEnabled(false);
    auto* rise = size->gameObject()->AddComponent<TweenPosition>();
    rise->from = size->transform()->localPosition();
    // The rise of 100 units ends at the height where the kill texts start, 150 + 100 = 250.
    rise->to = rise->from + Vector3(0, 100, 0);
    rise->duration = 0.6f;
    rise->ease = Ease::EaseOut;
    rise->forTheEyeOnly = true;
    rise->SetEnabled(false);
    gui.txt_Size = size;
    gui.twn_Alpha_SizeUp = fade;
    gui.twn_Position_SizeUp = rise;
}

// Drawn on the first call and shared by all later ones, so a change made to the returned sprite
// shows wherever it is used.
std::shared_ptr<Sprite> FormGamePlayParts::PencilSprite() {
    static std::shared_ptr<Sprite> pencil = [] {
        VectorCanvas v(96, 96);
        const Color ink(1);
        v.Fill(Shape::Capsule({30, 30}, {74, 74}, 12), ink);
        v.Fill(Shape::Polygon({{10, 10}, {32, 18}, {18, 32}}), ink);
        // The order matters: the gap is cut out of the finished body, and the rubber is drawn
        // afterwards so that the cut does not eat into it.
        v.Erase(Shape::Capsule({62, 62}, {70, 70}, 13));  // the rubber's band
        v.Fill(Shape::Capsule({66, 66}, {78, 78}, 10), ink);
        return Sprite::Create(v.ToTexture());
    }();
    return pencil;
}

// Keeps one sprite for each direction, drawn when that direction is first asked for.
std::shared_ptr<Sprite> FormGamePlayParts::ArrowSprite(bool right) {
    static std::shared_ptr<Sprite> sprites[2];
    std::shared_ptr<Sprite>& s = sprites[right ? 1 : 0];
    if (!s) {
        VectorCanvas v(96, 96);
        // Mirrors the drawing about x = 48. For right the arms run from x 34 to a tip at 64; for
        // left they run from 62 to a tip at 32.
        const float d = right ? 1.0f : -1.0f;
        // A thick chevron pointing sideways.
        v.Fill(Shape::Capsule({48 - 14 * d, 20}, {48 + 16 * d, 48}, 11), Color(1));
        // Starts at the tip where the first arm ended, so the two rounded ends merge into one
        // joint.
        v.Fill(Shape::Capsule({48 + 16 * d, 48}, {48 - 14 * d, 76}, 11), Color(1));
        s = Sprite::Create(v.ToTexture());
    }
    return s;
}

}  // namespace vantorel
