// GameManager: the nearest-target search, the bots' weapon draw and the pool of hit effects.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/combat/card_particle.h"
#include "game/combat/character_base.h"
#include "game/combat/player_controller.h"
#include "game/data/data_loader.h"
#include "game/data/game_save.h"
#include "game/match/energy.h"
#include "game/match/game_manager.h"
#include "game/screens/gui_manager.h"

namespace vantorel {

void GameManager::ReloadAll_CharMinDistance() {
    GUIManager* gui = GUIManager::instance;
    if (!gui) return;
    // Each fighter resolved and placed once; the pairs then compare plain numbers.
    struct Entry {
        CharacterBase* c;
        Vector3 at;
        bool alive;
    };
    std::vector<Entry> fighters;
    fighters.reserve(gui->listAllChar.size());
    for (const Ref<CharacterBase>& ref : gui->listAllChar)
        if (CharacterBase* c = ref) fighters.push_back({c, c->transform()->position(), c->Hp > 0});
    // The visible pickups, in list order.
    std::vector<std::pair<int, Vector3>> pickups;
    for (size_t k = 0; k < gui->listEnergy.size(); ++k) {
        const Energy* e = gui->listEnergy[k];
        if (e && e->obj_3D && e->obj_3D->activeInHierarchy())
            pickups.emplace_back(static_cast<int>(k), e->transform()->position());
    }
    // A pair is measured (a square root) only when its squared distance beats the best one's:
    // the root never falls as the square grows, so the pairs skipped could not have won, and the
    // winner and its distance are those of comparing every length.
    for (Entry& i : fighters) {
        CharacterBase* nearest = nullptr;
        float best = -1;
        float bestSquared = 0;
        for (const Entry& j : fighters) {
            if (&j == &i || !j.alive) continue;
            const Vector3 apart = j.at - i.at;
            const float squared = glm::dot(apart, apart);
            if (nearest && !(squared < bestSquared)) continue;
            const float d = glm::length(apart);
            if (!nearest || d < best) {
                nearest = j.c;
                best = d;
                bestSquared = squared;
            }
        }
        i.c->charMinDistance = nearest;
        i.c->minDistance = best;
        int nearestPickup = -1;
        float bestPickup = -1;
        float bestPickupSquared = 0;
        for (const auto& [k, at] : pickups) {
            const Vector3 apart = at - i.at;
            const float squared = glm::dot(apart, apart);
            if (nearestPickup != -1 && !(squared < bestPickupSquared)) continue;
            const float d = glm::length(apart);
            if (nearestPickup == -1 || d < bestPickup) {
                nearestPickup = k;
                bestPickup = d;
                bestPickupSquared = squared;
            }
        }
        i.c->idMinDistance_Energy = nearestPickup;
        i.c->minDistance_Energy = bestPickup;
    }
}

int GameManager::GetidWeaponAI() {
    const int count = static_cast<int>(listWeapon.size());
    if (count == 0) return 0;
    const GameSave* save = DataLoader::gameSave.get();
    const PlayerController* player =
        GUIManager::instance ? GUIManager::instance->playerInstance.get() : nullptr;
    int g = player ? player->idGun : (save ? save->idWeapon : 0);
    g = std::clamp(g, 0, count - 1);
    if (listWeapon[static_cast<size_t>(g)].amountVideoAds == 0 && g + 1 < count &&
        listWeapon[static_cast<size_t>(g + 1)].amountVideoAds > 0)
        g += 1;
    if (save && save->rank >= 0 && static_cast<size_t>(save->rank) < amountExp_NextRank.size() &&
        save->exp > amountExp_NextRank[static_cast<size_t>(save->rank)] / 2 && g + 1 < count)
        g += 1;
    return std::clamp(Random::Range(g - 3, g + 1), 0, count - 1);
}

Card_Particle* GameManager::GetEffectGetHit() {
    GUIManager* gui = GUIManager::instance;
    if (!gui) return nullptr;
    for (const Ref<Card_Particle>& ref : gui->listEffectGetHit)
        if (Card_Particle* e = ref; e && !e->gameObject()->activeSelf()) return e;
    return nullptr;
}

}  // namespace vantorel
