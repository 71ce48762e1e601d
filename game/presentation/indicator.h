#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace vantorel {

class CharacterBase;
class Graphic;
class Image;
class LocationIndicator;
class Text;
class TweenAlpha;

// A fighter's name tag on the screen manager's tag canvas: the name and the score in the
// fighter's colour over its head, turning into an arrow at the screen edge while the fighter is
// off screen (the placing is its LocationIndicator's). The tags are a pool of the screen manager
// (GUIManager::listIndicator); the match hands them to fighters with setUpIndicator.
class Indicator : public Component {
  public:
    // Widths of the score box for one, two and three or more digits (tag units; the height stays).
    static constexpr float kBoxWidth1 = 340;
    static constexpr float kBoxWidth2 = 385;
    static constexpr float kBoxWidth3 = 430;

    Ref<LocationIndicator> locationIndicator;
    Ref<CharacterBase> data;                 // the fighter shown; empty until the tag is handed out
    std::vector<Ref<Graphic>> imageRenders;  // tinted with the fighter's colour (the box, the arrow)
    Ref<Image> img_BGKill;                   // the score's box
    Ref<Image> img_Rank;                     // the fighter's rank badge in the box; may be absent
    Ref<Text> txt_KillCount;                 // the fighter's score (point_gold)
    Ref<Text> txt_NamePlayer;                // the fighter's name, in its colour
    Ref<TweenAlpha> twn_Alpha;               // fades the whole tag in (forwards) and out

    // Binds the tag to `fighter` (its anchor, colour, name, rank badge and score) and shows it.
    void setUpIndicator(CharacterBase* fighter);
    // Shows the fighter's current score and sizes the box for its digits.
    void UpdateText();
    // Fades the tag out (the fighter died).
    void OnDeath();

    // The box width for a score: 340 for 0 to 9, 385 for 10 to 99, 430 from 100 on.
    static float BoxWidth(int score);
};

}  // namespace vantorel
