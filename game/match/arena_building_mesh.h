#pragma once

#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "game/match/arena_models.h"

namespace vantorel {

class Mesh;

// Fits a building model to the size a layout asks for and maps its facade: the body is stretched
// to the footprint and height, parts above the model's body (parapets, rooftop units, roofs) ride
// up or down with it without being stretched, and the texture coordinates are laid out in
// window columns and floors so that every building, whatever its size, shows whole windows.
//
// Facade textures hold kTileBays × kTileFloors cells; each cell is one bay of one floor with a
// band of the roof colour along its bottom. Body walls run over the cells; roofs and the trim
// and detail slots all sample the band, so the one facade texture draws the whole building in
// its own colours (the see-through material is that texture faded).
class ArenaBuildingMesh {
  public:
    static constexpr int kTileBays = 4;
    static constexpr int kTileFloors = 4;
    static constexpr int kCellPixels = 24;
    static constexpr int kBandPixels = 4;  // rows of roof colour at the bottom of each cell

    // The body is slot 0; `size` is width (x), body height (y) and depth (z) in metres.
    static std::shared_ptr<Mesh> Make(const ArenaModelInfo& model, const Vector3& size);
    // The model's collider boxes fitted the same way.
    static std::vector<ColliderShape::Box> Colliders(const ArenaModelInfo& model, const Vector3& size);
    // Where a model point lands on the fitted building: below the ground floor's height it
    // keeps its height, up to the body's top it is stretched, above it rides on the body.
    static Vector3 Fit(const ArenaModelInfo& model, const Vector3& p, const Vector3& size);
    // The texture coordinate v that samples the roof-colour band.
    static float BandV();
};

}  // namespace vantorel
