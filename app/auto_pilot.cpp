#include "app/auto_pilot.h"

#include <cmath>
#include <unordered_set>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/nav/nav_mesh.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/combat/player_controller.h"
#include "game/match/game_manager.h"
#include "game/presentation/character_model.h"
#include "game/presentation/obj_3d_component.h"
#include "game/screens/gui_manager.h"
#include "game/services/ad_screen.h"
#include "game/services/ads_manager.h"

namespace vantorel {

// The pilot draws from its own generator, started from a variant of the run's seed, and not from
// the shared Random that RunAutoplay seeds with the plain value.
AutoPilot::AutoPilot(uint64_t seed) : rng_(seed ^ 0xA070A070ull) {
    // What leads on, most wanted first: the results' continue prompts, then Play, then whatever
    // declines an offer or closes a dialog or an ad.
    wayOnButtons = {"BtnContinue", "TouchToContinue", "BtnPlay",  "BtnHome", "BtnNoThanks",
                    "BtnLoseIt",   "BtnOk",           "BtnClose", "AdClose"};
}

void AutoPilot::Drive(InputState& input) {
    const double now = Time::realtimeSinceStartupAsDouble();
    if (tapPending_) {
        input.PushPointerUp(tapAt_);
        tapPending_ = false;
        return;
    }
    GameManager* gm = GameManager::instance;
    GUIManager* gui = GUIManager::instance;
    PlayerController* player = gui ? gui->playerInstance.get() : nullptr;
    // An ad over the game (an app-open ad over the first screen, say) is closed first, as a
    // person would, whatever runs beneath it.
    const AdScreen* ads = AdsManager::Ins ? AdsManager::Ins->GetComponent<AdScreen>() : nullptr;
    const bool adOnScreen = ads && ads->obj_FullScreen && ads->obj_FullScreen->activeInHierarchy();
    bool playing = gm && gm->isGameRunning && !gm->isGameEnded && player && player->Hp > 0 &&
                   player->isCanMove && !GUIManager::isPause && !adOnScreen;
    if (playing) {
        DriveMatch(input, *player);
        return;
    }
    finger_.Lift(input);
    if (now >= nextTapAt_) DriveScreens(input);
}

// Where to go next, and whether to stand still and let the fighter throw.
Vector3 AutoPilot::ChooseGoal(PlayerController& player, bool& standToThrow) {
    standToThrow = false;
    GUIManager* gui = GUIManager::instance;
    Vector3 me = player.transform()->position();
    float reach = player.AttackRange();
    CharacterBase* nearest = nullptr;
    float best = 1e9f;
    for (auto& ref : gui->listAllChar) {
        CharacterBase* c = ref.get();
        if (!c || c == &player || c->Hp <= 0 || !c->gameObject()->activeInHierarchy()) continue;
        float d = Vec3::Distance(me, c->transform()->position());
        if (d < best) {
            best = d;
            nearest = c;
        }
    }
    bool weaponReady = player.characterModel && player.characterModel->weapon &&
                       player.characterModel->weapon->gameObject()->activeSelf();
    // Standing starts a little inside the full range: with a reach of 5 the enemy must be nearer
    // than 4.6. An attack already playing or a hidden weapon rules it out, and the pilot keeps
    // moving.
    if (nearest && best < reach * 0.92f && weaponReady && !player.isPlayingAttackAnim) {
        standToThrow = true;
        return me;
    }
    if (nearest) {
        Vector3 target = nearest->transform()->position();
        // Close in to just inside reach, sidestepping now and then so throws miss.
        if (best < reach * 1.3f && Time::timeAsDouble() < strafeUntil_) {
            Vector3 toward = Vec3::Normalize(target - me);
            // Turns the unit direction by a right angle on the ground. Facing (0, 0, 1) with side
            // 1 gives (1, 0, 0), so the goal lies three units to the side and half a unit nearer
            // the enemy.
            Vector3 side(toward.z * strafeSide_, 0, -toward.x * strafeSide_);
            return me + side * 3.0f + toward * 0.5f;
        }
        return target;
    }
    // With no living opponent in the list, wander to a random point up to ten units off along x
    // and z.
    return me + Vector3(rng_.Range(-10.0f, 10.0f), 0, rng_.Range(-10.0f, 10.0f));
}

void AutoPilot::DriveMatch(InputState& input, PlayerController& player) {
    const double t = Time::timeAsDouble();
    if (t < holdStillUntil_) {
        finger_.Lift(input);
        return;
    }
    if (t >= reactAt_) {
        // A person reacts in a fifth of a second or so, not every frame.
        reactAt_ = t + rng_.Range(0.12f, 0.25f);
        bool stand = false;
        goal_ = ChooseGoal(player, stand);
        standing_ = stand;
        if (stand) {
            // Long enough for the 0.23 s (0.36 s strong) wind-up to end in a throw.
            holdStillUntil_ = t + (player.energy > 0 ? 0.45 : 0.32);
            if (rng_.value() < 0.5f) {
                strafeUntil_ = t + 0.8 + holdStillUntil_ - t;
                strafeSide_ = rng_.value() < 0.5f ? -1.0f : 1.0f;
            }
            finger_.Lift(input);
            return;
        }
    }
    if (standing_) return;
    Vector3 me = player.transform()->position();
    if (t < detourUntil_) {
        finger_.Steer(input, detourDirection_);
        return;
    }
    Vector3 next = goal_;
    NavMeshPath path;
    if (NavMesh::isReady() && NavMesh::CalculatePath(me, goal_, NavMesh::AllAreas, path) &&
        path.corners.size() >= 2) {
        next = path.corners[1];
        for (size_t i = 1; i < path.corners.size(); ++i)
            if (Vec3::Distance(me, path.corners[i]) > 0.6f) {
                next = path.corners[i];
                break;
            }
    }
    Vector3 dir = next - me;
    dir.y = 0;
    if (glm::dot(dir, dir) < 0.04f) {
        finger_.Lift(input);
        return;
    }
    if (t >= progressCheckAt_) {
        const bool stuck = finger_.down() && Vec3::Distance(me, progressFrom_) < 0.5f;
        progressFrom_ = me;
        progressCheckAt_ = t + 1.0;
        if (stuck) {
            const float side = rng_.value() < 0.5f ? -1.0f : 1.0f;
            Vector3 away = Vec3::Normalize(dir);
            detourDirection_ = Vector3(away.z * side, 0, -away.x * side) - away * 0.5f;
            detourUntil_ = t + rng_.Range(0.6f, 1.4f);
            // The finger comes up and goes down afresh: a press the screen took for something
            // else (it landed while the screen still blocked touches) steers nothing.
            finger_.Lift(input);
            return;
        }
    }
    finger_.Steer(input, dir);
}

std::vector<Button*> AutoPilot::ShownButtons() {
    std::vector<Button*> buttons;
    // With an event system a button counts only when the topmost thing the UI's canvases hit at
    // its centre lies inside it, so the roots that hold none of those canvases (the arena and its
    // fighters, thousands of objects) cannot offer one and are not walked.
    const bool everyRoot = !EventSystem::current();
    std::unordered_set<const Transform*> canvasRoots;
    if (UISystem* ui = everyRoot ? nullptr : UISystem::Find())
        for (Canvas* c : ui->SortedCanvases()) {
            const Transform* t = c->transform();
            while (t->parent()) t = t->parent();
            canvasRoots.insert(t);
        }
    Scene* scenes[] = {&Engine::instance()->activeScene(), &Engine::instance()->persistentScene()};
    for (Scene* scene : scenes)
        for (GameObject* go : scene->GetRootGameObjects())
            if (everyRoot || canvasRoots.contains(go->transform()))
                go->GetComponentsInChildren<Button>(buttons);
    return buttons;
}

bool AutoPilot::ReachableCentre(const Selectable& widget, Vector2& at) {
    if (!widget.isActiveAndEnabled() || !widget.interactable) return false;
    auto* rt = widget.GetComponent<RectTransform>();
    if (!rt) return false;
    const Rect r = rt->worldRect();
    const Vector2 c(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    if (c.x < 0 || c.y < 0 || c.x > Screen::width() || c.y > Screen::height()) return false;
    // Only what a finger can reach: the widget must be the topmost thing there.
    if (EventSystem* events = EventSystem::current()) {
        GameObject* top = events->RaycastTopmost(c);
        if (!top || !top->transform()->IsChildOf(widget.transform())) return false;
    }
    at = c;
    return true;
}

bool AutoPilot::FindReachable(const std::vector<Button*>& buttons, const std::string& name, Vector2& at) {
    for (Button* b : buttons)
        if (b->gameObject()->name == name && ReachableCentre(*b, at)) return true;
    return false;
}

void AutoPilot::DriveScreens(InputState& input) {
    const double now = Time::realtimeSinceStartupAsDouble();
    nextTapAt_ = now + kLookAgain;
    // One walk over the scenes for every name: the buttons in the order a walk per name meets them.
    const std::vector<Button*> buttons = ShownButtons();
    for (const std::string& name : wayOnButtons) {
        Vector2 at(0.0f);
        if (!FindReachable(buttons, name, at)) continue;
        // A person reads a screen before tapping: the same button must have been there a moment.
        if (name != seenButton_) {
            seenButton_ = name;
            seenSince_ = now;
            return;
        }
        if (now - seenSince_ < readTime) return;
        input.PushPointerDown(at);
        tapAt_ = at;
        tapPending_ = true;
        seenButton_.clear();
        nextTapAt_ = now + tapInterval;
        return;
    }
    seenButton_.clear();
}

}  // namespace vantorel
