// libFuzzer target for the catalogue readers: the input's first line names one catalogue file
// ("weapons.json"), the rest is that file's text, read over the shipped catalogue. A file read
// without fault and a catalogue that then passes the checks must hold what the game's code indexes
// without checking; a refused file is named in its message.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "game/data/catalogue.h"
#include "game/data/catalogue_loader.h"
#include "game/data/catalogue_validator.h"

namespace {

using vantorel::Catalogue;
using vantorel::CatalogueLoader;
using vantorel::fuzz::Check;

const Catalogue& Shipped() {
    static const Catalogue c = [] {
        Catalogue loaded;
        const vantorel::CatalogueStatus s =
            CatalogueLoader::Load(CatalogueLoader::DefaultDirectory(), loaded);
        Check(s.ok, "the shipped catalogue loads");
        return loaded;
    }();
    return c;
}

void CheckWhatTheCodeIndexes(const Catalogue& c) {
    Check(!c.listWeapon.empty() && !c.listCharSkin.empty() && !c.listMap.empty(), "lists the game needs");
    for (const auto& w : c.listWeapon) Check(!w.listSkin.empty(), "every weapon has a colour skin");
    Check(c.sprite_Ranks.size() == c.amountExp_NextRank.size(), "ranks and their experience");
    Check(c.listColors.size() == c.listColorsChar.size(), "interface and body colours");
    Check(c.MAX_DAY > 0, "days per stage");
    for (const auto& stage : c.listDataLevel)
        Check(stage.listLevel.size() >= static_cast<size_t>(c.MAX_DAY), "a day for every day of a stage");
    for (const auto& m : c.listMap)
        Check(m.dataAIStart >= 0 && m.dataAIStart < static_cast<int>(c.listDataAI.size()), "map bot profile");
    for (const auto& s : c.listCharSkin)
        Check(s.idMaterial >= -1 && s.idMaterial < static_cast<int>(c.listColors.size()), "skin colour");
    Check(std::isfinite(c.moveSpeed) && std::isfinite(c.hugeBase) && std::isfinite(c.hugeLevelUp), "tuning");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vantorel::fuzz::Quiet();
    const std::string_view input = vantorel::fuzz::Text(data, size);
    const size_t newline = input.find('\n');
    if (newline == std::string_view::npos) return 0;
    const std::string name(input.substr(0, newline));
    bool known = false;
    for (const std::string& f : CatalogueLoader::FileNames()) known = known || f == name;
    if (!known) return 0;

    Catalogue c = Shipped();
    const vantorel::CatalogueStatus read = CatalogueLoader::ReadFile(name, input.substr(newline + 1), c);
    if (!read) {
        Check(read.message.rfind(name + ": ", 0) == 0, "a refused file is named first");
        return 0;
    }
    const vantorel::CatalogueStatus checked = vantorel::CatalogueValidator::Validate(c);
    if (checked)
        CheckWhatTheCodeIndexes(c);
    else
        Check(!checked.message.empty(), "a refused catalogue says why");
    return 0;
}
