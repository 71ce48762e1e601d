/*
 * Folds the save's progress and then the fighters of the open match into one 64-bit value. Field
 * order is part of the result, so adding, dropping or moving a field changes the hash of an
 * otherwise equal run. A missing save or screen manager simply adds nothing.
 */
#include "app/state_hash.h"

#include <cmath>
#include <string>

#include "game/combat/character_base.h"
#include "game/data/data_loader.h"
#include "game/screens/gui_manager.h"

namespace vantorel {

namespace {

// FNV-1a, 64 bits: fixed, simple and the same everywhere.
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    // Widening gives each number eight bytes, so neighbouring values cannot run together.
    void Int(int64_t v) { Bytes(&v, sizeof v); }
    // Rounds to thousandths, so 1.2341 and 1.2344 both go in as 1234 and tiny float differences
    // mostly vanish.
    void Milli(float v) { Int(static_cast<int64_t>(std::llround(static_cast<double>(v) * 1000.0))); }
};

}  // namespace

uint64_t ComputeStateHash() {
    Fnv f;
    if (const auto& s = DataLoader::gameSave) {
        for (int v :
             {s->gold, s->goldIcrease, s->exp, s->rank, s->playTime, s->idMode, s->idWeapon, s->idSkin,
              s->idCharSkin, s->idMaterial, s->amountVideo, s->amountInter, s->zombie_level})
            f.Int(v);
        if (s->gameMode)
            for (const auto& m : *s->gameMode) {
                f.Int(m.bestCore);
                f.Int(m.top);
                f.Int(m.idMap);
            }
    }
    if (GUIManager* gui = GUIManager::instance) {
        for (const auto& ref : gui->listAllChar) {
            CharacterBase* c = ref.get();
            if (!c) {
                // An empty slot leaves a mark, so the same fighters with a gap between them hash
                // differently.
                f.Int(-1);
                continue;
            }
            f.Int(c->idChar);
            f.Int(c->Hp);
            f.Int(c->level);
            f.Int(c->kill_Exp);
            f.Int(c->point_gold);
            f.Milli(c->Huge);
            Vector3 p = c->transform()->position();
            f.Milli(p.x);
            f.Milli(p.y);
            f.Milli(p.z);
        }
    }
    return f.h;
}

}  // namespace vantorel
