#pragma once

#include <string>
#include <vector>

#include "game/data/catalogue.h"
#include "game/data/catalogue_loader.h"
#include "game/presentation/game_assets.h"

namespace vantorel::testing {

// The shipped catalogue and presentation assets, loaded once for all the tests that read them.
struct ShippedAssets {
    Catalogue catalogue;
    CatalogueStatus catalogueStatus;
    GameAssets assets;
    std::vector<std::string> errors;
    bool loaded = false;

    static ShippedAssets& Get() {
        static ShippedAssets s;
        static const bool once = [] {
            s.catalogueStatus = CatalogueLoader::Load(CatalogueLoader::DefaultDirectory(), s.catalogue);
            s.loaded = s.assets.Load(GameAssets::DefaultDirectory(), &s.errors);
            return true;
        }();
        (void)once;
        return s;
    }
};

}  // namespace vantorel::testing
