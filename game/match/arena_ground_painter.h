#pragma once

#include <memory>

#include "game/match/arena_layout.h"

namespace vantorel {

class Texture;

// Paints an arena's ground into one texture laid over the whole ground: pavement, the areas
// (parks, plazas, paths, parking, sand, water), the streets with kerbs, lane markings and zebra
// crossings, and soft contact shadows round the buildings.
class ArenaGroundPainter {
  public:
    // Pixels per metre actually used for a layout (its own value, capped so the picture stays
    // within kMaxPixels on a side, kMaxPixelsSoftware on a software rasterizer).
    static float PixelsPerMetre(const ArenaLayout& layout);
    static std::shared_ptr<Texture> Paint(const ArenaLayout& layout);
    // The ground's pavement colour alone: what a run without a picture (headless) draws with.
    static std::shared_ptr<Texture> Plain(const ArenaLayout& layout);
    static constexpr int kMaxPixels = 1024;
    // On a software rasterizer every texel is the CPU's memory and time: half as many per side.
    static constexpr int kMaxPixelsSoftware = 512;
};

}  // namespace vantorel
