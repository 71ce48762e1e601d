/*
 * Answers questions about the current match from two global sources: the game manager instance and
 * the loaded save. Both are looked up again on every call, so nothing is cached here and a missing
 * source yields the fallback value.
 */
#include "game/combat/match_context.h"

#include "game/data/data_loader.h"
#include "game/data/game_save.h"
#include "game/match/game_manager.h"
#include "game/screens/gui_manager.h"

namespace vantorel {

GameManager* MatchContext::gm() {
    return GameManager::instance;
}

GUIManager* MatchContext::gui() {
    return GUIManager::instance;
}

GameSave* MatchContext::save() {
    return DataLoader::gameSave.get();
}

int MatchContext::mode() {
    const GameSave* s = save();
    return s ? s->idMode : 1;
}

bool MatchContext::isSound() {
    const GameSave* s = save();
    return s && s->isSound;
}

Ability MatchContext::ability() {
    return GameManager::instance ? GameManager::instance->ability_Cur : Ability::None;
}

// The property's number indexes both the catalogue and the save's levels, and the level then
// indexes valueUpgrade. With values {0, 0.1, 0.2}, level 2 gives 0.2 and level 3 gives 0.
float MatchContext::upgradeValue(Property property) {
    const GameManager* g = GameManager::instance;
    const GameSave* s = save();
    const auto p = static_cast<size_t>(property);
    if (!g || !s || p >= g->listProperty.size() || p >= s->updateProperty.size()) return 0;
    const std::vector<float>& values = g->listProperty[p].valueUpgrade;
    const int level = s->updateProperty[p];
    if (level < 0 || static_cast<size_t>(level) >= values.size()) return 0;
    return values[static_cast<size_t>(level)];
}

bool MatchContext::isIOS() {
    return GameManager::instance && GameManager::instance->isIOS;
}

}  // namespace vantorel
