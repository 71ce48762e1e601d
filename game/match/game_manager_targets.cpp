// GameManager: the nearest-target search, the bots' weapon draw and the pool of hit effects.
#include <algorithm>
#include <cmath>
#include <limits>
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
    int alive = 0;
    for (const Ref<CharacterBase>& ref : gui->listAllChar)
        if (CharacterBase* c = ref) {
            fighters.push_back({c, c->transform()->position(), c->Hp > 0});
            alive += c->Hp > 0 ? 1 : 0;
        }
    // The visible pickups, in list order.
    std::vector<std::pair<int, Vector3>> pickups;
    for (size_t k = 0; k < gui->listEnergy.size(); ++k) {
        const Energy* e = gui->listEnergy[k];
        if (e && e->obj_3D && e->obj_3D->activeInHierarchy())
            pickups.emplace_back(static_cast<int>(k), e->transform()->position());
    }
    // A normal match's field (up to 32 living) is measured pair by pair in slot order, the lower
    // slot keeping a tie. A crowd is sorted along x: for each fighter the search runs outwards
    // both ways from its place in that order and stops on a side once the gap in x alone, squared,
    // passes the least squared distance found so far (a square only grows as the other two gaps
    // are added). Of the pairs within a hair of the least square the shortest is kept, the lower
    // slot winning a tie, as measuring them in slot order keeps: any length at the least has its
    // square within rounding of the least square, the rest are longer. A position that is not a
    // number makes every comparison false: then every pair is measured.
    constexpr int kSweepFrom = 32;
    std::vector<const Entry*> living;
    bool sweep = alive > kSweepFrom;
    if (sweep)
        for (const Entry& e : fighters)
            if (e.alive) {
                living.push_back(&e);
                sweep = sweep && std::isfinite(e.at.x) && std::isfinite(e.at.y) && std::isfinite(e.at.z);
            }
    const int n = static_cast<int>(living.size());
    std::vector<int> byX(sweep ? static_cast<size_t>(n) : 0);
    std::vector<float> xs(sweep ? static_cast<size_t>(n) : 0);
    if (sweep) {
        for (int k = 0; k < n; ++k) byX[static_cast<size_t>(k)] = k;
        std::sort(byX.begin(), byX.end(), [&](int a, int b) {
            return living[static_cast<size_t>(a)]->at.x < living[static_cast<size_t>(b)]->at.x;
        });
        for (int p = 0; p < n; ++p)
            xs[static_cast<size_t>(p)] = living[static_cast<size_t>(byX[static_cast<size_t>(p)])]->at.x;
    }
    constexpr float kHair = 1.0f + 1e-5f;
    for (Entry& i : fighters) {
        CharacterBase* nearest = nullptr;
        float best = -1;
        auto consider = [&](const Entry& j) {
            const float d = glm::length(j.at - i.at);
            if (!nearest || d < best) {
                nearest = j.c;
                best = d;
            }
        };
        if (sweep && std::isfinite(i.at.x) && std::isfinite(i.at.y) && std::isfinite(i.at.z)) {
            float least = std::numeric_limits<float>::infinity();
            // The winner so far by length, the lower slot keeping a tie: what measuring the
            // candidates in slot order with a strict comparison keeps.
            int bestK = -1;
            float bestLength = 0.0f, bestSquared = 0.0f;
            // Whether the search goes on past this place in x order.
            auto visit = [&](int p) {
                const float dx = xs[static_cast<size_t>(p)] - i.at.x;
                if (dx * dx > least * kHair) return false;
                const int k = byX[static_cast<size_t>(p)];
                const Entry& j = *living[static_cast<size_t>(k)];
                if (&j == &i) return true;
                const float dy = j.at.y - i.at.y, dz = j.at.z - i.at.z;
                const float squared = dx * dx + dy * dy + dz * dz;
                if (squared <= least * kHair) {
                    least = std::min(least, squared);
                    const float d = glm::length(j.at - i.at);
                    if (bestK < 0 || d < bestLength || (d == bestLength && k < bestK)) {
                        bestK = k;
                        bestLength = d;
                        bestSquared = squared;
                    }
                }
                return true;
            };
            const int from = static_cast<int>(std::lower_bound(xs.begin(), xs.end(), i.at.x) - xs.begin());
            auto sweepOut = [&] {
                for (int p = from; p < n && visit(p); ++p) {
                }
                for (int p = from - 1; p >= 0 && visit(p); --p) {
                }
            };
            sweepOut();
            // A pair met early, before the least square fell, may be kept by a length tie its
            // square is not within a hair of the least (only for squares next to zero, among
            // numbers too small to be spaced finely): then the sweep runs again with the least
            // known, where every pair it measures is within the hair.
            if (bestK >= 0 && !(bestSquared <= least * kHair)) {
                bestK = -1;
                sweepOut();
            }
            if (bestK >= 0) {
                nearest = living[static_cast<size_t>(bestK)]->c;
                best = bestLength;
            }
        } else {
            for (const Entry& j : fighters)
                if (&j != &i && j.alive) consider(j);
        }
        i.c->charMinDistance = nearest;
        i.c->minDistance = best;
        int nearestPickup = -1;
        float bestPickup = -1;
        for (const auto& [k, at] : pickups) {
            const float d = glm::length(at - i.at);
            if (nearestPickup == -1 || d < bestPickup) {
                nearestPickup = k;
                bestPickup = d;
            }
        }
        i.c->idMinDistance_Energy = nearestPickup;
        i.c->minDistance_Energy = bestPickup;
    }
}

// Starts from the player's weapon, or the saved one without a player, and may step it up twice.
// With weapon 5 free of ads, weapon 6 needing them and enough experience, g goes from 5 to 7 and
// the draw gives 4 to 7.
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
    // More than half of the experience needed to leave the rank earns the second step: with 100
    // needed, 51 passes and 50 does not.
    if (save && save->rank >= 0 && static_cast<size_t>(save->rank) < amountExp_NextRank.size() &&
        save->exp > amountExp_NextRank[static_cast<size_t>(save->rank)] / 2 && g + 1 < count)
        g += 1;
    // Low weapons pile up at 0 through the clamp: for g = 1 the draws -2, -1 and 0 all give weapon
    // 0.
    return std::clamp(Random::Range(g - 3, g + 1), 0, count - 1);
}

Card_Particle* GameManager::GetEffectGetHit() {
    GUIManager* gui = GUIManager::instance;
    if (!gui) return nullptr;
    // Nothing is reserved here: until the effect is activated, the next call returns the same one.
    for (const Ref<Card_Particle>& ref : gui->listEffectGetHit)
        if (Card_Particle* e = ref; e && !e->gameObject()->activeSelf()) return e;
    return nullptr;
}

}  // namespace vantorel
