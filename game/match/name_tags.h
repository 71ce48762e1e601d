#pragma once

#include "engine/core/ref.h"

namespace vantorel {

class CharacterBase;
class Indicator;

// Where the match touches the fighters' name tags (Indicator, the tag canvas's pool in
// GUIManager::listIndicator): handing a tag to a fighter at the set-up, fading it out at a
// death and back in at a re-entry. The three calls are gathered here so the match code names a
// tag's operations in one place only.
class NameTags {
  public:
    // Gives `fighter` the pool's tag `slot` (nothing when the pool is shorter) and sets it up for
    // that fighter: name, score and colour.
    static void SetUp(CharacterBase& fighter, int slot);
    // The fighter's tag fades in and is set up again (re-entry); nothing without a tag.
    static void FadeIn(CharacterBase& fighter);
    // The fighter's tag fades out (death); nothing without a tag.
    static void FadeOut(CharacterBase& fighter);
    // Whether the fighter carries a tag.
    static bool Has(const CharacterBase& fighter);
};

}  // namespace vantorel
