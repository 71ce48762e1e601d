/*
 * Turns model JSON into the models arenas are built from, pairing each mesh with its body box,
 * wall pattern and blocking boxes. LoadDirectory picks files by name and hands them to Load, which
 * parses the text, puts the mesh into library_, lets ReadExtras fill an ArenaModelInfo and stores
 * it in infos_ once its checks have passed. A stored info points at a model found in library_, so
 * it must not be used after its ArenaModels is gone.
 */
#include "game/match/arena_models.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/content_folder.h"
#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "game/data/content_reader.h"

namespace vantorel {

namespace {

// substr stops at the end of s, so a name shorter than the prefix, such as "pro" against "prop_",
// compares unequal.
bool StartsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

// The match is exact, case included; `out` is untouched when nothing matches.
bool ParseFacade(std::string_view s, FacadeStyle& out) {
    static const std::pair<std::string_view, FacadeStyle> kNames[] = {{"windows", FacadeStyle::Windows},
                                                                      {"glass", FacadeStyle::Glass},
                                                                      {"shop", FacadeStyle::Shop},
                                                                      {"warehouse", FacadeStyle::Warehouse},
                                                                      {"house", FacadeStyle::House}};
    for (const auto& [n, f] : kNames)
        if (n == s) return out = f, true;
    return false;
}

// Reads the "arena" object of a model file into `info`.
bool ReadExtras(const nlohmann::json& j, ArenaModelInfo& info, ContentReader& r) {
    // The defaults are set before "arena" is looked for, so a file without it still gets a
    // footprint and one collider. The height is the top of the mesh above y = 0, not its full
    // extent: a mesh from -0.5 to 4 gets a footprint height of 4 but a box 4.5 tall.
    const Bounds b = info.model->bounds();
    info.footprint = Vector3(b.size().x, b.max().y, b.size().z);
    info.colliders = {{b.center, b.size(), Vector3(0.0f)}};
    if (!j.contains("arena")) return true;
    const nlohmann::json* a = r.Object(j, "arena");
    if (!a) return false;
    ContentReader::Scope scope(r, "arena");
    r.OnlyKeys(*a, {"footprint", "facade", "bay", "floor", "groundFloor", "colliders", "solid"});
    if (r.Vec3(*a, "footprint", info.footprint, false) &&
        (info.footprint.x <= 0.1f || info.footprint.y <= 0.1f || info.footprint.z <= 0.1f))
        r.Fail("footprint", "every side must be above 0.1 m");
    std::string facade;
    if (r.Text(*a, "facade", facade, false) && !ParseFacade(facade, info.facade))
        r.Fail("facade", "\"" + facade + "\" is not one of windows, glass, shop, warehouse, house");
    if (r.Float(*a, "bay", info.bay, false) && (info.bay < 0.5f || info.bay > 20.0f))
        r.Fail("bay", "expected 0.5 to 20 m");
    if (r.Float(*a, "floor", info.floor, false) && (info.floor < 0.5f || info.floor > 20.0f))
        r.Fail("floor", "expected 0.5 to 20 m");
    // Has to come after the footprint is read, as its height is the limit: with a height of 6, 5.9
    // passes and 6 fails.
    if (r.Float(*a, "groundFloor", info.groundFloor, false) &&
        (info.groundFloor < 0 || info.groundFloor >= info.footprint.y))
        r.Fail("groundFloor", "expected 0 up to below the footprint's height");
    r.Bool(*a, "solid", info.solid, false);
    if (const nlohmann::json* list = r.Array(*a, "colliders", false)) {
        // A given list replaces the box made from the mesh's bounds instead of adding to it.
        info.colliders.clear();
        for (size_t i = 0; i < list->size() && r.ok(); ++i) {
            ContentReader::Scope entry(r, ContentReader::Entry("colliders", i));
            const nlohmann::json& c = (*list)[i];
            if (!c.is_object()) {
                r.Fail("", "expected an object");
                break;
            }
            r.OnlyKeys(c, {"center", "size"});
            ColliderShape::Box box;
            r.Vec3(c, "center", box.center);
            r.Vec3(c, "size", box.size);
            if (r.ok() && (box.size.x <= 0 || box.size.y <= 0 || box.size.z <= 0))
                r.Fail("size", "every side must be above 0");
            // A faulty box may land here too, but the reader is then no longer ok, the loop ends
            // and Load drops the whole info.
            info.colliders.push_back(box);
        }
        if (r.ok() && info.colliders.empty()) r.Fail("colliders", "expected at least one box");
    }
    return r.ok();
}

}  // namespace

ArenaModels::ArenaModels() = default;
ArenaModels::~ArenaModels() = default;

bool ArenaModels::IsArenaModelName(std::string_view name) {
    return StartsWith(name, "building_") || StartsWith(name, "prop_") || StartsWith(name, "ground_");
}

bool ArenaModels::Load(std::string_view name, std::string_view text, std::string_view source,
                       std::string* error) {
    ContentReader r{std::string(source)};
    nlohmann::json j;
    if (!r.Parse(text, j)) {
        if (error) *error = r.error();
        return false;
    }
    // Building models without an "arena" section are other code's show pieces, not arena
    // buildings: left alone.
    if (StartsWith(name, "building_") && !j.contains("arena")) return true;
    // The mesh enters library_ before the arena checks run, so only Find tells whether a model was
    // accepted for arenas.
    if (!library_.Load(name, j, source, error)) return false;
    ArenaModelInfo info;
    info.name = std::string(name);
    info.model = library_.Find(name);
    info.building = StartsWith(name, "building_");
    if (!ReadExtras(j, info, r)) {
        if (error) *error = r.error();
        return false;
    }
    if (info.building && info.model->materials.size() < 3) {
        if (error)
            *error =
                std::string(source) + ": materials: a building needs 3 material slots (body, trim, details)";
        return false;
    }
    // Overrides a "solid": false in the file.
    if (info.building) info.solid = true;
    // std::move is only a cast here, so info.name is still intact when it serves as the key.
    // Loading a name again replaces its entry.
    infos_[info.name] = std::move(info);
    return true;
}

bool ArenaModels::LoadDirectory(const std::string& dir, std::vector<std::string>* errors) {
    // Only the models made for arenas; the folder holds the fighters' and weapons' too.
    loadErrors_.clear();
    const bool ok = ContentFolder::LoadEach(
        dir, nullptr,
        [this](const std::filesystem::path& f, const std::string& text, std::string* error) {
            // Other names count as success without being parsed, so they add no error.
            return !IsArenaModelName(f.stem().string()) || Load(f.stem().string(), text, f.string(), error);
        },
        &loadErrors_);
    // Appends, so messages the caller already holds stay; loadErrors_ covers this call alone.
    if (errors) errors->insert(errors->end(), loadErrors_.begin(), loadErrors_.end());
    return ok;
}

// The map's std::less<> allows the lookup without building a std::string. Loading other models
// later does not move the entry returned.
const ArenaModelInfo* ArenaModels::Find(std::string_view name) const {
    auto it = infos_.find(name);
    return it == infos_.end() ? nullptr : &it->second;
}

// Sorted by name, as the map is.
std::vector<std::string> ArenaModels::names() const {
    std::vector<std::string> out;
    for (const auto& [n, i] : infos_) out.push_back(n);
    return out;
}

std::string ArenaModels::DefaultDirectory() {
    return std::string(VANTOREL_ASSETS_DIR) + "/models";
}

ArenaModels& ArenaModels::Shared() {
    // The lambda runs once, on the first call. Faults do not stop it: the instance is returned
    // with the models that did load, and it is never deleted, so references to it stay valid until
    // the program ends.
    static ArenaModels* models = [] {
        auto* m = new ArenaModels();
        std::vector<std::string> errors;
        if (!m->LoadDirectory(DefaultDirectory(), &errors))
            for (const std::string& e : errors) Log::Error("Arena model not loaded: {}", e);
        return m;
    }();
    return *models;
}

}  // namespace vantorel
