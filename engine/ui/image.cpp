/*
 * Builds the triangles of an image in the local units of its rect. Populate picks the texture and
 * its UV range, then hands both to one helper according to the type, and lays the gradient over
 * the result last. The helpers only add to the mesh and count on Populate having cleared it and
 * turned away empty rects, since they divide by the rect's size. Each moves positions and UVs
 * together, so that cutting a shape crops the sprite instead of squeezing it.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/ui/rect_transform.h"

namespace vantorel {

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // Pixels to units: 200 pixels at 100 pixels per unit make 2 units. The floor keeps a zero
    // pixelsPerUnit from dividing by zero.
    Vector2 s = sprite->size() / std::max(sprite->pixelsPerUnit, 1e-6f);
    rt->SetSizeWithCurrentAnchors(0, s.x);
    rt->SetSizeWithCurrentAnchors(1, s.y);
}

std::shared_ptr<Texture> Image::Populate(UIMesh& mesh, const PopulateContext&) {
    mesh.Clear();
    RectTransform* rt = rectTransform();
    if (!rt) return nullptr;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return nullptr;
    Vector2 uv0(0.0f), uv1(1.0f);
    std::shared_ptr<Texture> tex;
    if (sprite && sprite->texture) {
        tex = sprite->texture;
        uv0 = sprite->uvMin();
        uv1 = sprite->uvMax();
    } else {
        tex = Sprite::WhiteTexture();
        // Sample the middle of the white texture so filtering never reaches an edge.
        uv0 = uv1 = Vector2(0.5f);
    }
    // PopulateSliced dereferences the sprite, so this test must come first. A sliced image without
    // a sprite or borders is drawn as a simple one.
    if (type == Type::Sliced && sprite && sprite->border != Vector4(0.0f))
        PopulateSliced(mesh, r, uv0, uv1, color);
    else if (type == Type::Filled)
        PopulateFilled(mesh, r, uv0, uv1, color);
    else
        PopulateSimple(mesh, r, uv0, uv1, color);
    // The ramp spans the whole rect, not the part drawn: a half-filled bar shows only its half of
    // the gradient.
    ApplyGradient(mesh, r.y, r.y + r.height);
    return tex;
}

void Image::PopulateSimple(UIMesh& mesh, const Rect& r0, Vector2 uv0, Vector2 uv1, Color c) const {
    Rect r = r0;
    if (preserveAspect && sprite && sprite->rect.width > 0 && sprite->rect.height > 0) {
        float spriteRatio = sprite->rect.width / sprite->rect.height;
        float rectRatio = r.width / r.height;
        RectTransform* rt = rectTransform();
        Vector2 pv = rt ? rt->pivot() : Vector2(0.5f);
        // The sprite is relatively wider than the rect: keep the width, cut the height, and let
        // the pivot share out the spare room. A 200x100 sprite in a 100x100 rect gets height 50
        // and, with pivot 0.5, moves up by 25.
        if (spriteRatio > rectRatio) {
            float h = r.width / spriteRatio;
            r.y += (r.height - h) * pv.y;
            r.height = h;
        } else {
            float w = r.height * spriteRatio;
            r.x += (r.width - w) * pv.x;
            r.width = w;
        }
    }
    mesh.AddQuad(r.min(), r.max(), uv0, uv1, c);
}

void Image::PopulateSliced(UIMesh& mesh, const Rect& r, Vector2 uv0, Vector2 uv1, Color c) const {
    const Sprite& s = *sprite;
    // Sprite pixels per local unit. A 20-pixel border at 100 pixels per unit is 0.2 units thick,
    // or 0.4 with a multiplier of 2.
    float unit = std::max(s.pixelsPerUnit, 1e-6f) / std::max(pixelsPerUnitMultiplier, 1e-6f);
    // Borders in local units: left, bottom, right, top.
    Vector4 b = s.border / unit;
    // A rect thinner than its borders shrinks them proportionally.
    float sx = b.x + b.z > r.width ? r.width / (b.x + b.z) : 1.0f;
    float sy = b.y + b.w > r.height ? r.height / (b.y + b.w) : 1.0f;
    // Borders of 30 and 30 in a rect 40 wide scale by 2/3 to 20 each, which leaves the middle
    // column no width; the loop below skips such cells.
    b.x *= sx;
    b.z *= sx;
    b.y *= sy;
    b.w *= sy;
    float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
    float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
    Vector2 tsize = s.texture ? Vector2(s.texture->width(), s.texture->height()) : Vector2(1.0f);
    // Taken from the sprite's border, not the shrunk b, so a squeezed border still shows all of
    // its picture.
    Vector2 bu0 = Vector2(s.border.x, s.border.y) / tsize;
    Vector2 bu1 = Vector2(s.border.z, s.border.w) / tsize;
    float us[4] = {uv0.x, uv0.x + bu0.x, uv1.x - bu1.x, uv1.x};
    float vs[4] = {uv0.y, uv0.y + bu0.y, uv1.y - bu1.y, uv1.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c);
        }
}

void Image::PopulateFilled(UIMesh& mesh, const Rect& r, Vector2 uv0, Vector2 uv1, Color c) const {
    float f = Mathf::Clamp01(fillAmount);
    // Leaves the mesh empty, though Populate still returns the texture.
    if (f <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
        if (f >= 1.0f)
            mesh.AddQuad(r.min(), r.max(), uv0, uv1, c);
        else
            PopulateRadial(mesh, r, uv0, uv1, c);
        return;
    }
    Vector2 p0 = r.min(), p1 = r.max(), t0 = uv0, t1 = uv1;
    int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    // With a rect from 0 to 200 and f = 0.25, origin 0 draws 0 to 50 and any other origin draws
    // 150 to 200.
    if (fillOrigin == 0) {
        p1[axis] = p0[axis] + (p1[axis] - p0[axis]) * f;
        t1[axis] = t0[axis] + (t1[axis] - t0[axis]) * f;
    } else {
        p0[axis] = p1[axis] - (p1[axis] - p0[axis]) * f;
        t0[axis] = t1[axis] - (t1[axis] - t0[axis]) * f;
    }
    mesh.AddQuad(p0, p1, t0, t1, c);
}

void Image::PopulateRadial(UIMesh& mesh, const Rect& r, Vector2 uv0, Vector2 uv1, Color c) const {
    // Angles are measured in the rect normalised to a square, so the corners sit at 45 degrees and
    // the shown part grows evenly with fillAmount on any aspect ratio.
    static const float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    float start = kStart[std::clamp(fillOrigin, 0, 3)];
    // Angles grow anticlockwise with y up, so clockwise is negative: a quarter from the bottom
    // runs from -90 to -180, the left side.
    float sweep = 360.0f * Mathf::Clamp01(fillAmount) * (fillClockwise ? -1.0f : 1.0f);
    Vector2 centre = r.center();
    Vector2 half = r.size() * 0.5f;
    // Dividing by the larger component pushes the direction from the unit circle out to the unit
    // square: 45 degrees becomes (1, 1), a corner of the rect. That component is at least about
    // 0.7, so it never divides by zero.
    auto edgePoint = [&](float deg) {
        float a = deg * Mathf::Deg2Rad;
        Vector2 d(std::cos(a), std::sin(a));
        float m = std::max(std::abs(d.x), std::abs(d.y));
        return centre + d / m * half;
    };
    auto uvOf = [&](Vector2 p) { return uv0 + (p - r.min()) / r.size() * (uv1 - uv0); };
    std::vector<float> angles{start};
    // Corners lie at 45 + 90k degrees; add those strictly inside the sweep, in sweep order.
    float dir = sweep < 0 ? -1.0f : 1.0f;
    for (int k = -8; k <= 8; ++k) {
        float corner = 45.0f + 90.0f * static_cast<float>(k);
        float rel = (corner - start) * dir;
        // Without the corners the triangles would cut straight across them. A clockwise half from
        // -90 picks up -135 and -225 and ends at -270, giving three triangles. The strict bounds
        // keep out a corner equal to either end, which would add an empty triangle.
        if (rel > 0.0f && rel < std::abs(sweep)) angles.push_back(corner);
    }
    // The loop found the corners in rising order, but a clockwise sweep needs them falling. The
    // start stays first.
    std::sort(angles.begin() + 1, angles.end(),
              [&](float a, float b) { return (a - start) * dir < (b - start) * dir; });
    angles.push_back(start + sweep);
    uint32_t ci = mesh.AddVertex(centre, uvOf(centre), c);
    uint32_t prev = 0;
    for (size_t i = 0; i < angles.size(); ++i) {
        Vector2 p = edgePoint(angles[i]);
        uint32_t vi = mesh.AddVertex(p, uvOf(p), c);
        if (i > 0) mesh.AddTriangle(ci, prev, vi);
        prev = vi;
    }
}

}  // namespace vantorel
