/*
 * Turns a scene's JSON text into an ArenaLayout, or into one message saying what is wrong with it.
 * Load() finds the file, FromText() folds in an optional base layout and runs the section readers
 * below, and Load() then has the result validated. The readers share one Reader, whose
 * ContentReader remembers a failure, so they can carry on without checking each field. The
 * caller's layout is written only after everything has succeeded. Order matters in places:
 * building looks come before the buildings that name them, and props before the model swaps.
 */
#include "game/match/arena_layout_loader.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "engine/core/content_folder.h"
#include "engine/core/mathf.h"
#include "game/data/content_reader.h"
#include "game/match/arena_validator.h"
#include "game/match/tutorial_course_loader.h"

namespace vantorel {

namespace {

using json = nlohmann::json;

// Adds ranges and [x, z] pairs to ContentReader. `r` is open to the section readers, which call it
// directly for whatever needs no such check.
class Reader {
  public:
    explicit Reader(std::string file) : r(std::move(file)) {}
    ContentReader r;

    // Returns true only when a pair was read, so callers can chain a range check behind it with
    // &&. A list of another length is an error even when the key is optional.
    bool Vec2(const json& obj, const char* key, Vector2& out, bool required = true) {
        std::vector<float> v;
        if (!r.FloatList(obj, key, v, required)) return false;
        if (v.size() != 2) {
            r.Fail(key, "expected [x, z]");
            return false;
        }
        out = Vector2(v[0], v[1]);
        return true;
    }
    bool Vec3(const json& obj, const char* key, Vector3& out, bool required = true) {
        return r.Vec3(obj, key, out, required);
    }
    // A float that must lie in lo..hi.
    bool Float(const json& obj, const char* key, float& out, float lo, float hi, bool required = false) {
        // An absent optional key ends here without a range check, and the default set by the
        // caller stands. A value out of range has already been stored in `out`; that does no harm
        // because the recorded failure makes FromText() drop the whole layout.
        if (!r.Float(obj, key, out, required)) return false;
        if (out < lo || out > hi) {
            r.Fail(key, "expected " + Num(lo) + " to " + Num(hi));
            return false;
        }
        return true;
    }
    bool Int(const json& obj, const char* key, int& out, int lo, int hi, bool required = false) {
        if (!r.Int(obj, key, out, required)) return false;
        if (out < lo || out > hi) {
            r.Fail(key, "expected " + std::to_string(lo) + " to " + std::to_string(hi));
            return false;
        }
        return true;
    }
    bool Name(const json& obj, std::string& out) {
        if (!r.Text(obj, "name", out)) return false;
        if (out.empty()) r.Fail("name", "must not be empty");
        // Reports the state of the whole reader, so it is also false when an earlier field has
        // failed.
        return r.ok();
    }
    static std::string Num(float v) {
        // A stream writes 0.1 as "0.1", where std::to_string would put "0.100000" into the
        // message.
        std::ostringstream s;
        s << v;
        return s.str();
    }

    template <class F>
    void List(const json& obj, const char* key, bool required, F&& f) {
        r.ForEachObject(obj, key, required, std::forward<F>(f));
    }
};

void ReadGround(Reader& rd, const json& j, ArenaLayout& out) {
    const json* g = rd.r.Object(j, "ground");
    if (!g) return;
    ContentReader::Scope scope(rd.r, "ground");
    rd.r.OnlyKeys(*g, {"size", "pixelsPerMetre", "colors"});
    // The limits are tested only if the pair was read, so a missing size isn't reported as a wrong
    // one.
    if (rd.Vec2(*g, "size", out.groundSize) &&
        (out.groundSize.x < 20 || out.groundSize.y < 20 || out.groundSize.x > 400 || out.groundSize.y > 400))
        rd.r.Fail("size", "each side must be 20 to 400 m");
    rd.Int(*g, "pixelsPerMetre", out.pixelsPerMetre, 2, 16);
    if (const json* c = rd.r.Object(*g, "colors", false)) {
        ContentReader::Scope cs(rd.r, "colors");
        ArenaGroundColors& k = out.groundColors;
        rd.r.OnlyKeys(*c, {"pavement", "asphalt", "marking", "curb", "grass", "plaza", "path", "water",
                           "sand", "outside"});
        rd.r.ColorValue(*c, "pavement", k.pavement, false);
        rd.r.ColorValue(*c, "asphalt", k.asphalt, false);
        rd.r.ColorValue(*c, "marking", k.marking, false);
        rd.r.ColorValue(*c, "curb", k.curb, false);
        rd.r.ColorValue(*c, "grass", k.grass, false);
        rd.r.ColorValue(*c, "plaza", k.plaza, false);
        rd.r.ColorValue(*c, "path", k.path, false);
        rd.r.ColorValue(*c, "water", k.water, false);
        rd.r.ColorValue(*c, "sand", k.sand, false);
        rd.r.ColorValue(*c, "outside", k.outside, false);
    }
}

void ReadSkyLightCamera(Reader& rd, const json& j, ArenaLayout& out) {
    if (const json* s = rd.r.Object(j, "sky", false)) {
        ContentReader::Scope scope(rd.r, "sky");
        rd.r.OnlyKeys(*s, {"background", "ambient", "ambientGround", "fog"});
        rd.r.ColorValue(*s, "background", out.sky.background, false);
        rd.r.ColorValue(*s, "ambient", out.sky.ambient, false);
        rd.r.ColorValue(*s, "ambientGround", out.sky.ambientGround, false);
        // The presence of the object switches fog on; there is no separate flag. Once it is there,
        // colour, start and end are all required.
        if (const json* f = rd.r.Object(*s, "fog", false)) {
            ContentReader::Scope fs(rd.r, "fog");
            rd.r.OnlyKeys(*f, {"color", "start", "end"});
            out.sky.fog = true;
            rd.r.ColorValue(*f, "color", out.sky.fogColor);
            rd.Float(*f, "start", out.sky.fogStart, 0, 2000, true);
            rd.Float(*f, "end", out.sky.fogEnd, 0, 2000, true);
            // Compared only while nothing has failed, since either distance could still be its
            // default. Equal values are refused too, so the fog has a depth above zero.
            if (rd.r.ok() && out.sky.fogEnd <= out.sky.fogStart) rd.r.Fail("end", "must be beyond start");
        }
    }
    if (const json* l = rd.r.Object(j, "light", false)) {
        ContentReader::Scope scope(rd.r, "light");
        rd.r.OnlyKeys(*l, {"rotation", "color", "intensity", "shadowStrength", "shadowDistance"});
        rd.Vec3(*l, "rotation", out.light.rotation, false);
        rd.r.ColorValue(*l, "color", out.light.color, false);
        rd.Float(*l, "intensity", out.light.intensity, 0, 8);
        rd.Float(*l, "shadowStrength", out.light.shadowStrength, 0, 1);
        rd.Float(*l, "shadowDistance", out.light.shadowDistance, 5, 500);
    }
    if (const json* c = rd.r.Object(j, "camera", false)) {
        ContentReader::Scope scope(rd.r, "camera");
        ArenaCameraFraming& k = out.camera;
        rd.r.OnlyKeys(
            *c, {"fieldOfView", "angle_1", "rateXY_1", "remapDistance_1", "angle_CharSkin", "rateXY_CharSkin",
                 "remapDistance_CharSkin", "angle_2", "localPosition_2", "rate21_9", "cameraBack"});
        rd.Float(*c, "fieldOfView", k.fieldOfView, 10, 120);
        rd.Float(*c, "angle_1", k.angle_1, -90, 90);
        rd.Float(*c, "rateXY_1", k.rateXY_1, 0, 10);
        rd.Vec2(*c, "remapDistance_1", k.remapDistance_1, false);
        rd.Float(*c, "angle_CharSkin", k.angle_CharSkin, -90, 90);
        rd.Float(*c, "rateXY_CharSkin", k.rateXY_CharSkin, 0, 10);
        rd.Vec2(*c, "remapDistance_CharSkin", k.remapDistance_CharSkin, false);
        rd.Float(*c, "angle_2", k.angle_2, -90, 90);
        rd.Vec3(*c, "localPosition_2", k.localPosition_2, false);
        rd.Float(*c, "rate21_9", k.rate21_9, 0.1f, 10);
        rd.Float(*c, "cameraBack", k.cameraBack, 0, 100);
    }
}

// Reads the looks, the streets and the areas. It has to run before ReadBuildings(), which searches
// the finished list of looks.
void ReadLooks(Reader& rd, const json& j, ArenaLayout& out) {
    rd.List(j, "buildingColors", false, [&](const json& e, size_t) {
        rd.r.OnlyKeys(e, {"name", "wall", "roof", "glass", "trim", "accent", "litWindows"});
        ArenaBuildingColors c;
        rd.Name(e, c.name);
        // Buildings refer to a look by its name, so a name must stand for one look. Comparing with
        // the entries read so far is enough, as each new one is checked before it is added.
        for (const ArenaBuildingColors& o : out.buildingColors)
            if (o.name == c.name) rd.r.Fail("name", "a second look named \"" + c.name + "\"");
        rd.r.ColorValue(e, "wall", c.wall);
        rd.r.ColorValue(e, "roof", c.roof);
        rd.r.ColorValue(e, "glass", c.glass);
        rd.r.ColorValue(e, "trim", c.trim);
        rd.r.ColorValue(e, "accent", c.accent);
        rd.Float(e, "litWindows", c.litWindows, 0, 1);
        out.buildingColors.push_back(c);
    });
    rd.List(j, "streets", false, [&](const json& e, size_t) {
        rd.r.OnlyKeys(e, {"name", "from", "to", "width", "sidewalk", "marking", "surface", "crosswalks"});
        ArenaStreet s;
        rd.Name(e, s.name);
        rd.Vec2(e, "from", s.from);
        rd.Vec2(e, "to", s.to);
        rd.Float(e, "width", s.width, 2, 40);
        rd.Float(e, "sidewalk", s.sidewalk, 0, 10);
        // Starting from the default's own word lets an absent key pass through the same chain as a
        // written one.
        std::string marking = "dashed";
        rd.r.Text(e, "marking", marking, false);
        if (marking == "dashed")
            s.marking = StreetMarking::Dashed;
        else if (marking == "double")
            s.marking = StreetMarking::Double;
        else if (marking == "none")
            s.marking = StreetMarking::None;
        else
            rd.r.Fail("marking", "\"" + marking + "\" is not one of dashed, double, none");
        std::string surface = "asphalt";
        rd.r.Text(e, "surface", surface, false);
        if (surface == "asphalt")
            s.surface = StreetSurface::Asphalt;
        else if (surface == "cobble")
            s.surface = StreetSurface::Cobble;
        else
            rd.r.Fail("surface", "\"" + surface + "\" is not one of asphalt, cobble");
        rd.r.Bool(e, "crosswalks", s.crosswalks, false);
        // The direction of a street comes from its two ends, so they must not coincide. Tested
        // only while all is well, because an end that failed to read has no meaningful length.
        if (rd.r.ok() && glm::length(s.to - s.from) < 1.0f)
            rd.r.Fail("to", "a street must be at least 1 m long");
        out.streets.push_back(s);
    });
    rd.List(j, "areas", false, [&](const json& e, size_t) {
        rd.r.OnlyKeys(e, {"name", "kind", "center", "size", "rotation", "corner"});
        ArenaArea a;
        rd.Name(e, a.name);
        std::string kind;
        static const std::pair<const char*, ArenaAreaKind> kKinds[] = {
            {"pavement", ArenaAreaKind::Pavement}, {"plaza", ArenaAreaKind::Plaza},
            {"park", ArenaAreaKind::Park},         {"path", ArenaAreaKind::Path},
            {"parking", ArenaAreaKind::Parking},   {"sand", ArenaAreaKind::Sand},
            {"water", ArenaAreaKind::Water}};
        // The kind has no default in the file: a missing one is an error, and a misspelt one is
        // answered with the list of known words.
        if (rd.r.Text(e, "kind", kind)) {
            bool known = false;
            for (const auto& [n, k] : kKinds)
                if (kind == n) a.kind = k, known = true;
            if (!known)
                rd.r.Fail("kind",
                          "\"" + kind + "\" is not one of pavement, plaza, park, path, parking, sand, water");
        }
        rd.Vec2(e, "center", a.center);
        if (rd.Vec2(e, "size", a.size) && (a.size.x < 0.5f || a.size.y < 0.5f))
            rd.r.Fail("size", "each side must be at least 0.5 m");
        rd.r.Float(e, "rotation", a.rotation, false);
        rd.Float(e, "corner", a.corner, 0, 100);
        out.areas.push_back(a);
    });
}

void ReadBuildings(Reader& rd, const json& j, ArenaLayout& out) {
    rd.List(j, "buildings", false, [&](const json& e, size_t) {
        rd.r.OnlyKeys(e, {"name", "model", "position", "rotation", "size", "colors", "seeThrough"});
        ArenaBuilding b;
        rd.Name(e, b.name);
        rd.r.Text(e, "model", b.model);
        rd.Vec2(e, "position", b.position);
        rd.r.Float(e, "rotation", b.rotation, false);
        if (rd.Vec3(e, "size", b.size) && (b.size.x < 1 || b.size.y < 1 || b.size.z < 1 || b.size.x > 200 ||
                                           b.size.y > 200 || b.size.z > 200))
            rd.r.Fail("size", "each side must be 1 to 200 m");
        std::string look;
        if (rd.r.Text(e, "colors", look)) {
            // -1 marks "not found", as 0 is a valid index. The name is replaced by its position in
            // buildingColors, so that list must not be reordered afterwards.
            b.colors = -1;
            for (size_t i = 0; i < out.buildingColors.size(); ++i)
                if (out.buildingColors[i].name == look) b.colors = static_cast<int>(i);
            if (b.colors < 0) rd.r.Fail("colors", "no entry of buildingColors is named \"" + look + "\"");
        }
        rd.r.Bool(e, "seeThrough", b.seeThrough, false);
        out.buildings.push_back(b);
    });
}

// Reads the fields that single props and prop lines have in common. The caller checks the allowed
// keys and sets the position, and it may set a rotation beforehand that stands when the entry has
// none.
void ReadProp(Reader& rd, const json& e, ArenaProp& p) {
    rd.r.Text(e, "model", p.model);
    rd.r.Float(e, "rotation", p.rotation, false);
    rd.Float(e, "scale", p.scale, 0.1f, 10);
    bool solid = false;
    // Keeps three states apart: without the key `solid` stays -1 and the model decides, while a
    // written false becomes 0.
    if (rd.r.Bool(e, "solid", solid, false)) p.solid = solid ? 1 : 0;
}

void ReadProps(Reader& rd, const json& j, const char* key, ArenaLayout& out) {
    rd.List(j, key, false, [&](const json& e, size_t i) {
        rd.r.OnlyKeys(e, {"model", "position", "rotation", "scale", "solid"});
        ArenaProp p;
        // Remembers which list and entry the prop came from, since props of several lists end up
        // in one vector.
        p.source = ContentReader::Entry(key, i);
        ReadProp(rd, e, p);
        rd.Vec2(e, "position", p.position);
        out.props.push_back(p);
    });
}

void ReadPropLines(Reader& rd, const json& j, ArenaLayout& out) {
    rd.List(j, "propLines", false, [&](const json& e, size_t i) {
        rd.r.OnlyKeys(e, {"model", "from", "to", "spacing", "rotation", "scale", "solid"});
        ArenaProp p;
        p.source = ContentReader::Entry("propLines", i);
        Vector2 from, to;
        float spacing = 8.0f;
        rd.Vec2(e, "from", from);
        rd.Vec2(e, "to", to);
        rd.Float(e, "spacing", spacing, 0.5f, 200, true);
        const Vector2 d = to - from;
        // By default the props face along the line. With yaw 0 at +z and 90 at +x, x goes first
        // into atan2: a line from (0, 0) to (20, 0) gives atan2(20, 0) = 90 degrees. This must
        // precede ReadProp(), which lets a "rotation" in the file replace it.
        p.rotation = std::atan2(d.x, d.y) * Mathf::Rad2Deg;
        ReadProp(rd, e, p);
        // Stops before the ends and the spacing are used for counting, as they may not have been
        // read.
        if (!rd.r.ok()) return;
        // Ends far apart (their distance past float range) count as too many props too.
        const float count = glm::length(d) / spacing;
        // Written as a negated <= so that NaN is refused as well; it also comes before the cast to
        // int, which is undefined for values too large for an int.
        if (!(count <= 500.0f)) {
            rd.r.Fail("spacing", "more than 500 props on one line");
            return;
        }
        // The spacing is a minimum that is stretched to fit, so both ends get a prop. 20 m at 6 m
        // gives 3.33, so 3 gaps and 4 props 6.67 m apart. The small addition lets 2.9999 count as
        // 3 when rounding has spoilt an exact fit.
        const int gaps = std::max(0, static_cast<int>(std::floor(count + 1e-3f)));
        for (int k = 0; k <= gaps; ++k) {
            ArenaProp q = p;
            // A line shorter than its spacing has no gaps and gets a single prop at `from`; the
            // separate case avoids dividing by zero.
            q.position = gaps == 0 ? from : from + d * (static_cast<float>(k) / gaps);
            out.props.push_back(q);
        }
    });
}

// Yaw that looks from one point to another: from (0, 10) to (0, 0) is 180 degrees. Points less
// than 1 mm apart have no usable direction and give 0.
float FaceYaw(const Vector2& from, const Vector2& to) {
    const Vector2 d = to - from;
    if (glm::length(d) < 1e-3f) return 0.0f;
    return std::atan2(d.x, d.y) * Mathf::Rad2Deg;
}

bool ReadPoint(Reader& rd, const json& e, ArenaPoint& p, float defaultRotation) {
    rd.r.OnlyKeys(e, {"name", "position", "rotation"});
    rd.Name(e, p.name);
    rd.Vec2(e, "position", p.position);
    // The default goes in first, so a "rotation" in the entry overrides it.
    p.rotation = defaultRotation;
    rd.r.Float(e, "rotation", p.rotation, false);
    return rd.r.ok();
}

void ReadNodes(Reader& rd, const json& j, ArenaLayout& out) {
    const json* n = rd.r.Object(j, "nodes");
    if (!n) return;
    ContentReader::Scope scope(rd.r, "nodes");
    rd.r.OnlyKeys(*n, {"startGroups", "startGame", "moveAI"});
    rd.List(*n, "startGroups", true, [&](const json& e, size_t) {
        rd.r.OnlyKeys(e, {"player", "zombies"});
        ArenaStartGroup g;
        // The player is read before the zombies because their default facing points at the
        // player's position. The order of the keys in the file doesn't matter.
        if (const json* p = rd.r.Object(e, "player")) {
            ContentReader::Scope ps(rd.r, "player");
            ReadPoint(rd, *p, g.player, 180.0f);
        }
        rd.List(e, "zombies", true, [&](const json& z, size_t) {
            ArenaPoint p;
            Vector2 at;
            // The position is read here only to work out the default facing; ReadPoint() then
            // reads it again into the point.
            if (z.contains("position") && rd.Vec2(z, "position", at)) {
                ReadPoint(rd, z, p, FaceYaw(at, g.player.position));
                g.zombies.push_back(p);
            } else {
                // Without a usable position the entry is still read, so that the missing field is
                // reported under its name. The point isn't added to the list.
                ReadPoint(rd, z, p, 0.0f);
            }
        });
        out.startGroups.push_back(g);
    });
    auto points = [&](const char* key, std::vector<ArenaPoint>& list) {
        rd.List(*n, key, true, [&](const json& e, size_t) {
            ArenaPoint p;
            Vector2 at;
            if (e.contains("position") && rd.Vec2(e, "position", at)) {
                // These points look towards the centre of the arena unless the file gives them a
                // rotation.
                ReadPoint(rd, e, p, FaceYaw(at, Vector2(0.0f)));
                list.push_back(p);
            } else {
                ReadPoint(rd, e, p, 0.0f);
            }
        });
    };
    points("startGame", out.startGame);
    points("moveAI", out.moveAI);
}

// The layout's JSON with its base folded in; `label` becomes the file name used in messages.
bool Merge(Reader& rd, const json& child, const ArenaLayoutLoader::BaseReader& readBase, json& merged) {
    std::string base;
    // False means either that there is no base, where the child stands alone, or that the field is
    // faulty; ok() tells the two apart.
    if (!rd.r.Text(child, "base", base, false)) {
        merged = child;
        return rd.r.ok();
    }
    // A caller may pass an empty reader; any layout that names a base then fails as if the base
    // didn't exist.
    std::optional<std::string> text = readBase ? readBase(base) : std::nullopt;
    if (!text) {
        rd.r.Fail("base", "no layout named \"" + base + "\"");
        return false;
    }
    json b;
    ContentReader br(base + ".json");
    if (!br.Parse(*text, b)) {
        rd.r.Fail("base", br.error());
        return false;
    }
    if (b.contains("base")) {
        rd.r.Fail("base", "\"" + base + "\" has a base of its own; only one level is allowed");
        return false;
    }
    // Replaces whole top-level keys and doesn't look inside them. A child with its own "buildings"
    // loses all of the base's, and a "ground" holding only colours fails for want of a size. The
    // two special keys are left out because FromText() takes them from the child and applies them
    // on top.
    merged = b;
    for (auto it = child.begin(); it != child.end(); ++it)
        if (it.key() != "base" && it.key() != "replaceModels" && it.key() != "addProps")
            merged[it.key()] = it.value();
    return true;
}

}  // namespace

ArenaStatus ArenaLayoutLoader::FromText(std::string_view file, std::string_view text,
                                        const BaseReader& readBase, ArenaLayout& out) {
    Reader rd{std::string(file)};
    json child;
    if (!rd.r.Parse(text, child)) return ArenaStatus::Fail(rd.r.error());
    rd.r.OnlyKeys(child, {"name", "title", "base", "replaceModels", "addProps", "ground", "sky", "light",
                          "camera", "buildingColors", "streets", "areas", "buildings", "props", "propLines",
                          "nodes", "energyPickups", "course"});
    json j;
    // Unknown keys are refused in the child before merging, while messages still carry its file
    // name alone.
    if (!rd.r.ok() || !Merge(rd, child, readBase, j)) return ArenaStatus::Fail(rd.r.error());
    // Entries may come from the base: then every message says so.
    const std::string label =
        child.contains("base") ? std::string(file) + " (base " + child["base"].get<std::string>() + ".json)"
                               : std::string(file);
    // A fresh reader takes over the new label. Merge() has succeeded by now, so a "base" that is
    // present is known to be text and no failure is lost.
    rd.r = ContentReader(label);
    ArenaLayout l;
    l.file = label;
    rd.Name(j, l.name);
    rd.r.Text(j, "title", l.title, false);
    ReadGround(rd, j, l);
    ReadSkyLightCamera(rd, j, l);
    ReadLooks(rd, j, l);
    ReadBuildings(rd, j, l);
    ReadProps(rd, j, "props", l);
    ReadPropLines(rd, j, l);
    // Read from the child and not from the merged JSON, so these props add to the base's list
    // instead of replacing it.
    ReadProps(rd, child, "addProps", l);
    if (const json* swap = rd.r.Object(child, "replaceModels", false)) {
        ContentReader::Scope scope(rd.r, "replaceModels");
        for (auto it = swap->begin(); it != swap->end() && rd.r.ok(); ++it) {
            if (!it.value().is_string()) {
                rd.r.Fail(it.key(), "expected a model name");
                break;
            }
            // Runs after all three prop sources, so it reaches every prop, but no building. Keys
            // are taken in alphabetical order and each swap sees the result of the last: with a →
            // b and b → c, a prop of model a ends as c.
            for (ArenaProp& p : l.props)
                if (p.model == it.key()) p.model = it.value().get<std::string>();
        }
    }
    ReadNodes(rd, j, l);
    rd.Int(j, "energyPickups", l.energyPickups, 0, 100);
    if (const json* course = rd.r.Object(j, "course", false)) {
        TutorialCourse c;
        if (TutorialCourseLoader::Read(rd.r, *course, c)) l.course = std::move(c);
    }
    if (!rd.r.ok()) return ArenaStatus::Fail(rd.r.error());
    // The only place where `out` is written; after a failure it keeps what it held.
    out = std::move(l);
    return ArenaStatus::Ok();
}

std::optional<std::string> ArenaLayoutLoader::ReadFile(const std::string& path) {
    std::string text;
    if (!ContentFolder::ReadText(path, text)) return std::nullopt;
    return text;
}

std::string ArenaLayoutLoader::DefaultDirectory() {
    // The assets folder is a text constant set when the program is built.
    return std::string(VANTOREL_ASSETS_DIR) + "/scenes";
}

ArenaStatus ArenaLayoutLoader::Load(const std::string& dir, const std::string& scene,
                                    const ArenaModels& models, const ArenaRequirements& requirements,
                                    ArenaLayout& out) {
    // Scene names are the game's own; anything else could walk out of the folder.
    for (char c : scene)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return ArenaStatus::Fail("\"" + scene + "\": not an arena scene name");
    const std::string file = scene + ".json";
    const std::optional<std::string> text = ReadFile((std::filesystem::path(dir) / file).string());
    if (!text) return ArenaStatus::Fail(file + ": cannot read the file in " + dir);
    // A base name has to meet the same rule as a scene name. One that breaks it gives no text, and
    // Merge() reports it as an unknown layout.
    auto readBase = [&dir](const std::string& base) -> std::optional<std::string> {
        for (char c : base)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return std::nullopt;
        return ReadFile((std::filesystem::path(dir) / (base + ".json")).string());
    };
    ArenaLayout layout;
    ArenaStatus s = FromText(file, *text, readBase, layout);
    if (!s) return s;
    // A child that leaves out "name" inherits the base's and is stopped here, so each scene built
    // on a base must state its own.
    if (layout.name != scene)
        return ArenaStatus::Fail(file + ": field \"name\": \"" + layout.name +
                                 "\" is not the file's scene \"" + scene + "\"");
    // Validation needs the complete layout, with the base merged and models swapped, so it can't
    // be done while reading.
    s = ArenaValidator::Check(layout, models, requirements);
    if (!s) return s;
    out = std::move(layout);
    return ArenaStatus::Ok();
}

}  // namespace vantorel
