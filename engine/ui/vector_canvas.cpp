#include "engine/ui/vector_canvas.h"

#include <algorithm>
#include <cmath>

namespace vantorel {

ShapeFn Shape::Circle(Vector2 c, float r) {
    return ShapeFn::Distance([c, r](Vector2 p) { return glm::length(p - c) - r; });
}

ShapeFn Shape::Ring(Vector2 c, float r, float t) {
    return ShapeFn::Distance(
        [c, r, t](Vector2 p) { return std::abs(glm::length(p - c) - (r - t * 0.5f)) - t * 0.5f; });
}

ShapeFn Shape::RoundRect(Vector2 mn, Vector2 mx, float radius) {
    Vector2 centre = (mn + mx) * 0.5f;
    Vector2 half = (mx - mn) * 0.5f;
    float r = std::min({radius, half.x, half.y});
    return ShapeFn::Distance([centre, half, r](Vector2 p) {
        Vector2 q = glm::abs(p - centre) - half + Vector2(r);
        return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
    });
}

ShapeFn Shape::Polygon(std::vector<Vector2> pts) {
    return ShapeFn::Distance([pts = std::move(pts)](Vector2 p) {
        float d = 1e30f;
        bool inside = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            Vector2 a = pts[j], b = pts[i];
            Vector2 e = b - a, w = p - a;
            float t = std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-9f), 0.0f, 1.0f);
            d = std::min(d, glm::length(w - e * t));
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside ? -d : d;
    });
}

ShapeFn Shape::Capsule(Vector2 a, Vector2 b, float r) {
    return ShapeFn::Distance([a, b, r](Vector2 p) {
        Vector2 e = b - a;
        float t = std::clamp(glm::dot(p - a, e) / std::max(glm::dot(e, e), 1e-9f), 0.0f, 1.0f);
        return glm::length(p - a - e * t) - r;
    });
}

ShapeFn Shape::Ellipse(Vector2 c, Vector2 radii) {
    // A close approximation: the distance scaled by the local stretch.
    return [c, radii](Vector2 p) {
        Vector2 q = (p - c) / radii;
        float k = glm::length(q);
        if (k < 1e-6f) return -std::min(radii.x, radii.y);
        // Gradient of k. With radii (20, 10) and a point 30 right of the centre, k is 1.5 and the
        // gradient length 1/20, so the distance is 0.5 * 20 = 10.
        Vector2 grad = q / (radii * k);
        return (k - 1.0f) / std::max(glm::length(grad), 1e-6f);
    };
}

namespace {
// A combination of two shapes is a true distance bound when both parts are.
ShapeFn Combined(const ShapeFn& a, const ShapeFn& b, std::function<float(Vector2)> f) {
    return a.isDistance() && b.isDistance() ? ShapeFn::Distance(std::move(f)) : ShapeFn(std::move(f));
}
}  // namespace

ShapeFn Shape::Union(ShapeFn a, ShapeFn b) {
    const ShapeFn x = a, y = b;
    return Combined(x, y, [a = std::move(a), b = std::move(b)](Vector2 p) { return std::min(a(p), b(p)); });
}

ShapeFn Shape::Subtract(ShapeFn a, ShapeFn cut) {
    const ShapeFn x = a, y = cut;
    return Combined(x, y,
                    [a = std::move(a), cut = std::move(cut)](Vector2 p) { return std::max(a(p), -cut(p)); });
}

ShapeFn Shape::Intersect(ShapeFn a, ShapeFn b) {
    const ShapeFn x = a, y = b;
    return Combined(x, y, [a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), b(p)); });
}

VectorCanvas::VectorCanvas(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), px_() {}

template <class Visit>
void VectorCanvas::ForEachReached(const ShapeFn& shape, float feather, Visit&& visit) {
    // A pixel has cover once its distance is below half the feather. For a true distance, a
    // block whose centre lies farther than that plus the block's half diagonal cannot have any
    // (with a little to spare for rounding); the rest are evaluated pixel by pixel as before.
    constexpr int kBlock = 8;
    const bool cull = shape.isDistance();
    const float reach = 0.5f * feather + kBlock * 0.5f * 1.41421356f + 0.05f;
    std::vector<char> open;
    const int bw = (width_ + kBlock - 1) / kBlock, bh = (height_ + kBlock - 1) / kBlock;
    if (cull) {
        open.resize(static_cast<size_t>(bw) * bh);
        for (int by = 0; by < bh; ++by)
            for (int bx = 0; bx < bw; ++bx) {
                const float cx = std::min(bx * kBlock + kBlock * 0.5f, width_ * 1.0f);
                const float cy = std::min(by * kBlock + kBlock * 0.5f, height_ * 1.0f);
                const float d = shape(Vector2(cx, cy));
                open[static_cast<size_t>(by) * bw + bx] = !(d >= reach + std::abs(d) * 1e-5f);
            }
    }
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (cull && !open[static_cast<size_t>(y / kBlock) * bw + x / kBlock]) {
                x = (x / kBlock + 1) * kBlock - 1;  // the rest of this block's row
                continue;
            }
            visit(x, y, shape(Vector2(x + 0.5f, y + 0.5f)));
        }
}

template <class ColorAt>
void VectorCanvas::Paint(const ShapeFn& shape, float feather, ColorAt&& colorAt) {
    feather = std::max(feather, 0.01f);
    ForEachReached(shape, feather, [&](int x, int y, float d) {
        {
            Vector2 p(x + 0.5f, y + 0.5f);
            float cover = std::clamp(0.5f - d / feather, 0.0f, 1.0f);
            if (cover <= 0.0f) return;
            Color src = colorAt(p);
            src.a *= cover;
            Color& dst = px_[static_cast<size_t>(y) * width_ + x];
            float outA = src.a + dst.a * (1 - src.a);
            if (outA <= 1e-6f) return;
            Vector3 rgb = (Vector3(src) * src.a + Vector3(dst) * dst.a * (1 - src.a)) / outA;
            dst = Color(rgb, outA);
        }
    });
}

void VectorCanvas::Fill(const ShapeFn& shape, Color color, float feather) {
    pending_.push_back({Step::Kind::Fill, shape, color, Color(0), 0, 0, feather});
}

void VectorCanvas::FillGradient(const ShapeFn& shape, Color bottom, Color top, float y0, float y1,
                                float feather) {
    pending_.push_back({Step::Kind::Gradient, shape, bottom, top, y0, y1, feather});
}

void VectorCanvas::Erase(const ShapeFn& shape, float feather) {
    pending_.push_back({Step::Kind::Erase, shape, Color(0), Color(0), 0, 0, feather});
}

void VectorCanvas::Flush() const {
    if (px_.empty()) px_.assign(static_cast<size_t>(width_) * height_, Color(1, 1, 1, 0));
    if (pending_.empty()) return;
    // Only the pixels change, and they are the kept steps' own outcome.
    auto* self = const_cast<VectorCanvas*>(this);
    std::vector<Step> steps = std::move(pending_);
    pending_.clear();
    for (const Step& step : steps) self->Run(step);
}

void VectorCanvas::Run(const Step& step) {
    const ShapeFn& shape = step.shape;
    switch (step.kind) {
        case Step::Kind::Fill: {
            const Color color = step.color;
            Paint(shape, step.feather, [color](Vector2) { return color; });
            break;
        }
        case Step::Kind::Gradient: {
            const Color bottom = step.color, top = step.top;
            const float y0 = step.y0;
            const float span = std::max(step.y1 - step.y0, 1e-6f);
            Paint(shape, step.feather, [=](Vector2 p) {
                float t = std::clamp((p.y - y0) / span, 0.0f, 1.0f);
                return bottom + (top - bottom) * t;
            });
            break;
        }
        case Step::Kind::Erase: {
            const float feather = std::max(step.feather, 0.01f);
            ForEachReached(shape, feather, [&](int x, int y, float d) {
                float cover = std::clamp(0.5f - d / feather, 0.0f, 1.0f);
                px_[static_cast<size_t>(y) * width_ + x].a *= 1 - cover;
            });
            break;
        }
    }
}

std::vector<uint8_t> VectorCanvas::Bytes() const {
    Flush();
    std::vector<uint8_t> out(static_cast<size_t>(width_) * height_ * 4);
    for (size_t i = 0; i < px_.size(); ++i) {
        Color c = glm::clamp(px_[i], Color(0.0f), Color(1.0f));
        // Fully clear pixels keep a white colour so that filtering at edges does not darken.
        if (c.a <= 0.0f) c = Color(1, 1, 1, 0);
        for (int k = 0; k < 4; ++k) out[i * 4 + k] = static_cast<uint8_t>(std::lround(c[k] * 255.0f));
    }
    return out;
}

std::shared_ptr<Texture> VectorCanvas::ToTexture() const {
    // The texture paints a copy of the canvas as it stands now: later steps on this canvas do
    // not reach it. While the copy holds only its steps (nothing painted yet), it paints from a
    // fresh copy each time and so can paint again after a window let the GL copy go; a canvas
    // already painted would keep its pixels with it, so its texture paints once.
    auto canvas = std::make_shared<VectorCanvas>(*this);
    if (!px_.empty()) return Texture::Painted(width_, height_, [canvas] { return canvas->Bytes(); });
    return Texture::Repaintable(width_, height_, [canvas] { return VectorCanvas(*canvas).Bytes(); });
}

}  // namespace vantorel
