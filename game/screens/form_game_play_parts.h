#pragma once

#include <memory>
#include <string>

#include "engine/core/types.h"
#include "game/screens/ui_kit.h"

namespace vantorel {

class Button;
class FormGamePlay;
class GameObject;
class GUIManager;
class RectTransform;
class Sprite;
class Text;
class Transform;
class TweenPosition;
class TweenScale;

// The pieces BuildFormGamePlay is made of, shared by its lobby and HUD halves. Sizes and places
// are canvas units of the 1080 x 1920 reference.
class FormGamePlayParts {
  public:
    // Seconds of a widget group's slide.
    static constexpr float kSlideSeconds = 0.35f;

    // A full-screen group whose content slides in from `hiddenOffset` to its place. `playOnWake`:
    // the slide plays when the group first wakes (lobby groups); otherwise the group starts
    // hidden at the offset, its slide off until played (the HUD).
    static TweenPosition* SlideGroup(Transform* parent, const char* name, Vector2 hiddenOffset,
                                     bool playOnWake, RectTransform** group);
    // A white label with a dark outline and drop shadow, for text over the arena.
    static Text* WorldLabel(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
                            const std::string& text, float fontSize);
    // A square glossy button with an icon and a caption under the icon.
    static Button* TileButton(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, float size,
                              const ButtonStyle& style, std::shared_ptr<Sprite> icon,
                              const std::string& caption);
    // The red "!" badge on a button's top-right corner, with its pop; hidden.
    static GameObject* TipBadge(Transform* button, TweenScale** pop);
    // A dark rounded strip behind text over the arena.
    static RectTransform* DarkPill(Transform* parent, const char* name, Vector2 anchor, Vector2 pos,
                                   Vector2 size, float alpha = 0.38f);
    // A gold counter (the kit's) at the top-right corner, in a group with its own slide.
    static GoldCounter Gold(Transform* parent, Vector2 hiddenOffset, bool playOnWake, TweenPosition** slide);

    // The HUD: pause button, alive counter, gold (Survival shows the first two).
    static void BuildHud(FormGamePlay& form, Transform* canvas);
    // The player's floating kill texts and size-up text on the player canvas, when it has none.
    static void BuildFloatingTexts(GUIManager& gui);

    // Small drawn pictures of the lobby.
    static std::shared_ptr<Sprite> PencilSprite();
    static std::shared_ptr<Sprite> ArrowSprite(bool right);
};

}  // namespace vantorel
