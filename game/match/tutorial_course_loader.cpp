/*
 * Turns the "course" object of an arena file into a TutorialCourse and tests it against the rest
 * of the layout. Read works from the JSON alone: small helpers fill one piece each, problems go to
 * the ContentReader, and the caller's course is written only when nothing failed. Check needs a
 * filled ArenaLayout, because start points and ground size are not part of the course object, and
 * it returns its problem as text. A course that passes Read has at least one bot and one stage.
 */
#include "game/match/tutorial_course_loader.h"

#include <cmath>
#include <set>
#include <sstream>

#include "game/data/content_reader.h"
#include "game/match/arena_layout.h"

namespace vantorel {

namespace {

using json = nlohmann::json;

// Needs exactly two numbers; the second is z, although it lands in Vector2::y. An optional key
// that yields no numbers returns true and leaves `out` as it was.
bool Vec2(ContentReader& r, const json& obj, const char* key, Vector2& out, bool required = true) {
    std::vector<float> v;
    if (!r.FloatList(obj, key, v, required)) return false;
    if (v.empty() && !required) return true;
    if (v.size() != 2) {
        r.Fail(key, "expected [x, z]");
        return false;
    }
    out = Vector2(v[0], v[1]);
    return true;
}

// `out` stays empty when the object is absent or the reader has failed by then, so a filled
// optional means a whole zone that passed the size test.
void Zone(ContentReader& r, const json& obj, const char* key, std::optional<CourseZone>& out) {
    const json* z = r.Object(obj, key, false);
    if (!z) return;
    ContentReader::Scope scope(r, key);
    r.OnlyKeys(*z, {"center", "size"});
    CourseZone zone;
    Vec2(r, *z, "center", zone.center);
    Vec2(r, *z, "size", zone.size);
    // The size is judged only while the reader is ok, since after a failed read zone.size need not
    // come from the file. A zone of 0.5 by 3 passes, one of 0.4 by 3 does not.
    if (r.ok() && (zone.size.x < 0.5f || zone.size.y < 0.5f))
        r.Fail("size", "expected at least 0.5 m a side");
    if (r.ok()) out = zone;
}

// Calls f(entry) inside each entry's scope; entries must be objects.
template <class F>
void List(ContentReader& r, const json& obj, const char* key, bool required, F&& f) {
    r.ForEachObject(obj, key, required, [&](const json& e, size_t) { f(e); });
}

// Reads the fields without regard to the stage's place in the course. Whether gate, trigger and
// finish fit depends on being last, so Read settles that once all stages are in.
void ReadStage(ContentReader& r, const json& e, CourseStage& s) {
    r.OnlyKeys(e, {"name", "caption", "arrows", "signs", "gate", "trigger", "finish"});
    r.Text(e, "name", s.name);
    r.Text(e, "caption", s.caption);
    List(r, e, "arrows", false, [&](const json& a) {
        r.OnlyKeys(a, {"position", "rotation"});
        CourseArrow arrow;
        Vec2(r, a, "position", arrow.position);
        r.Float(a, "rotation", arrow.rotation, false);
        // Stored even if one of its fields failed; Read then drops the whole course.
        s.arrows.push_back(arrow);
    });
    List(r, e, "signs", false, [&](const json& g) {
        r.OnlyKeys(g, {"text", "position", "rotation", "width", "color"});
        CourseSign sign;
        r.Text(g, "text", sign.text);
        if (r.ok() && sign.text.empty()) r.Fail("text", "must not be empty");
        Vec2(r, g, "position", sign.position);
        r.Float(g, "rotation", sign.rotation, false);
        r.Float(g, "width", sign.width, false);
        // An omitted width is tested too, so the default in CourseSign has to lie within 1 to 40.
        if (r.ok() && (sign.width < 1 || sign.width > 40)) r.Fail("width", "expected 1 to 40 m");
        r.ColorValue(g, "color", sign.color, false);
        s.signs.push_back(sign);
    });
    if (const json* g = r.Object(e, "gate", false)) {
        ContentReader::Scope scope(r, "gate");
        r.OnlyKeys(*g, {"from", "to"});
        CourseLine line;
        Vec2(r, *g, "from", line.from);
        Vec2(r, *g, "to", line.to);
        // From [-7, -20] to [7, -20] the length is 14 and passes; two equal ends give 0 and fail.
        if (r.ok() && glm::length(line.to - line.from) < 1)
            r.Fail("to", "the gate must be at least 1 m long");
        if (r.ok()) s.gate = line;
    }
    Zone(r, e, "trigger", s.trigger);
    Zone(r, e, "finish", s.finish);
}

// The precision counts significant digits, not decimals: 12.345 prints as 12.3 and 1234.5 as
// 1.23e+03.
std::string At(const Vector2& p) {
    std::ostringstream s;
    s.precision(3);
    s << '(' << p.x << ", " << p.y << ')';
    return s.str();
}

}  // namespace

// Fills a local course and moves it out at the very end, so a false return leaves `out` untouched.
// A failure already recorded in `r` also makes the result false.
bool TutorialCourseLoader::Read(ContentReader& r, const json& course, TutorialCourse& out) {
    ContentReader::Scope scope(r, "course");
    if (!course.is_object()) {
        r.Fail("", "expected an object");
        return false;
    }
    r.OnlyKeys(course, {"bots", "stages"});
    TutorialCourse c;
    std::set<std::string> points;
    List(r, course, "bots", true, [&](const json& b) {
        r.OnlyKeys(b, {"point", "name", "colour"});
        CourseBot bot;
        r.Text(b, "point", bot.point);
        r.Text(b, "name", bot.name);
        r.Int(b, "colour", bot.colour);
        // insert().second is false for a point that is in the set already, which keeps two bots
        // off the same start point.
        if (r.ok() && !points.insert(bot.point).second)
            r.Fail("point", "\"" + bot.point + "\" has a bot already");
        if (r.ok() && bot.colour < 0) r.Fail("colour", "expected 0 or more");
        c.bots.push_back(bot);
    });
    List(r, course, "stages", true, [&](const json& e) {
        CourseStage s;
        ReadStage(r, e, s);
        c.stages.push_back(s);
    });
    if (r.ok() && c.stages.empty()) r.Fail("stages", "the course needs a stage");
    if (r.ok() && c.bots.empty()) r.Fail("bots", "the course needs a bot");
    // Every stage but the last leads on through its gate; the last one ends at the finish.
    for (size_t i = 0; i < c.stages.size() && r.ok(); ++i) {
        const CourseStage& s = c.stages[i];
        ContentReader::Scope entry(r, ContentReader::Entry("stages", i, s.name));
        // With three stages, i = 2 is the last, as 2 + 1 == 3. A single stage is the last one too
        // and needs only the finish.
        const bool last = i + 1 == c.stages.size();
        if (last && !s.finish)
            r.Fail("finish", "the last stage needs the finish line");
        else if (last && (s.gate || s.trigger))
            r.Fail(s.gate ? "gate" : "trigger", "the last stage ends at the finish: no gate or trigger");
        else if (!last && s.finish)
            r.Fail("finish", "only the last stage has the finish line");
        else if (!last && (!s.gate || !s.trigger))
            r.Fail(s.gate ? "trigger" : "gate", "every stage but the last needs a gate and a trigger");
    }
    if (!r.ok()) return false;
    out = std::move(c);
    return true;
}

std::string TutorialCourseLoader::Check(const ArenaLayout& l) {
    if (!l.course) return {};
    const TutorialCourse& c = *l.course;
    const std::string file = l.file + ": course.";
    const Vector2 half = l.groundSize * 0.5f;
    // The ground is a rectangle centred on the origin, edges included: a groundSize of 100 by 120
    // lets x run from -50 to 50 and z from -60 to 60.
    auto onGround = [&half](const Vector2& p) { return std::abs(p.x) <= half.x && std::abs(p.y) <= half.y; };
    for (size_t i = 0; i < c.bots.size(); ++i) {
        const CourseBot& b = c.bots[i];
        bool found = false;
        // Without a start group `found` stays false, so the first bot is reported instead of
        // reading startGroups[0] from an empty list.
        if (!l.startGroups.empty())
            for (const ArenaPoint& p : l.startGroups[0].zombies) found = found || p.name == b.point;
        if (!found)
            return file + ContentReader::Entry("bots", i, b.name) + ": field \"point\": \"" + b.point +
                   "\" is not a point of nodes.startGroups[0].zombies";
    }
    for (size_t i = 0; i < c.stages.size(); ++i) {
        const CourseStage& s = c.stages[i];
        const std::string entry = file + ContentReader::Entry("stages", i, s.name);
        // Every point to test, paired with the field name for the message. One loop below tests
        // them in this order and stops at the first that is off the ground.
        std::vector<std::pair<std::string, Vector2>> places;
        for (size_t k = 0; k < s.arrows.size(); ++k)
            places.emplace_back(ContentReader::Entry("arrows", k) + ".position", s.arrows[k].position);
        for (size_t k = 0; k < s.signs.size(); ++k)
            places.emplace_back(ContentReader::Entry("signs", k) + ".position", s.signs[k].position);
        if (s.gate) {
            places.emplace_back("gate.from", s.gate->from);
            places.emplace_back("gate.to", s.gate->to);
        }
        for (const std::optional<CourseZone>* zone : {&s.trigger, &s.finish})
            if (*zone) {
                const std::string name = zone == &s.trigger ? "trigger" : "finish";
                // Two opposite corners stand for the whole zone: its sides run along the axes, as
                // the ground's do, so with both corners inside the rest is inside too. Center [0,
                // 48] with size [14, 3] gives (-7, 46.5) and (7, 49.5). The message names the
                // center but prints the corner.
                places.emplace_back(name + ".center", (*zone)->center - (*zone)->size * 0.5f);
                places.emplace_back(name + ".center", (*zone)->center + (*zone)->size * 0.5f);
            }
        for (const auto& [field, p] : places)
            if (!onGround(p)) return entry + ": " + field + ": " + At(p) + " is off the ground";
    }
    return {};
}

}  // namespace vantorel
