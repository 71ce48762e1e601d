/*
 * Pushes overlapping edge tags apart along their screen edge. LateUpdate handles one side at a
 * time: it gathers the extents of the tags showing there, has Spread work out an offset for each,
 * and only then moves them, so no measurement is upset by a move. The extents are those the tags
 * have when it runs, so the locators must have placed them earlier in the frame.
 */
#include "game/presentation/edge_tag_spreader.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/presentation/location_indicator.h"

namespace vantorel {

std::vector<float> EdgeTagSpreader::Spread(const std::vector<Span>& spans, float from, float to, float gap) {
    const size_t n = spans.size();
    std::vector<float> offsets(n, 0.0f);
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    // Sorting by lo + hi orders the spans by their middles without halving; the stable sort keeps
    // tags with equal middles in input order, so ties do not swap.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return spans[a].lo + spans[a].hi < spans[b].lo + spans[b].hi;
    });
    // Runs of neighbours along the edge, stacked end to end from `start`.
    struct Group {
        size_t first = 0, count = 0;  // into `order`
        float start = 0, length = 0;
        bool moved = false;
    };
    auto length = [&](size_t k) { return spans[k].hi - spans[k].lo; };
    std::vector<Group> groups;
    for (size_t i = 0; i < n; ++i) {
        groups.push_back({i, 1, spans[order[i]].lo, length(order[i]), false});
        // A merged run may now reach the run before it, so the test repeats backwards until there
        // is room for the gap or one run is left.
        while (groups.size() > 1) {
            Group& a = groups[groups.size() - 2];
            const Group& b = groups.back();
            if (a.start + a.length + gap <= b.start) break;
            a.count += b.count;
            a.length += gap + b.length;
            a.moved = true;
            groups.pop_back();
            // Where the stacked run moves its members least: the mean of their own starts less
            // their places in the run.
            float sum = 0, at = 0;
            // Spans 100 to 110 and 104 to 114 with gap 3 give (100 - 0) + (104 - 13) = 191, so the
            // run starts at 95.5 and the offsets come out as -4.5 and +4.5.
            for (size_t j = a.first; j < a.first + a.count; ++j) {
                sum += spans[order[j]].lo - at;
                at += length(order[j]) + gap;
            }
            a.start = sum / static_cast<float>(a.count);
            // A run longer than the range stays centred and sticks out; clamping it would hand
            // std::clamp a lower limit above its upper one.
            if (a.length <= to - from) a.start = std::clamp(a.start, from, to - a.length);
        }
    }
    for (const Group& g : groups) {
        // A span that never merged keeps offset 0, even if it lies outside the range.
        if (!g.moved) continue;
        float at = g.start;
        for (size_t j = g.first; j < g.first + g.count; ++j) {
            // Offsets go back under the input index, not the sorted one, so callers can pair them
            // with their spans.
            const size_t k = order[j];
            offsets[k] = at - spans[k].lo;
            at += length(k) + gap;
        }
    }
    return offsets;
}

void EdgeTagSpreader::LateUpdate() {
    if (!Time::frameIsDrawn()) return;
    using Side = LocationIndicator::EdgeSide;
    constexpr std::array<Side, 4> kSides = {Side::Left, Side::Right, Side::Top, Side::Bottom};
    for (Side side : kSides) {
        std::vector<LocationIndicator*> onSide;
        std::vector<Span> spans;
        float from = 0, to = 0, rate = 1;
        for (const Ref<LocationIndicator>& ref : tags) {
            LocationIndicator* tag = ref.get();
            Vector2 lo, hi;
            // EdgeBounds comes last because lo and hi are used only if it succeeds.
            if (!tag || !tag->enabled() || !tag->gameObject()->activeInHierarchy() ||
                tag->edgeSide() != side || !tag->EdgeBounds(lo, hi))
                continue;
            const bool alongY = side == Side::Left || side == Side::Right;
            onSide.push_back(tag);
            spans.push_back(alongY ? Span{lo.y, hi.y} : Span{lo.x, hi.x});
            // The range and rate are overwritten per tag, so the last one gathered on this side
            // decides them.
            from = alongY ? tag->edgeFloor() : 0;
            to = alongY ? tag->edgeCeiling() : static_cast<float>(Screen::width());
            rate = tag->rateResolution;
        }
        if (onSide.size() < 2) continue;
        const std::vector<float> by = Spread(spans, from, to, kGap * rate);
        for (size_t i = 0; i < onSide.size(); ++i) {
            if (by[i] == 0) continue;
            const bool alongY = side == Side::Left || side == Side::Right;
            onSide[i]->MoveEdgeTag(alongY ? Vector3(0, by[i], 0) : Vector3(by[i], 0, 0));
        }
    }
}

}  // namespace vantorel
