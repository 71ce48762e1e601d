#include "game/presentation/location_indicator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/combat/character_base.h"
#include "game/combat/match_context.h"
#include "game/combat/player_controller.h"
#include "game/match/game_manager.h"
#include "game/presentation/cam_follower.h"
#include "game/presentation/indicator.h"
#include "game/screens/form_base.h"
#include "game/screens/gui_manager.h"

namespace vantorel {

namespace {

// Screens taller than this height-to-width ratio measure the banner from a 16:9 height.
constexpr float kTallRatio = 11.0f / 6.0f;
// The banner is 207 pixels of a 2560-pixel-high reference screen.
constexpr float kBannerPixels = 207;
constexpr float kBannerReference = 2560;

}  // namespace

float LocationIndicator::BannerHeight(int screenWidth, int screenHeight) {
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    const float standard = w > 0 && h / w > kTallRatio ? w * 16 / 9 : h;
    return standard / kBannerReference * kBannerPixels;
}

Vector3 LocationIndicator::EdgePoint(Vector3 s, bool inFront, Vector2 screen, float rate, float bottom,
                                     float* angleDegrees) {
    const Vector3 c(screen.x / 2, screen.y / 2, 0);
    Vector3 p = s - c;
    if (!inFront) p = Vector3(-p.x, -p.y, p.z);  // seen behind the camera: mirrored through the centre
    const float a = std::atan2(p.y, p.x) - Mathf::PI / 2;
    const float cosA = std::cos(a), sinA = std::sin(a);
    const float m = cosA / sinA;  // ±infinity straight up or down: the x below comes out ±0
    const float bx = c.x - kEdgeInset * rate;
    const float by = c.y - kEdgeInset * rate;
    Vector3 q = cosA > 0 ? Vector3(-by / m, by, 0)           // the top edge
                         : Vector3(by / m, bottom - by, 0);  // the bottom edge, above the banner
    if (q.x > bx)
        q = Vector3(bx, -m * bx, 0);  // the right edge
    else if (q.x < -bx)
        q = Vector3(-bx, m * bx, 0);  // the left edge
    // A side edge is met low for a fighter steeply below: the arrow slides up out of the banner's
    // strip, as a bottom-edge arrow does.
    q.y = std::max(q.y, bottom - by);
    if (angleDegrees) *angleDegrees = a * Mathf::Rad2Deg;
    return q + c;
}

namespace {

// The box of the images under `node` that are shown, in screen pixels; false when none is.
bool ShownBounds(const GameObject* node, Vector2& lo, Vector2& hi) {
    std::vector<Image*> images;
    node->GetComponentsInChildren<Image>(images);
    bool any = false;
    for (Image* image : images) {
        if (!image->gameObject()->activeInHierarchy()) continue;
        const Rect r = image->rectTransform()->worldRect();
        lo = any ? glm::min(lo, r.min()) : r.min();
        hi = any ? glm::max(hi, r.max()) : r.max();
        any = true;
    }
    return any;
}

}  // namespace

float LocationIndicator::ClearOfArrow(float angleDegrees) const {
    const Transform* arrow = UiRotational;
    const Transform* box = UiStational;
    Vector2 alo, ahi, blo, bhi;
    if (!arrow || !box || !ShownBounds(arrow->gameObject(), alo, ahi) ||
        !ShownBounds(box->gameObject(), blo, bhi))
        return 0;
    // The arrow points along d; the box backs off along -d until the two no longer overlap on
    // one of the axes.
    const float turn = angleDegrees * Mathf::Deg2Rad;
    const Vector2 d(-std::sin(turn), std::cos(turn));
    constexpr float kGap = 2;  // pixels between them
    float need = std::numeric_limits<float>::max();
    if (d.x > 1e-3f) need = std::min(need, (bhi.x + kGap - alo.x) / d.x);
    if (d.x < -1e-3f) need = std::min(need, (blo.x - kGap - ahi.x) / d.x);
    if (d.y > 1e-3f) need = std::min(need, (bhi.y + kGap - alo.y) / d.y);
    if (d.y < -1e-3f) need = std::min(need, (blo.y - kGap - ahi.y) / d.y);
    return need == std::numeric_limits<float>::max() ? 0 : std::max(need, 0.0f);
}

Vector3 LocationIndicator::ShiftOnScreen(float width, float height, float bottom) const {
    // The parts an edge tag shows: the score box and the rank badge beside it (the name hides).
    bool any = false;
    Vector2 lo(0.0f), hi(0.0f);
    auto add = [&](Image* image) {
        if (!image || !image->gameObject()->activeInHierarchy()) return;
        const Rect r = image->rectTransform()->worldRect();
        lo = any ? glm::min(lo, r.min()) : r.min();
        hi = any ? glm::max(hi, r.max()) : r.max();
        any = true;
    };
    add(indicator->img_BGKill);
    add(indicator->img_Rank);
    if (!any) return Vector3(0.0f);
    auto shift = [](float lo, float hi, float from, float to) {
        if (hi - lo > to - from) return (from + to - lo - hi) / 2;  // wider than the room: centred
        if (lo < from) return from - lo;
        if (hi > to) return to - hi;
        return 0.0f;
    };
    return Vector3(shift(lo.x, hi.x, 0, width), shift(lo.y, hi.y, bottom, height), 0);
}

bool LocationIndicator::EdgeBounds(Vector2& lo, Vector2& hi) const {
    bool any = false;
    for (const Transform* part : {UiRotational.get(), UiStational.get()}) {
        Vector2 plo, phi;
        if (!part || !part->gameObject()->activeInHierarchy() || !ShownBounds(part->gameObject(), plo, phi))
            continue;
        lo = any ? glm::min(lo, plo) : plo;
        hi = any ? glm::max(hi, phi) : phi;
        any = true;
    }
    return any;
}

void LocationIndicator::MoveEdgeTag(Vector3 by) {
    for (Transform* part : {UiRotational.get(), UiStational.get()})
        if (part) part->SetLocalPosition(part->localPosition() + by);
}

void LocationIndicator::ReadCamera() {
    if (camFollower* rig = camFollower::Instance; rig && rig->_camera)
        mainCam = rig->_camera.get();
    else
        mainCam = Camera::main();
}

void LocationIndicator::ReadScreen() {
    screenWidth_ = Screen::width();
    screenHeight_ = Screen::height();
    const float w = static_cast<float>(screenWidth_), h = static_cast<float>(screenHeight_);
    standardHeight = w > 0 && h / w > kTallRatio ? w * 16 / 9 : h;
    highBanner = standardHeight / kBannerReference * kBannerPixels;
    rateResolution = h / 960;
    const Vector3 scale(rateResolution, rateResolution, rateResolution);
    if (Transform* arrow = UiRotational) arrow->SetLocalScale(scale);
    if (Transform* box = UiStational) box->SetLocalScale(scale);
}

void LocationIndicator::Start() {
    if (!TargetToIndicate) return;
    ReadCamera();
    targetTransform = TargetToIndicate->transform();
    ReadScreen();
}

void LocationIndicator::FixedUpdate() {
    if (!Time::frameIsDrawn()) {
        placeDue_ = true;
        return;
    }
    Place();
}

void LocationIndicator::LateUpdate() {
    if (placeDue_ && Time::frameIsDrawn()) Place();
}

void LocationIndicator::Place() {
    placeDue_ = false;
    side_ = EdgeSide::None;
    GameObject* target = TargetToIndicate;
    if (!target) return;
    // The tag may be handed to another fighter, the window resized, the rig replaced.
    if (targetTransform.get() != target->transform()) targetTransform = target->transform();
    if (Screen::width() != screenWidth_ || Screen::height() != screenHeight_) ReadScreen();
    if (!mainCam) ReadCamera();
    const Camera* cam = mainCam;
    const Transform* anchor = targetTransform;
    if (!cam || !anchor || !indicator) return;

    pos = cam->WorldToScreenPoint(anchor->position());
    const CharacterBase* fighter = indicator->data;
    const GUIManager* gui = GUIManager::instance;
    const CharacterBase* player = gui ? gui->playerInstance.get() : nullptr;
    const bool own = fighter && fighter == player;
    const int fighterLevel = fighter ? fighter->level : 0;
    const int playerLevel = player ? player->level : 0;
    const float h = own ? static_cast<float>(playerLevel) + kRaise
                        : static_cast<float>(fighterLevel) + kRaise - static_cast<float>(playerLevel);
    pos_Display = Vector3(pos.x, pos.y + rateResolution * h, 0);

    const GameManager* gm = GameManager::instance;
    const float bottom = gm && gm->isNoBanner ? 0 : highBanner;
    const float w = static_cast<float>(screenWidth_), sh = static_cast<float>(screenHeight_);
    // The match's top row of pills counts as off screen too: a tag never slides under them.
    const FormBase* form = gui ? gui->formCurrent.get() : nullptr;
    const float top = form ? std::min(sh, form->HudTopRowBottom()) : sh;
    // A tag on screen keeps its badge and name under that row: its box's point stays this far below.
    const float tagTop = top < sh ? top - kTopRoom * rateResolution : sh;
    // A fighter behind the camera projects to a mirrored point that may fall inside the screen:
    // it is off screen all the same.
    isOnScreen = pos.z >= 0 && 0 < pos_Display.x && pos_Display.x < w && bottom < pos_Display.y &&
                 pos_Display.y < tagTop;

    if (Transform* box = UiStational) box->gameObject()->SetActive(!MatchContext::isZombieCity() || own);
    GameObject* name = indicator->txt_NamePlayer ? indicator->txt_NamePlayer->gameObject() : nullptr;
    Transform* arrow = UiRotational;
    if (isOnScreen) {
        if (arrow) {
            arrow->gameObject()->SetActive(false);
            arrow->SetLocalEulerAngles(Vector3(0, 0, 180));
        }
        if (name) name->SetActive(true);
        if (Transform* box = UiStational) box->SetLocalPosition(pos_Display);
        return;
    }
    if (arrow) arrow->gameObject()->SetActive(true);
    if (name) name->SetActive(false);
    floor_ = bottom;
    ceiling_ = top;
    float angle = 0;
    Vector3 edge = EdgePoint(Vector3(pos_Display.x, pos_Display.y, pos.z), pos.z >= 0, Vector2(w, sh),
                             rateResolution, bottom, &angle);
    // An arrow met along the top edge slides down under the pills, its point clear of them.
    if (top < sh) edge.y = std::min(edge.y, top - (kEdgeInset + kPillGap) * rateResolution);
    const float inset = kEdgeInset * rateResolution;
    side_ = std::fabs(edge.x - inset) < 0.5f         ? EdgeSide::Left
            : std::fabs(edge.x - (w - inset)) < 0.5f ? EdgeSide::Right
            : edge.y > sh / 2                        ? EdgeSide::Top
                                                     : EdgeSide::Bottom;
    if (arrow) {
        arrow->SetLocalPosition(edge);
        arrow->SetLocalEulerAngles(Vector3(0, 0, angle));
    }
    if (Transform* box = UiStational) {
        // The box sits just inside its arrow, whole on the screen.
        box->SetLocalPosition(edge);
        const float turn = angle * Mathf::Deg2Rad;
        const Vector3 clear = edge - Vector3(-std::sin(turn), std::cos(turn), 0) * ClearOfArrow(angle);
        box->SetLocalPosition(clear);
        box->SetLocalPosition(clear + ShiftOnScreen(w, top, bottom));
    }
}

}  // namespace vantorel
