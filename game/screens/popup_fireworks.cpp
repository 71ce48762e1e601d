/*
 * Runs a particle effect over a fixed pool of Image nodes. Build makes the pool, Play arms the
 * timer, and Update calls Burst when the timer runs out and moves the sparks in flight. A spark's
 * life is the state they share: above 0 the spark is flying, at 0 its slot is free for FreeSpark.
 * Update moves the sparks on undrawn frames too but leaves their images alone, so an image can lag
 * behind its spark until the next drawn frame.
 */
#include "game/screens/popup_fireworks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/popup_widgets.h"
#include "game/screens/ui_kit.h"

namespace vantorel {

namespace {
// With the default settings a burst takes 18 sparks and one flash, so three bursts use 57 of the
// 60 slots. A burst that runs out of slots comes out short.
constexpr int kPool = 60;  // sparks made with the node: three bursts in flight at the usual rate
}

PopupFireworks* PopupFireworks::Build(Transform* parent, const char* name, Vector2 anchor, Vector2 pos,
                                      Vector2 size, uint64_t seed) {
    RectTransform* root = UiKit::Node(parent, name, anchor, pos, size);
    auto* fw = root->gameObject()->AddComponent<PopupFireworks>();
    fw->area_ = root;
    fw->rng_.Seed(seed);
    fw->palette = {UiKit::Hex(0xFFD34D), UiKit::Hex(0xFF6B6B), UiKit::Hex(0x6EC8FF),
                   UiKit::Hex(0x7BE36A), UiKit::Hex(0xC18CFF), UiKit::Hex(0xFFFFFF)};
    for (int i = 0; i < kPool; ++i) {
        Image* img = UiKit::Picture(root->transform(), "Spark", {0, 0}, {0, 0},
                                    {fw->sparkSize, fw->sparkSize}, PopupWidgets::Glow());
        // Centred, so a spark grows and shrinks about its own position.
        img->rectTransform()->SetPivot({0.5f, 0.5f});
        img->gameObject()->SetActive(false);
        Spark s;
        s.image = img;
        fw->sparks_.push_back(s);
    }
    return fw;
}

void PopupFireworks::Play() {
    playing_ = true;
    untilNext_ = 0;
}

void PopupFireworks::Stop() {
    playing_ = false;
}

int PopupFireworks::liveSparks() const {
    return static_cast<int>(
        std::count_if(sparks_.begin(), sparks_.end(), [](const Spark& s) { return s.life > 0; }));
}

PopupFireworks::Spark* PopupFireworks::FreeSpark() {
    for (Spark& s : sparks_)
        if (s.life <= 0) return &s;
    return nullptr;
}

void PopupFireworks::Burst() {
    RectTransform* area = area_;
    if (!area || palette.empty()) return;
    const Vector2 size = area->sizeDelta();
    const Vector2 centre(rng_.Range(0.15f, 0.85f) * size.x, rng_.Range(0.35f, 0.9f) * size.y);
    const Color color = palette[static_cast<size_t>(rng_.Range(0, static_cast<int>(palette.size())))];
    // Writing a life above 0 claims the slot, so the next FreeSpark call returns a different one.
    // The slot's image is carried over into the new value.
    if (Spark* flash = FreeSpark()) {
        *flash = Spark{flash->image, centre, Vector2(0.0f), Color(1, 1, 0.9f, 1), 0, 0.35f, true};
    }
    const float turn = rng_.Range(0.0f, 360.0f);
    for (int i = 0; i < sparksPerBurst; ++i) {
        Spark* s = FreeSpark();
        if (!s) break;
        // With 18 sparks the directions are 20 degrees apart, and the random turn keeps two bursts
        // from lining up.
        const float a =
            (turn + 360.0f * static_cast<float>(i) / static_cast<float>(sparksPerBurst)) * Mathf::Deg2Rad;
        const float v = speed * rng_.Range(0.75f, 1.05f);
        *s = Spark{s->image, centre, Vector2(std::cos(a), std::sin(a)) * v,
                   color,    0,      lifetime * rng_.Range(0.8f, 1.1f),
                   false};
    }
}

void PopupFireworks::Update() {
    // A long hitch counts as 0.1 s at most, so the sparks do not leap across the popup.
    const float dt = std::min(Time::unscaledDeltaTime(), 0.1f);
    if (playing_) {
        untilNext_ -= dt;
        if (untilNext_ <= 0) {
            Burst();
            // Added rather than assigned, so the overrun carries over: at -0.02 an interval of
            // 0.55 leaves 0.53 to wait.
            untilNext_ += burstInterval * rng_.Range(0.8f, 1.2f);
        }
    }
    // The sparks fly on every frame; their pictures are set only on the frames that are drawn.
    const bool shown = Time::frameIsDrawn();
    for (Spark& s : sparks_) {
        Image* img = s.image;
        if (!img) continue;
        if (s.life <= 0) {
            // A spark that ended on an undrawn frame left its image active; it is hidden here on
            // the next drawn one.
            if (shown && img->gameObject()->activeSelf()) img->gameObject()->SetActive(false);
            continue;
        }
        s.age += dt;
        if (s.age >= s.life) {
            s.life = 0;
            if (shown) img->gameObject()->SetActive(false);
            continue;
        }
        const float k = s.age / s.life;     // 0 at the burst, 1 at the end
        s.velocity *= std::pow(0.25f, dt);  // air slows the sparks to a quarter each second
        s.velocity.y -= gravity * dt;
        s.position += s.velocity * dt;
        if (!shown) continue;
        if (!img->gameObject()->activeSelf()) img->gameObject()->SetActive(true);
        RectTransform* rt = img->rectTransform();
        rt->SetAnchoredPosition(s.position);
        // At the default size of 46 the flash grows from about 147 to 239 units, while a spark
        // shrinks from 46 to about 18.
        const float grow = s.flash ? 3.2f + 2.0f * k : 1.0f - 0.6f * k;
        rt->SetSizeDelta(Vector2(sparkSize * grow));
        Color c = s.color;
        // A spark stays opaque for the first 60% of its life, then fades evenly: k = 0.8 gives
        // 0.5.
        c.a = s.flash ? 0.9f * (1 - k) : (k < 0.6f ? 1.0f : 1.0f - (k - 0.6f) / 0.4f);
        img->color = c;
    }
}

void PopupFireworks::OnDisable() {
    playing_ = false;
    for (Spark& s : sparks_) {
        // Frees every slot, so enabling the node again shows nothing until Play is called.
        s.life = 0;
        if (Image* img = s.image) img->gameObject()->SetActive(false);
    }
}

}  // namespace vantorel
