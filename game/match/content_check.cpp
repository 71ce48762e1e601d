/*
 * Gathers start-up content problems into one flat list: the errors recorded by the asset and model
 * stores, the catalogue's mismatches, and the result of a trial load of each listed arena layout.
 */
#include "game/match/content_check.h"

#include "game/data/enums.h"
#include "game/match/arena_layout_loader.h"
#include "game/match/arena_models.h"
#include "game/match/arena_requirements.h"
#include "game/presentation/game_assets.h"

namespace vantorel {

std::vector<std::string> ContentCheck::Problems(const GameAssets& assets, const ArenaModels& models,
                                                const std::string& layoutsDir, const Catalogue& catalogue) {
    std::vector<std::string> out = assets.loadErrors();
    for (std::string& p : assets.CheckCatalogue(catalogue)) out.push_back(std::move(p));
    out.insert(out.end(), models.loadErrors().begin(), models.loadErrors().end());
    // The layouts are loaded against the same models and catalogue as the checks above, because a
    // scene's requirements are derived from the catalogue. The loaded layout is thrown away and
    // only a failed status matters, so a scene adds at most one line.
    for (FormUI form :
         {FormUI::FormGamePlay_0, FormUI::FormGamePlay_1, FormUI::FormGamePlay_2, FormUI::FormZombieCity}) {
        const std::string scene(EnumName(form));
        ArenaLayout layout;
        const ArenaStatus status = ArenaLayoutLoader::Load(
            layoutsDir, scene, models, ArenaRequirements::ForScene(scene, catalogue), layout);
        if (!status) out.push_back(status.message);
    }
    return out;
}

std::vector<std::string> ContentCheck::ProblemsOfThisBuild(const Catalogue& catalogue) {
    return Problems(GameAssets::Shared(), ArenaModels::Shared(), ArenaLayoutLoader::DefaultDirectory(),
                    catalogue);
}

}  // namespace vantorel
