#pragma once

#include <cstdint>
#include <memory>

#include "game/match/arena_layout.h"
#include "game/match/arena_models.h"

namespace vantorel {

class Texture;

// Paints the textures buildings are drawn with: a facade of ArenaBuildingMesh::kTileBays ×
// kTileFloors cells in a building look's colours, and plain colour swatches for trims and details.
class ArenaFacadePainter {
  public:
    // `seed` varies the windows (lit, curtained) between looks that share colours.
    static std::shared_ptr<Texture> Facade(FacadeStyle style, const ArenaBuildingColors& colors,
                                           uint32_t seed);
    static std::shared_ptr<Texture> Swatch(const Color& color);
};

}  // namespace vantorel
