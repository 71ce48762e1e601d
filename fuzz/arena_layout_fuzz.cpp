// libFuzzer target for the arena layout reader: the input is assets/scenes/FormGamePlay_0.json
// (its "base" may name any shipped layout). A layout that reads and passes the checks has finite
// numbers, nodes on its ground, and reads the same a second time.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/fuzz_check.h"
#include "game/data/catalogue.h"
#include "game/data/catalogue_loader.h"
#include "game/match/arena_layout_loader.h"
#include "game/match/arena_models.h"
#include "game/match/arena_requirements.h"
#include "game/match/arena_validator.h"

namespace {

using namespace vantorel;
using fuzz::Check;

bool Finite(const Vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The ground is centred on the origin and its edges count: a width of 40 allows x from -20 to 20.
// A NaN coordinate fails both comparisons and so is off the ground.
bool OnGround(const ArenaLayout& l, const Vector2& p) {
    return std::fabs(p.x) <= l.groundSize.x / 2 && std::fabs(p.y) <= l.groundSize.y / 2;
}

// A short fingerprint for comparing two reads: the name, the list sizes and the start points in
// order. The other lists are compared by count alone, and coordinates to the six decimals
// std::to_string prints.
std::string Summary(const ArenaLayout& l) {
    std::string s = l.name + "|" + std::to_string(l.buildings.size()) + "|" + std::to_string(l.props.size()) +
                    "|" + std::to_string(l.startGroups.size()) + "|" + std::to_string(l.startGame.size()) +
                    "|" + std::to_string(l.moveAI.size());
    for (const ArenaPoint& p : l.startGame)
        s += "|" + std::to_string(p.position.x) + "," + std::to_string(p.position.y);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    // Loaded once per process and kept for later inputs, as are the requirements built from it.
    static const Catalogue catalogue = [] {
        Catalogue c;
        Check(CatalogueLoader::Load(CatalogueLoader::DefaultDirectory(), c).ok,
              "the shipped catalogue loads");
        return c;
    }();
    static const ArenaRequirements requirements = ArenaRequirements::ForScene("FormGamePlay_0", catalogue);
    const ArenaModels& models = ArenaModels::Shared();
    const std::string dir = ArenaLayoutLoader::DefaultDirectory();
    const ArenaLayoutLoader::BaseReader readBase =
        [&dir](const std::string& scene) -> std::optional<std::string> {
        // Only letters, digits and underscores pass, so a name with a slash or a dot never becomes
        // a path. The cast is needed because isalnum is undefined for negative char values.
        for (char c : scene)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return std::nullopt;
        return ArenaLayoutLoader::ReadFile(dir + "/" + scene + ".json");
    };

    const std::string_view text = fuzz::Text(data, size);
    ArenaLayout layout;
    const ArenaStatus read = ArenaLayoutLoader::FromText("FormGamePlay_0.json", text, readBase, layout);
    // Refusing an input is a normal outcome, as long as the status carries a message.
    if (!read) {
        Check(!read.message.empty(), "a refused layout says why");
        return 0;
    }
    const ArenaStatus checked = ArenaValidator::Check(layout, models, requirements);
    // A layout the validator turns down is fine too; the checks below hold only for one that
    // passed both stages.
    if (!checked) return 0;
    // Comes before the OnGround checks, which rely on it: an infinite ground would accept any
    // finite point.
    Check(Finite(layout.groundSize) && layout.groundSize.x > 0 && layout.groundSize.y > 0, "ground size");
    for (const ArenaBuilding& b : layout.buildings)
        Check(Finite(b.position) && std::isfinite(b.rotation) && std::isfinite(b.size.x) &&
                  std::isfinite(b.size.y) && std::isfinite(b.size.z),
              "building numbers");
    for (const ArenaProp& p : layout.props)
        Check(Finite(p.position) && std::isfinite(p.rotation) && std::isfinite(p.scale), "prop numbers");
    for (const ArenaStartGroup& g : layout.startGroups)
        Check(OnGround(layout, g.player.position), "group on the ground");
    for (const ArenaPoint& p : layout.startGame)
        Check(OnGround(layout, p.position), "start point on the ground");
    for (const ArenaPoint& p : layout.moveAI)
        Check(OnGround(layout, p.position), "roaming point on the ground");

    // Read into a fresh object from the same text and base reader, so nothing left in the first
    // layout can influence the second.
    ArenaLayout again;
    Check(static_cast<bool>(ArenaLayoutLoader::FromText("FormGamePlay_0.json", text, readBase, again)),
          "a layout reads the same a second time");
    Check(Summary(again) == Summary(layout), "a layout reads the same a second time");
    return 0;
}
