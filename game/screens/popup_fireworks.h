#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/types.h"

namespace vantorel {

class Image;
class RectTransform;
class Transform;

// Fireworks drawn on a popup's canvas: bursts of glowing sparks that fly out from random points
// of the node's rect, fall a little and fade, one burst after another while playing. Runs on real
// time (a win screen may pause the game) and draws from its own generator, so it never changes
// the match's random draws. The sparks are made once, with the node.
class PopupFireworks : public Component {
  public:
    float burstInterval = 0.55f;  // seconds between bursts
    int sparksPerBurst = 18;
    float lifetime = 1.3f;  // seconds a spark lives
    float speed = 560;      // canvas units per second at the burst
    float gravity = 520;    // canvas units per second², downwards
    float sparkSize = 46;   // canvas units at the burst; sparks shrink as they fade
    std::vector<Color> palette;

    // Starts the bursts (the first at once) / stops making new ones; sparks in flight finish.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Sparks in flight now.
    int liveSparks() const;

    void Update() override;
    void OnDisable() override;

    // A fireworks node of `size` with its pool of sparks, under `parent`.
    static PopupFireworks* Build(Transform* parent, const char* name, Vector2 anchor, Vector2 pos,
                                 Vector2 size, uint64_t seed);

  private:
    struct Spark {
        Ref<Image> image;
        Vector2 position{0.0f};
        Vector2 velocity{0.0f};
        Color color{1.0f};
        float age = 0;
        float life = 0;  // 0: free
        bool flash = false;
    };
    void Burst();
    Spark* FreeSpark();

    std::vector<Spark> sparks_;
    Ref<RectTransform> area_;
    Rng rng_;
    float untilNext_ = 0;
    bool playing_ = false;
};

}  // namespace vantorel
