#include "game/match/tutorial_course_builder.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/resources.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/gl_context.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_position.h"
#include "game/match/arena_world.h"
#include "game/match/floor_sign_painter.h"
#include "game/opponents/leader.h"
#include "game/opponents/opponent_prefabs.h"
#include "game/presentation/game_assets.h"
#include "game/presentation/standard_shader_utils.h"
#include "game/screens/end_tut.h"
#include "game/screens/form_game_play_parts.h"
#include "game/screens/gui_manager.h"
#include "game/screens/ui_kit.h"

namespace vantorel {

namespace {

constexpr const char* kWallTag = "MeshCollider";
constexpr float kArrowStagger = 0.07f;  // seconds between two arrows' drops
// The banner: where its cards rest and how far above the screen they wait, canvas units.
constexpr float kBannerTop = -70;
constexpr float kBannerHidden = 520;
constexpr float kBannerSlideSeconds = 0.4f;
constexpr float kFinishModelWidth = 14.0f;

Vector3 World(const Vector2& p, float y = 0.0f) {
    return Vector3(p.x, y, p.y);
}

GameObject* Piece(const char* name, Transform* parent) {
    GameObject* go = GameAssets::Shared().models.Instantiate(name, parent);
    if (!go)
        Log::Warning("TutorialCourse: the model {} is missing; that piece of the course is not drawn", name);
    return go;
}

// A piece dropping into place when its stage opens: the tween is played by the stage trigger.
TweenPosition* Drop(GameObject* piece, float delay) {
    auto* drop = piece->AddComponent<TweenPosition>();
    drop->from = piece->transform()->localPosition() + Vector3(0, TutorialCourseBuilder::kDropHeight, 0);
    drop->to = piece->transform()->localPosition();
    drop->duration = TutorialCourseBuilder::kDropSeconds;
    drop->delay = delay;
    drop->ease = Ease::BounceOut;
    drop->SetEnabled(false);
    return drop;
}

// Words on the floor: a flat quad with the painted text, lying on the ground, the foot of the
// letters toward the camera.
GameObject* Sign(const CourseSign& sign, Transform* parent) {
    GameObject* go = CreateGameObject("Sign_" + sign.text, parent);
    go->transform()->SetPosition(World(sign.position, 0.02f));
    go->transform()->SetEulerAngles(Vector3(0, sign.rotation, 0));
    float aspect = 5.0f;
    std::shared_ptr<Texture> picture;
    if (GLContext::current()) picture = FloorSignPainter::Paint(sign.text, sign.color, aspect);
    auto* r = go->AddComponent<MeshRenderer>(PrimitiveMesh::Plane(sign.width, sign.width / aspect));
    auto material = Material::Create("FloorSign", Color(1.0f));
    material->SetMainTexture(std::move(picture));
    material->SetFloat("_Glossiness", 0.1f);
    StandardShaderUtils::ChangeRenderMode(*material, StandardShaderUtils::BlendMode::Fade);
    r->SetSharedMaterial(material);
    r->shadowCastingMode = ShadowCastingMode::Off;
    return go;
}

// One stage's floor pieces under its node; every piece drops in when the stage opens.
GameObject* Stage(const CourseStage& stage, size_t k, Transform* parent,
                  std::vector<Ref<TweenPosition>>& drops) {
    GameObject* node = CreateGameObject("Stage_" + std::to_string(k) + "_" + stage.name, parent);
    float delay = 0;
    for (const CourseSign& sign : stage.signs) {
        drops.emplace_back(Drop(Sign(sign, node->transform()), delay));
        delay += kArrowStagger;
    }
    for (const CourseArrow& arrow : stage.arrows) {
        GameObject* holder = CreateGameObject("Arrow", node->transform());
        holder->transform()->SetPosition(World(arrow.position));
        holder->transform()->SetEulerAngles(Vector3(0, arrow.rotation, 0));
        Piece("course_arrow", holder->transform());
        drops.emplace_back(Drop(holder, delay));
        delay += kArrowStagger;
    }
    return node;
}

// The gate: barrier sections along the line, which sink when it opens, and the block that keeps
// the fighters out until then.
GameObject* Gate(const CourseLine& line, size_t k, Transform* parent, TweenPosition*& sink) {
    const Vector2 along = line.to - line.from;
    const float length = glm::length(along);
    const float yaw = std::atan2(along.x, along.y) * Mathf::Rad2Deg - 90.0f;  // the sections face along z
    const Vector2 mid = (line.from + line.to) * 0.5f;
    GameObject* gate = CreateGameObject("Gate_" + std::to_string(k), parent);
    gate->transform()->SetPosition(World(mid));
    gate->transform()->SetEulerAngles(Vector3(0, yaw, 0));

    GameObject* bars = CreateGameObject("Bars", gate->transform());
    const int sections =
        std::max(1, static_cast<int>(std::lround(length / TutorialCourseBuilder::kGateSection)));
    const float step = length / static_cast<float>(sections);
    for (int i = 0; i < sections; ++i)
        if (GameObject* s = Piece("course_gate", bars->transform()))
            s->transform()->SetLocalPosition(
                Vector3(-length * 0.5f + step * (static_cast<float>(i) + 0.5f), 0, 0));
    sink = bars->AddComponent<TweenPosition>();
    sink->from = Vector3(0.0f);
    sink->to = Vector3(0, -TutorialCourseBuilder::kSinkDepth, 0);
    sink->duration = TutorialCourseBuilder::kSinkSeconds;
    sink->ease = Ease::EaseIn;
    sink->SetEnabled(false);

    GameObject* block = CreateGameObject("Block", gate->transform());
    block->tag = kWallTag;
    block->layer = TutorialCourseBuilder::kGateLayer;
    block->AddComponent<MeshCollider>()->AddBox(Vector3(0, 1.0f, 0), Vector3(length + 1.0f, 2.0f, 0.8f));
    return gate;
}

EndTut* Trigger(const CourseZone& zone, int id, const std::string& name, Transform* parent) {
    GameObject* go = CreateGameObject(name, parent);
    go->transform()->SetPosition(World(zone.center));
    auto* box = go->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = Vector3(zone.size.x, TutorialCourseBuilder::kTriggerHeight, zone.size.y);
    box->center = Vector3(0, TutorialCourseBuilder::kTriggerHeight * 0.5f, 0);
    auto* trigger = go->AddComponent<EndTut>();
    trigger->id = id;
    return trigger;
}

// The banner card of a stage: a dark pill at the top with "STEP k OF n" over the caption. Its
// outer node slides in (played when the stage opens; on wake for the first stage), its inner card
// slides out (played when the stage after it opens).
GameObject* Caption(const CourseStage& stage, size_t k, size_t count, Transform* canvas, TweenPosition*& in,
                    TweenPosition*& out) {
    const std::string name = "Caption_" + std::to_string(k);
    RectTransform* slot = nullptr;
    in = FormGamePlayParts::SlideGroup(canvas, name.c_str(), {0, kBannerHidden}, k == 0, &slot);
    in->duration = kBannerSlideSeconds;
    RectTransform* card = UiKit::Fill(slot->transform(), "Card");
    out = card->gameObject()->AddComponent<TweenPosition>();
    out->from = Vector3(0.0f);
    out->to = Vector3(0, kBannerHidden, 0);
    out->duration = kBannerSlideSeconds;
    out->ease = Ease::EaseIn;
    out->SetEnabled(false);

    RectTransform* pill =
        FormGamePlayParts::DarkPill(card->transform(), "Pill", {0.5f, 1}, {0, kBannerTop}, {900, 190}, 0.45f);
    Transform* t = pill->transform();
    Text* step = UiKit::Label(t, "Step", {0.5f, 1}, {0, -14}, {860, 52},
                              "STEP " + std::to_string(k + 1) + " OF " + std::to_string(count), 36,
                              UiKit::Hex(0xFFD23F), TextAnchor::MiddleCenter, true);
    step->wrap = false;
    Text* words =
        FormGamePlayParts::WorldLabel(t, "Caption", {0.5f, 0}, {0, 26}, {860, 96}, stage.caption, 58);
    words->bestFit = true;
    words->bestFitMinSize = 34;
    words->bestFitMaxSize = 58;
    return slot->gameObject();
}

// The standing opponents, on their points of the first start group.
void Bots(const TutorialCourse& course, const ArenaWorld& world, GUIManager& gui,
          TutorialCourseParts& parts) {
    for (const CourseBot& b : course.bots) {
        const Transform* point = nullptr;
        if (!world.startGroups.empty())
            for (const Ref<Transform>& p : world.startGroups[0].node_Zombie)
                if (p && p->gameObject()->name == b.point) point = p.get();
        if (!point) {
            Log::Error("TutorialCourse: the bot {} has no point {}; it is left out", b.name, b.point);
            continue;
        }
        const Prefab* prefab = OpponentPrefabs::Bot();
        GameObject* made = prefab ? Instantiate(prefab, point->position(), point->rotation()) : nullptr;
        Leader* bot = made ? made->GetComponent<Leader>() : nullptr;
        if (!bot) {
            Log::Error("TutorialCourse: the bot {} could not be made", b.name);
            continue;
        }
        made->name = "Leader_Tut_" + b.name;
        bot->idChar = static_cast<int>(gui.listAllChar.size());
        bot->idMaterial = b.colour;
        bot->namePlayer = b.name;
        made->SetActive(false);
        gui.listAllChar.push_back(bot);
        parts.bots.push_back(bot);
    }
}

}  // namespace

TutorialCourseParts TutorialCourseBuilder::Build(const TutorialCourse& course, const ArenaWorld& world,
                                                 GUIManager& gui, Transform* formCanvas) {
    TutorialCourseParts parts;
    // The nav mesh is baked once, with the gates open: paths lead along the whole course, and the
    // gates block only while they stand.
    if (GameObject* ground = world.ground)
        if (auto* surface = ground->GetComponent<NavMeshSurface>()) surface->layerMask &= ~(1 << kGateLayer);
    GameObject* root = CreateGameObject("Course");
    Transform* banner = nullptr;
    if (formCanvas) {
        RectTransform* node = UiKit::Fill(formCanvas, "Banner");
        auto* leave = node->gameObject()->AddComponent<TweenPosition>();
        leave->from = Vector3(0.0f);
        leave->to = Vector3(0, kBannerHidden, 0);
        leave->duration = kBannerSlideSeconds;
        leave->ease = Ease::EaseIn;
        leave->SetEnabled(false);
        parts.bannerLeave = leave;
        banner = node->transform();
    }
    const size_t n = course.stages.size();
    std::vector<std::vector<Ref<TweenPosition>>> drops(n);
    std::vector<TweenPosition*> sinks(n, nullptr), captionIn(n, nullptr), captionOut(n, nullptr);
    std::vector<GameObject*> gateOf(n, nullptr);
    for (size_t k = 0; k < n; ++k) {
        const CourseStage& stage = course.stages[k];
        GameObject* node = Stage(stage, k, root->transform(), drops[k]);
        node->SetActive(k == 0);
        parts.stages.push_back(node);
        if (stage.gate) {
            gateOf[k] = Gate(*stage.gate, k, root->transform(), sinks[k]);
            parts.gates.push_back(gateOf[k]);
        }
        if (banner) parts.captions.push_back(Caption(stage, k, n, banner, captionIn[k], captionOut[k]));
    }
    // Each stage's trigger opens the next stage: its gate's block goes, the gate sinks, the next
    // stage's pieces drop in and the banner moves on.
    for (size_t k = 0; k + 1 < n; ++k) {
        const CourseStage& stage = course.stages[k];
        if (!stage.trigger || !gateOf[k]) continue;
        EndTut* t = Trigger(*stage.trigger, 0, "EndTut_Stage_" + std::to_string(k), root->transform());
        t->obj_Disable = gateOf[k]->transform()->Find("Block")->gameObject();
        t->obj_Enable = parts.stages[k + 1];
        if (sinks[k]) t->twn_Pos.emplace_back(sinks[k]);
        for (const Ref<TweenPosition>& d : drops[k + 1]) t->twn_Pos.push_back(d);
        if (captionOut[k]) t->twn_Pos.emplace_back(captionOut[k]);
        if (captionIn[k + 1]) t->twn_Pos.emplace_back(captionIn[k + 1]);
        parts.triggers.push_back(t);
    }
    if (const CourseStage& last = course.stages.back(); last.finish) {
        parts.triggers.push_back(Trigger(*last.finish, 1, "EndTut_Finish", root->transform()));
        GameObject* finish = CreateGameObject("Finish", root->transform());
        finish->transform()->SetPosition(World(last.finish->center));
        // Both models span a 14 m street; they stretch across the finish line's width.
        finish->transform()->SetLocalScale(Vector3(last.finish->size.x / kFinishModelWidth, 1, 1));
        Piece("course_finish_line", finish->transform());
        Piece("course_finish_arch", finish->transform());
    }
    Bots(course, world, gui, parts);
    return parts;
}

}  // namespace vantorel
