/*
 * Loads the game's models, textures and sounds from one folder, prepares the models for drawing
 * and for rig building, and checks catalogue ids against what was loaded. Load carries on after a
 * failure and gathers the faults, so one run reports as many as it can. Shared wraps a single
 * instance that is loaded on the first call. CheckCatalogue is a separate step that needs a
 * finished Load, and it passes ids to the Problems helper, which turns each mismatch into a line
 * of text.
 */
#include "game/presentation/game_assets.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/data/catalogue.h"
#include "game/data/content_reader.h"
#include "game/match/arena_models.h"

namespace vantorel {

namespace {

// Appends to a list owned by the caller and holds only references, so both the assets and the list
// must outlive it.
class Problems {
  public:
    Problems(const GameAssets& a, std::vector<std::string>& out) : a_(a), out_(out) {}

    // A model id with `slots` colours: it must exist and have exactly that many material slots.
    void Model(const std::string& where, const std::string& field, const std::string& id, size_t slots) {
        // The qualified name is needed because inside this class plain Model means the method. An
        // empty id gets no exemption here, unlike in the three checks below.
        const vantorel::Model* m = a_.models.Find(id);
        if (!m) {
            Add(where, field, id, "no such model in assets/models");
            return;
        }
        // The counts must be equal, not merely sufficient: a model with three slots and a list of
        // two colours is reported.
        if (m->materials.size() != slots)
            Add(where, field, id,
                "the model has " + std::to_string(m->materials.size()) + " material slots for " +
                    std::to_string(slots) + " colours");
    }
    // An empty id counts as "none chosen" and passes; the same holds for icons and sounds.
    void Texture(const std::string& where, const std::string& field, const std::string& id) {
        if (!id.empty() && !a_.textures.Has(id)) Add(where, field, id, "no such texture in assets/textures");
    }
    void Icon(const std::string& where, const std::string& field, const std::string& id) {
        if (!id.empty() && !a_.icons.Has(id)) Add(where, field, id, "no such picture among the game's icons");
    }
    void Sound(const std::string& where, const std::string& field, const std::string& id) {
        if (!id.empty() && !a_.sounds.Has(id)) Add(where, field, id, "no such sound in assets/sounds");
    }
    void Add(const std::string& where, const std::string& field, const std::string& id,
             const std::string& what) {
        out_.push_back(where + ": " + field + " \"" + id + "\": " + what);
    }

  private:
    const GameAssets& a_;
    std::vector<std::string>& out_;
};

}  // namespace

GameAssets::GameAssets() = default;
GameAssets::~GameAssets() = default;

std::string GameAssets::DefaultDirectory() {
    // The path is a macro set when the program is built, so another folder needs a rebuild or a
    // direct call to Load.
    return VANTOREL_ASSETS_DIR;
}

GameAssets& GameAssets::Shared() {
    static GameAssets shared;
    // A static initialiser runs once, even with several threads calling, so a failed load is not
    // tried again. Callers still get the object and can ask ok().
    static const bool loaded = [] {
        std::vector<std::string> errors;
        const bool ok = shared.Load(DefaultDirectory(), &errors);
        for (const std::string& e : errors) Log::Error("Game assets: {}", e);
        return ok;
    }();
    (void)loaded;
    return shared;
}

bool GameAssets::Load(const std::string& assetsDir, std::vector<std::string>* errors) {
    loadErrors_.clear();
    bool ok = models.LoadDirectory(assetsDir + "/models", &loadErrors_);
    // The call stands to the left of "&& ok" on purpose: the other way round, a failure in the
    // models would skip loading the textures, and then the sounds.
    ok = textures.LoadDirectory(assetsDir + "/textures", &loadErrors_) && ok;
    ok = sounds.LoadDirectory(assetsDir + "/sounds", &loadErrors_) && ok;
    // The arena's models are loaded by ArenaModels too, from the same files: one copy of their
    // meshes serves both (theirs, which keep their arrays for the buildings that copy them).
    std::vector<std::string> shared;
    // This compares path text, not folders, so the same folder spelled differently loads without
    // sharing and the list stays empty.
    if (assetsDir + "/models" == ArenaModels::DefaultDirectory())
        shared = models.ShareMeshesWith(ArenaModels::Shared().library());
    // The builder refers to this object's models, which is why they are declared before it and so
    // destroyed after it. A second Load replaces the builder, so do not keep a pointer to the old
    // one.
    rigs = std::make_unique<FighterRigBuilder>(models);
    // The fighters', weapons' and props' meshes are only drawn: the renderers share them as they
    // are (the arena's building shapes, which are copied and stretched, come from ArenaModels).
    for (const std::string& name : models.names())
        if (std::find(shared.begin(), shared.end(), name) == shared.end()) models.MarkDrawOnly(name);
    // Some models serve several kinds, so one missing file can give several lines: without
    // "crown_leader" there are three.
    for (FighterKind k : {FighterKind::Fighter, FighterKind::Zombie, FighterKind::Dog})
        for (const std::string& m : FighterRigBuilder::RequiredModels(k))
            if (!models.Find(m)) {
                loadErrors_.push_back(assetsDir + "/models: the fighter rig needs the model \"" + m + "\"");
                ok = false;
            }
    // Adds to the caller's list without clearing it, while loadErrors_ holds this run's faults
    // only.
    if (errors) errors->insert(errors->end(), loadErrors_.begin(), loadErrors_.end());
    ok_ = ok;
    return ok;
}

// Goes through the whole catalogue and does not stop at the first problem. The result is in
// catalogue order, with the file and entry at the front of each line.
std::vector<std::string> GameAssets::CheckCatalogue(const Catalogue& c) const {
    std::vector<std::string> out;
    Problems p(*this, out);
    for (size_t i = 0; i < c.listWeapon.size(); ++i) {
        const WeaponData& w = c.listWeapon[i];
        const std::string e = "weapons.json: " + ContentReader::Entry("listWeapon", i, w.keyID);
        // The held weapon's colour list sets the slot count for both models. With two colours, a
        // flying model with one slot is reported even if the held one fits.
        const size_t slots = w.rightHandObject.listColor.size();
        p.Model(e, "rightHandObject.mesh3D", w.rightHandObject.mesh3D, slots);
        // The flying copy takes the held model's colours slot by slot.
        p.Model(e, "damagePrefab.mesh3D", w.damagePrefab.mesh3D, slots);
        p.Sound(e, "damagePrefab.audioClip_GamePlay", w.damagePrefab.audioClip_GamePlay);
        p.Sound(e, "damagePrefab.audioClip_ZombieCity", w.damagePrefab.audioClip_ZombieCity);
        p.Sound(e, "damagePrefab.audioClip_Attack", w.damagePrefab.audioClip_Attack);
        for (size_t s = 0; s < w.listSkin.size(); ++s)
            p.Texture(e, ContentReader::Entry("listSkin", s) + ".texture", w.listSkin[s].texture);
    }
    for (size_t i = 0; i < c.listCharSkin.size(); ++i) {
        const Data_CharSkin& s = c.listCharSkin[i];
        const std::string e = "char_skins.json: " + ContentReader::Entry("listCharSkin", i, s.keyID);
        p.Texture(e, "texure_Skin", s.texure_Skin);
        p.Icon(e, "iconSkin", s.iconSkin);
        for (size_t k = 0; k < s.listComponent.size(); ++k) {
            const CharSkin_Component& comp = s.listComponent[k];
            const std::string f = ContentReader::Entry("listComponent", k);
            p.Texture(e, f + ".texture", comp.texture);
            // A body-following piece is drawn with the rig's own overlay mesh, so it has no
            // separate model to look up. Its texture is checked before this skip.
            if (comp.isSkinMesh) continue;
            p.Model(e, f + ".obj_3D.mesh3D", comp.obj_3D.mesh3D, comp.obj_3D.listColor.size());
        }
    }
    for (size_t i = 0; i < c.listDataBoss.size(); ++i) {
        const Data_Boss& b = c.listDataBoss[i];
        const std::string e = "bosses.json: " + ContentReader::Entry("listDataBoss", i);
        // Each boss must name an existing hat model, since an empty model id is reported too.
        p.Model(e, "mesh_Hat.mesh3D", b.mesh_Hat.mesh3D, b.mesh_Hat.listColor.size());
        p.Icon(e, "sprite_Boss", b.sprite_Boss);
    }
    for (size_t i = 0; i < c.listMap.size(); ++i)
        p.Icon("maps.json: " + ContentReader::Entry("listMap", i), "icon", c.listMap[i].icon);
    p.Icon("maps.json", "iconMapComingSoon", c.iconMapComingSoon);
    for (size_t i = 0; i < c.listAbility.size(); ++i)
        p.Icon("abilities.json: " + ContentReader::Entry("listAbility", i), "icon", c.listAbility[i].icon);
    for (size_t i = 0; i < c.listProperty.size(); ++i)
        p.Icon("upgrades.json: " + ContentReader::Entry("listProperty", i), "icon", c.listProperty[i].icon);
    // The ranks are plain icon ids without a key, so the entry's index stands in the field's
    // place.
    for (size_t i = 0; i < c.sprite_Ranks.size(); ++i)
        p.Icon("ranks.json", ContentReader::Entry("sprite_Ranks", i), c.sprite_Ranks[i]);
    return out;
}

}  // namespace vantorel
