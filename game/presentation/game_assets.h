#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/model_library.h"
#include "game/presentation/fighter_rig_builder.h"
#include "game/presentation/icon_library.h"
#include "game/presentation/sound_library.h"
#include "game/presentation/texture_library.h"

namespace vantorel {

struct Catalogue;

// The presentation content of the game, loaded once at start from the assets folder: models
// (assets/models), textures (assets/textures), sounds (assets/sounds), the drawn icons and the
// fighter rig builder over those models. CheckCatalogue tells whether every id the catalogue uses
// resolves.
class GameAssets {
  public:
    GameAssets();
    ~GameAssets();
    GameAssets(const GameAssets&) = delete;
    GameAssets& operator=(const GameAssets&) = delete;

    ModelLibrary models;
    TextureLibrary textures;
    IconLibrary icons;
    SoundLibrary sounds;
    std::unique_ptr<FighterRigBuilder> rigs;

    // Loads every part; false when any file failed (what loaded stays usable; `errors` and the
    // log name each fault).
    bool Load(const std::string& assetsDir, std::vector<std::string>* errors = nullptr);
    bool ok() const { return ok_; }
    // The faults of the last Load, one line each.
    const std::vector<std::string>& loadErrors() const { return loadErrors_; }

    // Every problem between the catalogue and these assets, one line each ("weapons.json:
    // listWeapon[2] \"hammer\": rightHandObject.mesh3D \"weapon_hammer\": no such model"); empty when
    // every model exists with as many material slots as its colour list and every texture, picture
    // and sound resolves.
    std::vector<std::string> CheckCatalogue(const Catalogue& catalogue) const;

    // The assets folder of this build.
    static std::string DefaultDirectory();
    // The assets of this build's folder, loaded on first use (faults are logged). The fighters'
    // components dress themselves from it: models, textures and sounds by catalogue id.
    static GameAssets& Shared();

  private:
    bool ok_ = false;
    std::vector<std::string> loadErrors_;
};

}  // namespace vantorel
