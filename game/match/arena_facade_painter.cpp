/*
 * Paints tileable facade textures, one cell for each bay of each floor, in the layout
 * ArenaBuildingMesh maps its walls and roofs to. Facade only sets up a texture with a painting
 * callback; when that runs, it fills a canvas through Paint and returns the bytes. Paint lays down
 * wall, roof band and shadow line, then the style's windows, with later shapes covering earlier
 * ones. All variation comes from the seed, so equal inputs give an equal picture.
 */
#include "game/match/arena_facade_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"
#include "game/match/arena_building_mesh.h"
#include "game/match/arena_canvas.h"

namespace vantorel {

namespace {

constexpr int kCell = ArenaBuildingMesh::kCellPixels;
constexpr int kBand = ArenaBuildingMesh::kBandPixels;

// One cell: bay column `bx`, floor row `by`; x0, y0 its bottom-left pixel.
struct Cell {
    ArenaCanvas& c;
    int x0, y0;
    // Coordinates are relative to the cell, with the upper ends exclusive. Clipping is to the
    // canvas, not the cell, so an oversized rectangle would spill into the neighbouring bay or
    // floor.
    void Rect(int x0_, int y0_, int x1, int y1, const Color& col) {
        c.FillRect(x0 + x0_, y0 + y0_, x0 + x1, y0 + y1, col);
    }
};

// Glass with a soft sky reflection: lighter at the top, a diagonal sheen.
void Glass(Cell& cell, int x0, int y0, int x1, int y1, const Color& glass, bool lit, const Color& litColor) {
    // Pixels are written through at() without clipping, so the pane must lie inside the canvas.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Runs from 0 in the bottom row to 1 in the top one: for rows 10..19 the last is 9 /
            // 9. The lower limit of 1 avoids dividing by zero on a pane one pixel high.
            float t = static_cast<float>(y - y0) / std::max(1, y1 - y0 - 1);
            Color g = lit ? litColor : ArenaCanvas::Shade(glass, 0.86f + 0.22f * t);
            // One soft sheen across each pane, low on the left to high on the right.
            const float across = static_cast<float>(x - x0) / std::max(1, x1 - x0 - 1) - t;
            // The sheen peaks at 16% white where across is 0.1 and fades to nothing 0.2 to either
            // side, at -0.1 and 0.3.
            if (!lit)
                g = ArenaCanvas::Mix(g, Color(1, 1, 1, 1),
                                     0.16f * std::max(0.0f, 1.0f - std::abs(across - 0.1f) * 5.0f));
            cell.c.at(cell.x0 + x, cell.y0 + y) = g;
        }
}

void Paint(ArenaCanvas& canvas, FacadeStyle style, const ArenaBuildingColors& col, uint32_t seed) {
    const Color lit(1.0f, 0.86f, 0.52f, 1.0f);
    const Color frame = ArenaCanvas::Shade(col.trim, 1.0f);
    const Color sill = ArenaCanvas::Shade(col.trim, 0.85f);
    const Color shadow = ArenaCanvas::Shade(col.wall, 0.82f);
    for (int by = 0; by < ArenaBuildingMesh::kTileFloors; ++by)
        for (int bx = 0; bx < ArenaBuildingMesh::kTileBays; ++bx) {
            Cell cell{canvas, bx * kCell, by * kCell};
            const float r = ArenaCanvas::Noise(bx, by, seed) * 0.5f + 0.5f;  // 0..1 per cell
            // With litWindows at 0.25, a cell whose r is 0.2 is lit and one at 0.6 is not; at 0
            // none are.
            const bool isLit = r < col.litWindows;
            const Color glass =
                ArenaCanvas::Shade(col.glass, 0.92f + 0.16f * ArenaCanvas::Noise(by, bx, seed + 7));
            // Wall with a fine grain; the band along the bottom carries the roof colour.
            for (int y = kBand; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x)
                    canvas.at(cell.x0 + x, cell.y0 + y) = ArenaCanvas::Shade(
                        col.wall, 1.0f + 0.025f * ArenaCanvas::Noise(cell.x0 + x, cell.y0 + y, seed));
            // The band must fill these rows in every cell, because BandV samples the middle of the
            // lowest one for roofs and trim: 2 of 96 pixels up.
            cell.Rect(0, 0, kCell, kBand, col.roof);
            cell.Rect(0, kBand, kCell, kBand + 1, shadow);  // the band's shadow line
            switch (style) {
                case FacadeStyle::Windows:
                    cell.Rect(5, 8, 19, 9, sill);
                    cell.Rect(6, 9, 18, 21, frame);
                    Glass(cell, 7, 10, 17, 20, glass, isLit, lit);
                    // Drawn after the glass, which would otherwise cover it.
                    cell.Rect(7, 15, 17, 16, frame);  // transom
                    break;
                case FacadeStyle::Glass:
                    cell.Rect(0, kBand + 1, kCell, kBand + 3, ArenaCanvas::Shade(col.wall, 0.95f));
                    Glass(cell, 0, kBand + 3, kCell, kCell, glass, isLit, lit);
                    // Bars at columns 0 and 12 of a 24-pixel cell keep an even 12-pixel spacing
                    // across cells and across the texture's repeat.
                    cell.Rect(0, kBand + 3, 1, kCell, frame);  // mullions
                    cell.Rect(12, kBand + 3, 13, kCell, frame);
                    break;
                case FacadeStyle::Shop:
                    cell.Rect(2, 6, 22, 19, frame);
                    Glass(cell, 3, 7, 21, 18, glass, isLit, lit);
                    cell.Rect(1, 19, 23, 22, col.accent);  // awning strip
                    // Darkens only row 19, the lowest of the awning's three.
                    cell.Rect(1, 19, 23, 20, ArenaCanvas::Shade(col.accent, 0.75f));
                    break;
                case FacadeStyle::Warehouse:
                    // The 4-pixel step divides the cell width, so the grooves carry on evenly into
                    // the next cell.
                    for (int x = 0; x < kCell; x += 4) cell.Rect(x, kBand + 1, x + 1, kCell, shadow);
                    cell.Rect(3, 15, 21, 21, frame);
                    Glass(cell, 4, 16, 20, 20, glass, isLit, lit);
                    break;
                case FacadeStyle::House:
                    cell.Rect(7, 7, 17, 8, sill);
                    cell.Rect(9, 8, 15, 20, frame);
                    Glass(cell, 10, 9, 14, 19, glass, isLit, lit);
                    // Columns 6..8 and 15..17 sit flush against the frame, which covers 9..14.
                    cell.Rect(6, 8, 9, 20, col.accent);  // shutters
                    cell.Rect(15, 8, 18, 20, col.accent);
                    cell.Rect(7, 20, 17, 21, ArenaCanvas::Shade(col.wall, 0.9f));  // lintel
                    break;
            }
        }
}

}  // namespace

std::shared_ptr<Texture> ArenaFacadePainter::Facade(FacadeStyle style, const ArenaBuildingColors& colors,
                                                    uint32_t seed) {
    // Painted when first drawn: a headless match never shows its buildings.
    constexpr int kWidth = kCell * ArenaBuildingMesh::kTileBays,
                  kHeight = kCell * ArenaBuildingMesh::kTileFloors;
    // The callback can run after this function has returned, so it captures its inputs by value.
    auto texture = Texture::Painted(kWidth, kHeight, [style, colors, seed] {
        ArenaCanvas canvas(kWidth, kHeight, colors.wall);
        Paint(canvas, style, colors, seed);
        return canvas.Bytes();
    });
    // Needed because wall coordinates run past 1: a face of 8 bays reaches u = 2 with 4 bays to a
    // tile.
    texture->repeat = true;
    return texture;
}

// Painted at once, unlike Facade; with all four pixels alike, the colour is the same wherever it
// is sampled.
std::shared_ptr<Texture> ArenaFacadePainter::Swatch(const Color& color) {
    ArenaCanvas canvas(2, 2, color);
    return canvas.ToTexture(true);
}

}  // namespace vantorel
