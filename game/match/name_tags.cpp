/*
 * Ties a fighter to one indicator of the GUI manager's pool and plays that indicator's alpha
 * tween. The reference that SetUp stores in the fighter is what the fades and Has read later, so
 * the fades skip a fighter that holds none.
 */
#include "game/match/name_tags.h"

#include "engine/core/object.h"
#include "engine/ui/tween_alpha.h"
#include "game/combat/character_base.h"
#include "game/common/plugin_extension.h"
#include "game/presentation/indicator.h"
#include "game/screens/gui_manager.h"

namespace vantorel {

bool NameTags::Has(const CharacterBase& fighter) {
    return Object::Resolve(fighter.indicator.handle()) != nullptr;
}

void NameTags::SetUp(CharacterBase& fighter, int slot) {
    const GUIManager* gui = GUIManager::instance;
    // Outside the pool or without a GUI, the fighter keeps its earlier tag.
    if (!gui || slot < 0 || static_cast<size_t>(slot) >= gui->listIndicator.size()) return;
    fighter.indicator = gui->listIndicator[static_cast<size_t>(slot)];
    if (Indicator* tag = fighter.indicator) tag->setUpIndicator(&fighter);
}

void NameTags::FadeIn(CharacterBase& fighter) {
    Indicator* tag = fighter.indicator;
    if (!tag) return;
    PluginExtension::PlayAToZ(tag->twn_Alpha.get());
    tag->setUpIndicator(&fighter);
}

void NameTags::FadeOut(CharacterBase& fighter) {
    if (Indicator* tag = fighter.indicator) PluginExtension::PlayZToA(tag->twn_Alpha.get());
}

}  // namespace vantorel
