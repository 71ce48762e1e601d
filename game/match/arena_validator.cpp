/*
 * Runs a layout through a chain of checks and returns the first fault as one message. Checker
 * gathers the nodes into a labelled list, then looks at names, buildings, props, streets, node
 * clearance, counts and the tutorial course, each stage running only if those before it found
 * nothing. The stages share points_ and error_, and an empty error_ means no fault so far.
 * Blockers turns buildings, solid props and water into ground rectangles, which the node stage
 * measures against.
 */
#include "game/match/arena_validator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "game/data/content_reader.h"
#include "game/match/arena_building_mesh.h"
#include "game/match/arena_models.h"
#include "game/match/tutorial_course_loader.h"

namespace vantorel {

namespace {

std::string Num(float v) {
    // Three significant digits, not three decimals: 12.345 prints as 12.3 and 1234.5 as 1.23e+03.
    std::ostringstream s;
    s.precision(3);
    s << v;
    return s.str();
}

std::string At(const Vector2& p) {
    std::ostringstream s;
    s.precision(3);
    s << '(' << p.x << ", " << p.y << ')';
    return s.str();
}

// A node with the label its messages use.
struct NamedPoint {
    const ArenaPoint* point;
    std::string entry;  // nodes.startGroups[1].zombies[3] "G1_Z3"
};

class Checker {
  public:
    Checker(const ArenaLayout& l, const ArenaModels& m, const ArenaRequirements& r) : l_(l), m_(m), r_(r) {}

    // The order carries weight. Points fills the list that Names and Nodes read; Buildings and
    // Props report unknown models before Nodes calls Blockers, which leaves such models out
    // without a word; and Counts relies on the names being unique.
    ArenaStatus Run() {
        Points();
        if (ok()) Names();
        if (ok()) Buildings();
        if (ok()) Props();
        if (ok()) Streets();
        if (ok()) Nodes();
        if (ok()) Counts();
        if (ok()) Course();
        return ok() ? ArenaStatus::Ok() : ArenaStatus::Fail(error_);
    }

  private:
    bool ok() const { return error_.empty(); }
    // Later faults are dropped, so a check may run on after a failure and the message still tells
    // of the first. An empty field leaves its part out of the message.
    void Fail(const std::string& entry, const std::string& field, const std::string& problem) {
        if (!ok()) return;
        error_ = l_.file + ": " + entry;
        if (!field.empty()) error_ += ": field \"" + field + "\"";
        error_ += ": " + problem;
    }

    void Points() {
        for (size_t g = 0; g < l_.startGroups.size(); ++g) {
            const std::string group = "nodes.startGroups[" + std::to_string(g) + "]";
            const ArenaStartGroup& sg = l_.startGroups[g];
            points_.push_back({&sg.player, group + ".player \"" + sg.player.name + "\""});
            for (size_t z = 0; z < sg.zombies.size(); ++z)
                points_.push_back(
                    {&sg.zombies[z], group + "." + ContentReader::Entry("zombies", z, sg.zombies[z].name)});
        }
        for (size_t i = 0; i < l_.startGame.size(); ++i)
            points_.push_back(
                {&l_.startGame[i], "nodes." + ContentReader::Entry("startGame", i, l_.startGame[i].name)});
        for (size_t i = 0; i < l_.moveAI.size(); ++i)
            points_.push_back(
                {&l_.moveAI[i], "nodes." + ContentReader::Entry("moveAI", i, l_.moveAI[i].name)});
    }

    // Every named thing becomes a scene object of that name, and the game finds nodes by name.
    void Names() {
        std::map<std::string, std::string> seen;
        // emplace keeps the first holder of a name, so the later entry is the one reported, with
        // the earlier one's label in the message. Streets, areas, buildings and nodes share one
        // set: a street and a start point both called "A" clash.
        auto add = [&](const std::string& name, const std::string& entry) {
            auto [it, fresh] = seen.emplace(name, entry);
            if (!fresh) Fail(entry, "name", "\"" + name + "\" is also the name of " + it->second);
        };
        for (size_t i = 0; i < l_.streets.size(); ++i)
            add(l_.streets[i].name, ContentReader::Entry("streets", i, l_.streets[i].name));
        for (size_t i = 0; i < l_.areas.size(); ++i)
            add(l_.areas[i].name, ContentReader::Entry("areas", i, l_.areas[i].name));
        for (size_t i = 0; i < l_.buildings.size(); ++i)
            add(l_.buildings[i].name, ContentReader::Entry("buildings", i, l_.buildings[i].name));
        for (const NamedPoint& p : points_) add(p.point->name, p.entry);
    }

    bool InsideGround(const ArenaRect& r, float tolerance = 0.01f) const {
        Vector2 lo, hi;
        r.Bounds(lo, hi);
        // The tolerance lets a footprint that ends on the edge pass despite rounding. On a 100 by
        // 100 ground the limit is 50.01 either way: a corner at 50.005 passes, one at 50.02 does
        // not.
        const Vector2 h = l_.groundSize * 0.5f + Vector2(tolerance);
        return lo.x >= -h.x && lo.y >= -h.y && hi.x <= h.x && hi.y <= h.y;
    }

    void Buildings() {
        std::vector<ArenaRect> rects;
        for (size_t i = 0; i < l_.buildings.size() && ok(); ++i) {
            const ArenaBuilding& b = l_.buildings[i];
            const std::string entry = ContentReader::Entry("buildings", i, b.name);
            const ArenaModelInfo* info = m_.Find(b.model);
            if (!info)
                Fail(entry, "model",
                     "no arena model \"" + b.model +
                         "\" in assets/models (a building_ model needs an \"arena\" section)");
            else if (!info->building)
                Fail(entry, "model", "\"" + b.model + "\" is not a building_ model");
            if (b.colors < 0 || b.colors >= static_cast<int>(l_.buildingColors.size()))
                Fail(entry, "colors", "the layout has no building look " + std::to_string(b.colors));
            // The footprint comes from the size in the layout, not from the model's colliders: a
            // building with x 12 and z 8 gets half extents 6 and 4.
            ArenaRect r{b.position, Vector2(b.size.x, b.size.z) * 0.5f, b.rotation};
            if (ok() && !InsideGround(r))
                Fail(entry, "position",
                     "the building at " + At(b.position) + " reaches past the ground's edge");
            // Each pair is compared once, when the later building comes up. The outer loop stops
            // at a fault and otherwise adds one rectangle per building, so rects[k] is building k,
            // which the message depends on.
            for (size_t k = 0; k < rects.size() && ok(); ++k)
                if (r.Overlaps(rects[k], ArenaValidator::kOverlapTolerance))
                    Fail(entry, "position", "overlaps building \"" + l_.buildings[k].name + "\"");
            rects.push_back(r);
        }
    }

    // Only the prop's position is tested against the ground, so its body may reach past the edge;
    // a position exactly on the edge passes.
    void Props() {
        for (size_t i = 0; i < l_.props.size() && ok(); ++i) {
            const ArenaProp& p = l_.props[i];
            const std::string entry = p.source.empty() ? ContentReader::Entry("props", i) : p.source;
            const ArenaModelInfo* info = m_.Find(p.model);
            if (!info)
                Fail(entry, "model", "no model \"" + p.model + "\" in assets/models");
            else if (info->building)
                Fail(entry, "model", "\"" + p.model + "\" is a building; list it under buildings");
            else if (std::abs(p.position.x) > l_.groundSize.x * 0.5f ||
                     std::abs(p.position.y) > l_.groundSize.y * 0.5f)
                Fail(entry, "position", At(p.position) + " is off the ground");
        }
    }

    void Streets() {
        const Vector2 h = l_.groundSize * 0.5f + Vector2(0.5f);
        for (size_t i = 0; i < l_.streets.size() && ok(); ++i) {
            const ArenaStreet& s = l_.streets[i];
            const std::string entry = ContentReader::Entry("streets", i, s.name);
            for (const auto& [field, p] : {std::pair{"from", s.from}, std::pair{"to", s.to}})
                if (std::abs(p.x) > h.x || std::abs(p.y) > h.y)
                    Fail(entry, field, At(p) + " is off the ground");
        }
    }

    void Nodes() {
        const std::vector<ArenaBlocker> blockers = ArenaValidator::Blockers(l_, m_);
        // Here the margin is taken off, not added: on a 100 by 100 ground nodes must keep within
        // 48.5 of the centre on both axes.
        const Vector2 h = l_.groundSize * 0.5f - Vector2(ArenaValidator::kEdgeMargin);
        for (const NamedPoint& np : points_) {
            const Vector2 p = np.point->position;
            if (std::abs(p.x) > h.x || std::abs(p.y) > h.y) {
                Fail(np.entry, "position",
                     At(p) + " is not " + Num(ArenaValidator::kEdgeMargin) + " m inside the ground's edge");
                return;
            }
            for (const ArenaBlocker& b : blockers) {
                // A distance below zero is read as inside the rectangle. From 0 up to kClearance
                // the node is too close, and exactly 1 passes. The message names the first blocker
                // in the list that is too near, which need not be the nearest.
                const float d = b.rect.Distance(p);
                if (d < ArenaValidator::kClearance) {
                    Fail(np.entry, "position",
                         At(p) +
                             (d < 0 ? " is inside "
                                    : " is closer than " + Num(ArenaValidator::kClearance) + " m to ") +
                             b.what);
                    return;
                }
            }
        }
    }

    void Counts() {
        const ArenaRequirements& r = r_;
        const int groups = static_cast<int>(l_.startGroups.size());
        if (groups < r.minStartGroups)
            return Fail("nodes", "startGroups",
                        std::to_string(groups) + " start groups; the modes need at least " +
                            std::to_string(r.minStartGroups));
        // Two minimums apply to the start points, and the larger one decides. With the defaults of
        // 6 and 5 the first test catches every shortage; the second matters once
        // minRemainingStartGame is the larger.
        const int starts = static_cast<int>(l_.startGame.size());
        if (starts < r.minStartGamePoints)
            return Fail("nodes", "startGame",
                        std::to_string(starts) + " start points; the modes need at least " +
                            std::to_string(r.minStartGamePoints));
        // Names are unique, so a group's points are never among the start points: all of them
        // stay for a Vazodo Rero list.
        if (starts < r.minRemainingStartGame)
            return Fail("nodes", "startGame",
                        std::to_string(starts) + " start points; a Vazodo Rero list needs at least " +
                            std::to_string(r.minRemainingStartGame));
        for (int g = 0; g < groups; ++g) {
            const ArenaStartGroup& sg = l_.startGroups[static_cast<size_t>(g)];
            const std::string entry =
                "nodes.startGroups[" + std::to_string(g) + "] \"" + sg.player.name + "\"";
            const int zombies = static_cast<int>(sg.zombies.size());
            if (zombies < r.minZombiePointsPerGroup)
                return Fail(entry, "zombies",
                            std::to_string(zombies) + " points; the arena's largest match needs " +
                                std::to_string(r.minZombiePointsPerGroup));
            // Both limits are exclusive. With the defaults, start points at 20, 30 and 45 from the
            // player point count as two, which is just enough.
            int ring = 0;
            for (const ArenaPoint& s : l_.startGame) {
                const float d = glm::length(s.position - sg.player.position);
                if (d > r.ringMin && d < r.ringMax) ++ring;
            }
            if (ring < r.minRingPointsPerGroup)
                return Fail(entry, "player",
                            std::to_string(ring) + " start points lie " + Num(r.ringMin) + " to " +
                                Num(r.ringMax) + " m from it; zombies re-entering need at least " +
                                std::to_string(r.minRingPointsPerGroup));
        }
        const int roam = static_cast<int>(l_.moveAI.size());
        if (roam < r.minMoveAIPoints)
            return Fail("nodes", "moveAI",
                        std::to_string(roam) + " roaming points; bots need at least " +
                            std::to_string(r.minMoveAIPoints));
        // ArenaScene::Build puts pickup i on roaming point i, so any pickups beyond the number of
        // points would get no place there.
        if (l_.energyPickups > roam)
            Fail("energyPickups", "",
                 std::to_string(l_.energyPickups) + " pickups but only " + std::to_string(roam) +
                     " roaming points to put them on");
    }

    // The requirement and the layout must agree both ways. The loader's check then runs for
    // layouts with and without a course, so it has to accept a missing one. Its message is kept
    // whole, without the file and entry that Fail puts in front.
    void Course() {
        if (r_.needsCourse && !l_.course) return Fail("course", "", "the tutorial's arena needs its course");
        if (!r_.needsCourse && l_.course) return Fail("course", "", "only the tutorial's arena has a course");
        const std::string problem = TutorialCourseLoader::Check(l_);
        if (!problem.empty()) error_ = problem;
    }

    const ArenaLayout& l_;
    const ArenaModels& m_;
    const ArenaRequirements& r_;
    std::vector<NamedPoint> points_;
    std::string error_;
};

// A model's collider boxes as ground rectangles of an object at `pos`, turned `yaw`.
void AddBoxes(const std::vector<ColliderShape::Box>& boxes, const Vector2& pos, float yaw, float scale,
              const std::string& what, std::vector<ArenaBlocker>& out) {
    ArenaRect frame{pos, Vector2(0.5f), yaw};
    for (const ColliderShape::Box& b : boxes) {
        ArenaBlocker k;
        // The box's offset is scaled and turned with the object. At scale 2, a box centred at x 1,
        // z 3 and sized 2 by 4 lands 2 along the frame's x axis and 6 along its z axis from pos,
        // with half extents 2 and 4. Height is dropped, so a box high above the ground blocks as
        // well.
        k.rect.center = pos + frame.xAxis() * (b.center.x * scale) + frame.zAxis() * (b.center.z * scale);
        k.rect.half = Vector2(b.size.x, b.size.z) * (0.5f * scale);
        // Only the turn about y is added; a box tilted about x or z counts with its untilted
        // footprint.
        k.rect.rotation = yaw + b.eulerAngles.y;
        k.what = what;
        out.push_back(k);
    }
}

}  // namespace

bool ArenaValidator::IsSolid(const ArenaProp& prop, const ArenaModels& models) {
    // A negative value leaves the choice to the model; of the other values only 1 means solid.
    // When the choice is the model's, an unknown model counts as not solid.
    if (prop.solid >= 0) return prop.solid == 1;
    const ArenaModelInfo* info = models.Find(prop.model);
    return info && info->solid;
}

std::vector<ArenaBlocker> ArenaValidator::Blockers(const ArenaLayout& l, const ArenaModels& models) {
    std::vector<ArenaBlocker> out;
    // Colliders already takes the building's size, so the scale passed on is 1; any other factor
    // would resize the boxes a second time.
    for (const ArenaBuilding& b : l.buildings)
        if (const ArenaModelInfo* info = models.Find(b.model))
            AddBoxes(ArenaBuildingMesh::Colliders(*info, b.size), b.position, b.rotation, 1.0f,
                     "building \"" + b.name + "\"", out);
    for (size_t i = 0; i < l.props.size(); ++i) {
        const ArenaProp& p = l.props[i];
        const ArenaModelInfo* info = models.Find(p.model);
        if (info && IsSolid(p, models))
            AddBoxes(
                info->colliders, p.position, p.rotation, p.scale,
                (p.source.empty() ? "props[" + std::to_string(i) + "]" : p.source) + " (" + p.model + ")",
                out);
    }
    // Water has no model: its rectangle is the area itself, with the size halved into half
    // extents. Other kinds of area do not block.
    for (const ArenaArea& a : l.areas)
        if (a.kind == ArenaAreaKind::Water)
            out.push_back({ArenaRect{a.center, a.size * 0.5f, a.rotation}, "area \"" + a.name + "\""});
    return out;
}

ArenaStatus ArenaValidator::Check(const ArenaLayout& layout, const ArenaModels& models,
                                  const ArenaRequirements& requirements) {
    return Checker(layout, models, requirements).Run();
}

}  // namespace vantorel
