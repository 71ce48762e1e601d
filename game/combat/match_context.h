#pragma once

#include "game/data/enums.h"

namespace vantorel {

class GameManager;
class GUIManager;
struct GameSave;

// What the fighters and thrown weapons read about the match they are in, each with a safe answer
// when a piece is missing (a test scene without a save record or screen manager).
class MatchContext {
  public:
    static GameManager* gm();
    static GUIManager* gui();
    static GameSave* save();
    // The save's idMode: 0 Battle IO, 1 Survival, 2 Vazodo Rero, -1 the tutorial; 1 without a save.
    static int mode();
    static bool isZombieCity() { return mode() == 2; }
    // The save's sound switch; off without a save.
    static bool isSound();
    // The ability in force (None without a game manager).
    static Ability ability();
    static bool hasAbility(Ability a) { return ability() == a; }
    // The Vazodo Rero upgrade's value at the level the save has bought; 0 when the level or the
    // upgrade is missing.
    static float upgradeValue(Property property);
    static bool isIOS();
};

}  // namespace vantorel
