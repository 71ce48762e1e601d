/*
 * Builds the round colour card as a stack of circles: a faint ring, a white disc, the colour
 * swatch and a sheen, with a hidden arrow below when asked for. The component keeps references to
 * the parts that change later, so its owner recolours the swatch and ring and toggles the arrow
 * without searching the tree.
 */
#include "game/shop/card_color.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_factory.h"
#include "game/screens/ui_kit.h"

namespace vantorel {

Card_Color* Card_Color::Build(Transform* parent, const char* name, float x, float y, float size,
                              bool withArrow) {
    RectTransform* root = UiKit::Node(parent, name, {0.5f, 0.5f}, {x, y}, {size, size});
    Transform* t = root->transform();
    auto* card = root->gameObject()->AddComponent<Card_Color>();
    Image* ring = UiKit::Picture(t, "Outline", {0.5f, 0.5f}, {0, 0}, {size, size}, SpriteFactory::Circle(128),
                                 Color(0, 0, 0, 50.0f / 255.0f));
    ring->raycastTarget = true;  // the whole card takes the press
    card->outline = ring;
    // A card of size 100 gets an 80-unit swatch on an 84-unit white disc, which leaves a 2-unit
    // white rim and 8 units of ring showing around it.
    const float inner = size * 0.8f;
    UiKit::Picture(t, "Back", {0.5f, 0.5f}, {0, 0}, {inner + 4, inner + 4}, SpriteFactory::Circle(128),
                   UiKit::Hex(0xFFFFFF));
    card->img_Color =
        UiKit::Picture(t, "Color", {0.5f, 0.5f}, {0, 0}, {inner, inner}, SpriteFactory::Circle(128));
    // A sheen across the top half so a dark swatch still reads as a button.
    UiKit::Picture(t, "Sheen", {0.5f, 0.5f}, {0, inner * 0.22f}, {inner * 0.62f, inner * 0.3f},
                   SpriteFactory::Circle(64), Color(1, 1, 1, 0.22f));
    // Without the arrow obj_Arrow stays null, so it has to be tested before use.
    if (withArrow) {
        // For size 100 the arrow's centre lies 76 below the card's centre; being 44 high, it
        // starts 4 units under the card's edge.
        Image* arrow = UiKit::Picture(t, "Arrow", {0.5f, 0.5f}, {0, -size * 0.5f - 26}, {44, 44},
                                      SpriteFactory::MakeIcon(Icon::Arrow, 64), UiKit::Hex(0xFF7A1F));
        arrow->transform()->SetLocalEulerAngles({0, 0, 90});  // points up at the card
        arrow->gameObject()->SetActive(false);
        card->obj_Arrow = arrow->gameObject();
    }
    auto* button = root->gameObject()->AddComponent<Button>();
    button->targetGraphic = ring;
    card->button = button;
    return card;
}

}  // namespace vantorel
