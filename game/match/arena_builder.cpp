#include "game/match/arena_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/gl_context.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"
#include "game/match/arena_building_mesh.h"
#include "game/match/arena_facade_painter.h"
#include "game/match/arena_ground_painter.h"
#include "game/match/arena_layout_loader.h"
#include "game/match/arena_models.h"
#include "game/match/arena_validator.h"
#include "game/presentation/clear_viewer.h"
#include "game/presentation/transparent_building.h"

namespace vantorel {

namespace {

constexpr const char* kWallTag = "MeshCollider";
constexpr float kHideVolumeHeight = 4.0f;  // fighters' bodies fit below this (metres)
constexpr float kHideVolumeMargin = 0.5f;  // beyond the building's sides
constexpr float kMaxHideDepth = 30.0f;
constexpr float kStandsUp = 1.0f;  // props whose parts reach this high open round the player

// The three materials and the see-through one of a building look with one facade style.
struct BuildingLook {
    // Body, trim and detail, in the order the renderer receives them.
    std::vector<std::shared_ptr<Material>> slots;
    std::shared_ptr<Material> transparent;
};

// The white tint leaves the texture's colours as painted; callers that need another tint or alpha
// set it afterwards.
std::shared_ptr<Material> White(const std::string& name, std::shared_ptr<Texture> texture) {
    auto m = Material::Create(name, Color(1.0f));
    m->SetMainTexture(std::move(texture));
    m->SetFloat("_Glossiness", 0.2f);
    return m;
}

class Builder {
  public:
    Builder(const ArenaLayout& l, const ArenaModels& m, Scene& s) : l_(l), m_(m), s_(s) {}

    ArenaWorld Run() {
        ArenaWorld w;
        w.camera = l_.camera;
        w.sky = l_.sky;
        w.energyPickups = l_.energyPickups;
        w.course = l_.course;
        Sky();
        root_ = s_.CreateGameObject("Arena");
        w.root = root_;
        w.ground = Ground();
        Boundary();
        w.buildings = Buildings();
        Props();
        Nodes(w);
        w.sun = Sun();
        return w;
    }

  private:
    GameObject* Child(const std::string& name, GameObject* parent) {
        return s_.CreateGameObject(name, parent ? parent->transform() : root_->transform());
    }

    // These settings are global rather than tied to the arena's objects, so they stay in force
    // until something overwrites them.
    void Sky() {
        RenderSettings::ambientLight = l_.sky.ambient;
        RenderSettings::ambientGroundColor = l_.sky.ambientGround;
        RenderSettings::fog = l_.sky.fog;
        RenderSettings::fogColor = l_.sky.fogColor;
        RenderSettings::fogStartDistance = l_.sky.fogStart;
        RenderSettings::fogEndDistance = l_.sky.fogEnd;
    }

    GameObject* Ground() {
        GameObject* g = Child("Ground", nullptr);
        auto* r = g->AddComponent<MeshRenderer>(PrimitiveMesh::Plane(l_.groundSize.x, l_.groundSize.y));
        // Nothing is drawn headless: the painted picture would only cost time there.
        r->SetSharedMaterial(White(
            "Ground", GLContext::current() ? ArenaGroundPainter::Paint(l_) : ArenaGroundPainter::Plain(l_)));
        r->shadowCastingMode = ShadowCastingMode::Off;
        auto* surface = g->AddComponent<NavMeshSurface>();
        surface->size = Vector3(l_.groundSize.x, 0.0f, l_.groundSize.y);
        // Fighters start small (a body 0.45 m across): the mesh keeps only a little less than that
        // clear of walls, on cells fine enough that every strip the player fits into (behind a
        // building at the ground's edge, between two buildings) stays on the mesh, so opponents can
        // follow the player anywhere. Bigger fighters brush walls at the mesh's edge.
        surface->settings.agentRadius = 0.2f;
        surface->settings.cellSize = 0.2f;

        // The city beyond the arena's edge, a little lower so the two never fight for a pixel.
        GameObject* out = Child("Outskirts", nullptr);
        const float far = std::max(l_.groundSize.x, l_.groundSize.y) * 4.0f;
        auto* o = out->AddComponent<MeshRenderer>(PrimitiveMesh::Plane(far, far));
        o->SetSharedMaterial(Material::Create("Outskirts", l_.groundColors.outside));
        o->shadowCastingMode = ShadowCastingMode::Off;
        out->transform()->SetPosition(Vector3(0.0f, -0.03f, 0.0f));
        return g;
    }

    // The object stands at height 0 and center.y goes into the box's own offset, so `yaw` turns
    // the wall about the vertical line through its centre.
    GameObject* Wall(const std::string& name, GameObject* parent, const Vector3& center, const Vector3& size,
                     float yaw, const char* tag) {
        GameObject* w = Child(name, parent);
        w->tag = tag;
        w->transform()->SetPosition(Vector3(center.x, 0.0f, center.z));
        w->transform()->SetEulerAngles(Vector3(0.0f, yaw, 0.0f));
        w->AddComponent<MeshCollider>()->AddBox(Vector3(0.0f, center.y, 0.0f), size);
        return w;
    }

    // Invisible walls round the ground and over the water: fighters stay on the arena.
    void Boundary() {
        GameObject* b = Child("Boundary", nullptr);
        // Each wall's centre lies half a thickness outside the edge, so its inner face is on the
        // edge itself. With a depth of 80 and a thickness of 2, the north wall is centred at 41
        // and begins at 40. North and south are longer by two thicknesses to close the corners.
        const float hx = l_.groundSize.x * 0.5f, hz = l_.groundSize.y * 0.5f,
                    t = ArenaBuilder::kBoundaryThickness;
        const float y = ArenaBuilder::kBoundaryHeight * 0.5f, h = ArenaBuilder::kBoundaryHeight;
        Wall("Edge_North", b, Vector3(0, y, hz + t * 0.5f), Vector3(l_.groundSize.x + 2 * t, h, t), 0,
             kWallTag);
        Wall("Edge_South", b, Vector3(0, y, -hz - t * 0.5f), Vector3(l_.groundSize.x + 2 * t, h, t), 0,
             kWallTag);
        Wall("Edge_East", b, Vector3(hx + t * 0.5f, y, 0), Vector3(t, h, l_.groundSize.y), 0, kWallTag);
        Wall("Edge_West", b, Vector3(-hx - t * 0.5f, y, 0), Vector3(t, h, l_.groundSize.y), 0, kWallTag);
        // Water boxes are 1.5 high and centred at 0.75, so they stand on the ground. They turn
        // with their area, whose 2D y is again world z.
        for (const ArenaArea& a : l_.areas)
            if (a.kind == ArenaAreaKind::Water)
                // Thrown weapons fly on over water: the wall keeps its default tag.
                Wall(a.name, b, Vector3(a.center.x, 0.75f, a.center.y), Vector3(a.size.x, 1.5f, a.size.y),
                     a.rotation, "Untagged");
    }

    const BuildingLook& Look(const ArenaModelInfo& info, int colors) {
        auto key = std::make_pair(static_cast<int>(info.facade), colors);
        auto it = looks_.find(key);
        if (it != looks_.end()) return it->second;
        const ArenaBuildingColors& c = l_.buildingColors[static_cast<size_t>(colors)];
        BuildingLook look;
        const std::string base = c.name + "_" + std::to_string(key.first);
        auto facade =
            ArenaFacadePainter::Facade(info.facade, c, static_cast<uint32_t>(colors * 31 + key.first));
        look.slots = {White(base + "_Body", facade),
                      White(base + "_Trim", ArenaFacadePainter::Swatch(c.trim)),
                      White(base + "_Detail", ArenaFacadePainter::Swatch(c.accent))};
        // Any building can stand between the camera and the fight round the player: each opens
        // over it (the renderer draws a building with the window only when the window can touch
        // it, so the others cost what plain ones do).
        for (const auto& m : look.slots) ClearViewer::SetMaterialTransparent(*m);
        // The see-through material draws all three slots: the facade texture, whose band also
        // holds the roof colour that trims and details sample, opening round the player.
        look.transparent = White(base + "_SeeThrough", facade);
        ClearViewer::SetMaterialTransparent(*look.transparent);
        return looks_.emplace(key, std::move(look)).first->second;
    }

    std::vector<Ref<GameObject>> Buildings() {
        std::vector<Ref<GameObject>> out;
        GameObject* parent = Child("Buildings", nullptr);
        const Vector3 cam = l_.camera.localPosition_2;
        // How steeply the match camera looks down at the player: a building of height h hides
        // the ground up to h / slope behind it.
        const float slope = cam.z < -0.1f ? std::max(0.2f, cam.y / -cam.z) : 10.0f;
        for (const ArenaBuilding& b : l_.buildings) {
            const ArenaModelInfo* info = m_.Find(b.model);
            if (!info || b.colors < 0 || b.colors >= static_cast<int>(l_.buildingColors.size())) continue;
            GameObject* go = Child(b.name, parent);
            go->tag = kWallTag;
            go->layer = ArenaBuilder::kBuildingLayer;
            go->transform()->SetPosition(ArenaLayout::World(b.position));
            go->transform()->SetEulerAngles(Vector3(0.0f, b.rotation, 0.0f));
            const BuildingLook& look = Look(*info, b.colors);
            auto mesh = ArenaBuildingMesh::Make(*info, b.size);
            auto* r = go->AddComponent<MeshRenderer>(mesh);
            r->SetSharedMaterials(look.slots);
            r->isStatic = true;
            go->AddComponent<MeshCollider>()->SetBoxes(ArenaBuildingMesh::Colliders(*info, b.size));
            if (b.seeThrough) HideVolume(go, *r, look, *mesh, slope);
            out.emplace_back(go);
        }
        return out;
    }

    // The ground behind a building as the match camera sees it, in world axes whatever the
    // building's turn.
    void HideVolume(GameObject* building, MeshRenderer& r, const BuildingLook& look, Mesh& mesh,
                    float slope) {
        // The bounds are taken after the turn, so a rotated building gets the upright box that
        // encloses it.
        const Bounds wb = mesh.bounds().Transformed(building->transform()->localToWorldMatrix());
        // At slope 1.5 a height of 9 gives 6 metres, while a height of 60 would give 40 and is cut
        // to 30.
        const float depth = std::min(kMaxHideDepth, wb.max().y / slope);
        const Vector3 lo(wb.min().x - kHideVolumeMargin, 0.0f, wb.min().z);
        // The camera looks from the -z side, so the hidden ground lies beyond the building's
        // largest z. The zone also includes the building's own footprint, since `lo` starts at its
        // smallest z.
        const Vector3 hi(wb.max().x + kHideVolumeMargin, kHideVolumeHeight, wb.max().z + depth);
        GameObject* v = s_.CreateGameObject(building->name + "_SeeThrough", building->transform());
        v->layer = ArenaBuilder::kIgnoreRaycastLayer;
        v->transform()->SetPosition((lo + hi) * 0.5f);
        // The volume is a child of the building and would otherwise turn with it; `size` is
        // measured along the world axes.
        v->transform()->SetRotation(Quat::Identity());
        auto* box = v->AddComponent<BoxCollider>();
        // As a trigger it notices fighters without blocking them.
        box->isTrigger = true;
        box->size = hi - lo;
        // Pairs the building's renderer with the see-through material of its look, ready for the
        // component to use.
        v->AddComponent<TransparentBuilding>()->listRenderer = {RendererTransparent::Of(r, look.transparent)};
    }

    void Props() {
        GameObject* parent = Child("Props", nullptr);
        const ModelLibrary& lib = m_.library();
        for (size_t i = 0; i < l_.props.size(); ++i) {
            const ArenaProp& p = l_.props[i];
            const ArenaModelInfo* info = m_.Find(p.model);
            if (!info) continue;
            GameObject* go = lib.Instantiate(p.model, parent->transform());
            if (!go) continue;
            go->name = p.model + "_" + std::to_string(i);
            go->transform()->SetPosition(ArenaLayout::World(p.position));
            go->transform()->SetEulerAngles(Vector3(0.0f, p.rotation, 0.0f));
            go->transform()->SetLocalScale(Vector3(p.scale));
            if (ArenaValidator::IsSolid(p, m_)) {
                go->tag = kWallTag;
                go->AddComponent<MeshCollider>()->SetBoxes(info->colliders);
            }
            // Trees, umbrellas, awnings, lamps: whatever stands taller than a metre can come
            // between the camera and the player, and opens round the player as the buildings do
            // (what lies flat, a bridge deck or a flower bed, stays whole).
            std::vector<Renderer*> drawn;
            go->GetComponentsInChildren<Renderer>(drawn, true);
            for (Renderer* r : drawn) {
                // Props stand where the layout puts them: their shadows are drawn once.
                r->isStatic = true;
                if (r->bounds().max().y < kStandsUp) continue;
                for (const auto& m : r->sharedMaterials())
                    if (m && m->renderQueue() <= RenderQueue::GeometryLast)
                        ClearViewer::SetMaterialTransparent(*m);
            }
        }
    }

    // The point's name must carry over to the object: AllNodes compares names to find out whether
    // a group's point and an arena start point are the same place.
    Transform* Node(const ArenaPoint& p, GameObject* parent) {
        GameObject* n = Child(p.name, parent);
        n->transform()->SetPosition(ArenaLayout::World(p.position));
        n->transform()->SetEulerAngles(Vector3(0.0f, p.rotation, 0.0f));
        return n->transform();
    }

    void Nodes(ArenaWorld& w) {
        GameObject* holder = Child("AllNodes", nullptr);
        auto* nodes = holder->AddComponent<AllNodes>();
        // Layout order matters. New players start in the first usable group, and early Zombie City
        // days draw from the first few.
        for (size_t g = 0; g < l_.startGroups.size(); ++g) {
            const ArenaStartGroup& sg = l_.startGroups[g];
            GameObject* group = Child("StartGroup_" + std::to_string(g), holder);
            Node_StartPlayer n;
            n.node_Player = Node(sg.player, group);
            for (const ArenaPoint& z : sg.zombies) n.node_Zombie.emplace_back(Node(z, group));
            w.startGroups.push_back(n);
        }
        GameObject* starts = Child("StartGame", holder);
        for (const ArenaPoint& p : l_.startGame) w.nodes_StartGame.emplace_back(Node(p, starts));
        GameObject* roam = Child("MoveAI", holder);
        for (const ArenaPoint& p : l_.moveAI) w.nodes_MoveAI.emplace_back(Node(p, roam));
        // The component and the returned world get separate lists that refer to the same
        // transforms. A later change to one list does not reach the other.
        nodes->nodes_Player = w.startGroups;
        nodes->nodes_StartGame = w.nodes_StartGame;
        nodes->nodes_MoveAI = w.nodes_MoveAI;
        w.allNodes = nodes;
    }

    Light* Sun() {
        GameObject* sun = Child("Directional Light", nullptr);
        // Only the angles are set, since a directional light's position does not affect its
        // lighting.
        sun->transform()->SetEulerAngles(l_.light.rotation);
        auto* light = sun->AddComponent<Light>();
        light->color = l_.light.color;
        light->intensity = l_.light.intensity;
        light->shadows = LightShadows::Soft;
        light->shadowStrength = l_.light.shadowStrength;
        light->shadowDistance = l_.light.shadowDistance;
        return light;
    }

    const ArenaLayout& l_;
    const ArenaModels& m_;
    Scene& s_;
    GameObject* root_ = nullptr;
    // Keyed by facade style and colour index. It lasts as long as the Builder; afterwards the
    // renderers' shared pointers keep the materials alive.
    std::map<std::pair<int, int>, BuildingLook> looks_;
};

}  // namespace

// Does no validation of its own beyond skipping buildings and props it cannot make; LoadAndBuild
// is the route that checks `requirements`.
ArenaWorld ArenaBuilder::Build(const ArenaLayout& layout, const ArenaModels& models, Scene& scene) {
    return Builder(layout, models, scene).Run();
}

std::optional<ArenaWorld> ArenaBuilder::LoadAndBuild(const std::string& name, Scene& scene,
                                                     const ArenaRequirements& requirements) {
    ArenaLayout layout;
    const ArenaStatus s = ArenaLayoutLoader::Load(ArenaLayoutLoader::DefaultDirectory(), name,
                                                  ArenaModels::Shared(), requirements, layout);
    // Returning here leaves the scene untouched, because loading comes before any object is
    // created.
    if (!s) {
        Log::Error("Arena not built: {}", s.message);
        return std::nullopt;
    }
    return Build(layout, ArenaModels::Shared(), scene);
}

}  // namespace vantorel
