/*
 * Shows a hint with a hand tracing a figure-of-eight, hides it while the player steers and brings
 * it back on release. Update compares this frame's steering state with the last one to find where
 * a press begins or ends. The hint retires once enough presses were counted or the save shows a
 * practised player. Build leaves the object inactive and retiring switches it off again, so in
 * both cases it has to be activated from outside before Update can run.
 */
#include "game/screens/tutorial.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/vector_canvas.h"
#include "game/data/data_loader.h"
#include "game/data/game_save.h"
#include "game/match/game_manager.h"
#include "game/screens/touch_rotate_single.h"
#include "game/screens/ui_kit.h"

namespace vantorel {

namespace {

// The figure-of-eight: half-widths in canvas units and seconds per lap.
constexpr float kLoopX = 230;
// Both half-widths are 4 more than those of the dotted track (226 and 76), which is drawn at one
// pixel per unit, so the hand stays close to the dots.
constexpr float kLoopY = 80;
constexpr float kLapSeconds = 2.4f;

// The finger, a steering key or the stick is down (a press on the interface steers nothing).
bool SteeringHeld() {
    // isHeld changes only in physics steps, so the pointer is also read directly to react in the
    // same frame. Keys and the stick come through isHeld alone.
    return (Input::GetMouseButton(0) && !EventSystem::IsPressOnUI()) || TouchRotateSingle::isHeld;
}

std::shared_ptr<Sprite> TrackSprite() {
    static std::shared_ptr<Sprite> track = [] {
        // Two rings touching at the centre, drawn as dots along the lemniscate.
        VectorCanvas v(512, 192);
        // Dots lie 9 degrees apart. The doubled angle makes the path cross itself: dots 0 and 20
        // both land on the centre (256, 96).
        for (int i = 0; i < 40; ++i) {
            const float t = static_cast<float>(i) / 40 * 2 * 3.14159265f;
            const Vector2 p(256 + 226 * std::sin(t), 96 + 76 * std::sin(2 * t));
            v.Fill(Shape::Circle(p, 7), Color(1));
        }
        return Sprite::Create(v.ToTexture());
    }();
    return track;
}

}  // namespace

std::shared_ptr<Sprite> Tutorial::HandSprite() {
    static std::shared_ptr<Sprite> hand = [] {
        VectorCanvas v(160, 200);
        auto shape = [](float grow) {
            ShapeFn palm = Shape::RoundRect({34 - grow, 14 - grow}, {132 + grow, 104 + grow}, 34 + grow);
            ShapeFn finger = Shape::Capsule({62, 96}, {62, 172}, 17 + grow);
            ShapeFn thumb = Shape::Capsule({40, 82}, {16, 112}, 14 + grow);
            ShapeFn knuckles = Shape::Capsule({86, 104}, {122, 104}, 16 + grow);
            return Shape::Union(Shape::Union(palm, finger), Shape::Union(thumb, knuckles));
        };
        // The same silhouette is drawn twice, first grown by 7 in dark blue and then at true size
        // in white, which leaves an outline. The order matters.
        v.Fill(shape(7), UiKit::Hex(0x1B2A66, 0.9f));
        v.Fill(shape(0), Color(1));
        v.Fill(Shape::Capsule({92, 58}, {116, 58}, 5), UiKit::Hex(0xB8C6E6));
        return Sprite::Create(v.ToTexture());
    }();
    return hand;
}

bool Tutorial::isPractised() {
    // Without a save or with fewer than two modes the answer is no, so the hint stays available.
    // Otherwise either record is enough by itself.
    const GameSave* save = DataLoader::gameSave.get();
    if (!save || !save->gameMode || save->gameMode->size() < 2) return false;
    return (*save->gameMode)[0].top < 6 || (*save->gameMode)[1].bestCore > 4;
}

void Tutorial::Awake() {
    amountRelease = 0;
}

void Tutorial::OnHeld() {
    // Hiding only the child keeps this component updating, so a release can show the hint again.
    // Switching off the whole object ends that.
    if (GameObject* all = obj_All) all->SetActive(false);
    if (isPractised()) gameObject()->SetActive(false);
}

void Tutorial::Update() {
    const GameManager* gm = GameManager::instance;
    const bool held = SteeringHeld();
    const bool began = held && !held_;
    const bool ended = !held && held_;
    // Stored before the early returns, so steering that began before the match started does not
    // count as a new press.
    held_ = held;
    if (!gm || !gm->isGameRunning) {
        if (amountRelease > kReleasesShown) gameObject()->SetActive(false);
        return;
    }
    if (amountRelease > kReleasesShown) {
        gameObject()->SetActive(false);
        return;
    }
    if (began) {
        // The count rises when a press begins, not when it ends. The press that takes it past
        // kReleasesShown still hides the hint normally; the next Update switches the object off.
        ++amountRelease;
        OnHeld();
    } else if (held) {
        // Covers steering already held when the match starts, where no beginning is seen.
        OnHeld();
    } else if (ended) {
        if (GameObject* all = obj_All) all->SetActive(true);
    }
    if (RectTransform* h = hand; h && obj_All && obj_All->activeSelf()) {
        // Unscaled time keeps the hand moving when game time is slowed or stopped. The sweep
        // pauses while the hint is hidden and resumes from the same point.
        sweep_ += Time::unscaledDeltaTime();
        const float t = sweep_ / kLapSeconds * 2 * 3.14159265f;
        // The shift of 40 and -40 puts the fingertip, not the picture's middle, near the track's
        // centre. A quarter lap, 0.6 seconds, gives (270, -40).
        h->SetAnchoredPosition({kLoopX * std::sin(t) + 40, kLoopY * std::sin(2 * t) - 40});
    }
}

Tutorial* Tutorial::Build(Transform* parent) {
    RectTransform* root = UiKit::Node(parent, "Tutorial", {0.5f, 0}, {0, 330}, {760, 420});
    auto* hint = root->gameObject()->AddComponent<Tutorial>();
    // The visible parts go under their own child because the root carries the component and must
    // stay active while they are hidden.
    RectTransform* all = UiKit::Fill(root->transform(), "All");
    Transform* t = all->transform();
    UiKit::Picture(t, "Track", {0.5f, 0.5f}, {0, 40}, {512, 192}, TrackSprite(), Color(1, 1, 1, 0.55f));
    Image* hand = UiKit::Picture(t, "Hand", {0.5f, 0.5f}, {40, -40}, {150, 188}, HandSprite());
    Text* caption = UiKit::Label(t, "Caption", {0.5f, 0}, {0, -80}, {760, 80}, "HOLD & DRAG TO MOVE", 50,
                                 Color(1), TextAnchor::MiddleCenter, true);
    caption->useOutline = true;
    caption->outlineColor = UiKit::Hex(0x1B2A66, 0.9f);
    caption->outlineWidth = 5;
    caption->useShadow = true;
    caption->shadowColor = Color(0, 0, 0, 0.35f);
    caption->shadowOffset = {0, -5};
    hint->obj_All = all->gameObject();
    hint->hand = hand->rectTransform();
    root->gameObject()->SetActive(false);
    return hint;
}

}  // namespace vantorel
