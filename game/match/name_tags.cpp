#include "game/match/name_tags.h"

#include "engine/core/object.h"
#include "game/combat/character_base.h"
#include "game/screens/gui_manager.h"

namespace vantorel {

// The tag's own set-up, fade-in and fade-out belong to the Indicator class of the tag canvas.
// Until that class is part of the game, a fighter is handed its pool slot and nothing is drawn:
// the three calls below are where Indicator::setUpIndicator and the tag's alpha tween are called.

bool NameTags::Has(const CharacterBase& fighter) {
    return Object::Resolve(fighter.indicator.handle()) != nullptr;
}

void NameTags::SetUp(CharacterBase& fighter, int slot) {
    const GUIManager* gui = GUIManager::instance;
    if (!gui || slot < 0 || static_cast<size_t>(slot) >= gui->listIndicator.size()) return;
    fighter.indicator = gui->listIndicator[static_cast<size_t>(slot)];
    // Indicator::setUpIndicator(fighter) goes here.
}

void NameTags::FadeIn(CharacterBase& fighter) {
    if (!Has(fighter)) return;
    // The tag's alpha tween played forwards from its start, then Indicator::setUpIndicator(fighter).
}

void NameTags::FadeOut(CharacterBase& fighter) {
    if (!Has(fighter)) return;
    // The tag's alpha tween played backwards from its end.
}

}  // namespace vantorel
