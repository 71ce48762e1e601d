#pragma once

#include <memory>
#include <vector>

#include "engine/core/types.h"

namespace vantorel {

class Texture;

// One layer of a generated texture, painted over the layers below it with its colour's alpha.
// Coordinates are the texture's u (across) and v (up), 0..1; every pattern tiles, so a texture
// repeats without seams around the game's round solids.
struct TextureLayer {
    enum class Kind {
        Gradient,  // color at `from` to color2 at `to` along `axis`
        Stripes,   // `count` stripes per tile, `width` of each period filled, turned by `angle`
        Band,      // one stripe between `from` and `to` along `axis`
        Checker,   // `count` × `count` squares
        Grid,      // lines `width` of a cell thick, `count` cells per tile
        Dots,     // `count` dots per row of radius `width` (of a cell); rows shift half a cell when staggered
        Scales,   // rows of overlapping arcs (mail, fish scales, roof tiles), `count` per row
        Noise,    // smooth value noise of `scale` cells per tile, `amount` of the colour at its peaks
        Blobs,    // noise above `threshold` filled (camouflage, spots)
        Sparkle,  // `count` small four-point glints at seeded places
    };
    Kind kind = Kind::Stripes;
    Color color{1.0f};
    Color color2{1.0f};
    float count = 4.0f;
    float width = 0.5f;
    float angle = 0.0f;  // degrees
    float from = 0.0f, to = 1.0f;
    int axis = 1;  // 0 = u, 1 = v
    float scale = 4.0f;
    float amount = 1.0f;
    float threshold = 0.5f;
    bool stagger = false;
    int seed = 1;
};

// A texture described as a base colour and layers (assets/textures/*.json).
struct TextureRecipe {
    int size = 64;  // pixels per side, 8..512
    Color base{1.0f};
    std::vector<TextureLayer> layers;
    bool filterPoint = false;
};

// Paints recipes into RGBA textures that repeat. Same recipe, same pixels, on every machine.
class TexturePainter {
  public:
    static std::shared_ptr<Texture> Paint(const TextureRecipe& recipe);
};

}  // namespace vantorel
