// The tutorial's course as its arena file lays it out: the shipped one reads and checks, and a
// faulty one is refused with the entry and the field at fault.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/data/catalogue.h"
#include "game/data/catalogue_loader.h"
#include "game/match/arena_layout_loader.h"
#include "game/match/arena_models.h"
#include "game/match/arena_requirements.h"
#include "game/match/arena_validator.h"

namespace vantorel {
namespace {

using json = nlohmann::json;

// Feeds arena layouts through the loader and the validator and compares the outcome with what the
// tutorial needs. A test parses the shipped JSON, may edit it in memory, and hands it to Read,
// which turns it back into text so that the loader works on it as on a file's contents. The
// validator then checks the loaded layout against the scene's requirements, which are drawn from
// one catalogue loaded on first use and shared from then on. One test takes the course unchanged;
// the other breaks one thing per case and looks for the refusal.
const Catalogue& Shipped() {
    static Catalogue c = [] {
        Catalogue cat;
        EXPECT_TRUE(CatalogueLoader::Load(CatalogueLoader::DefaultDirectory(), cat));
        return cat;
    }();
    return c;
}

json ShippedLayout(const std::string& scene = "FormTutorial") {
    const auto text =
        ArenaLayoutLoader::ReadFile(ArenaLayoutLoader::DefaultDirectory() + "/" + scene + ".json");
    // A missing file is recorded as a failure here, but the test goes on, so the next line falls
    // back to an empty object instead of reading an empty result.
    EXPECT_TRUE(text);
    return json::parse(text ? *text : "{}", nullptr, true, /*ignore_comments=*/true);
}

// Reads and checks a layout as the tutorial scene would; the message on failure.
ArenaStatus Read(const json& j, const std::string& scene, ArenaLayout* out = nullptr) {
    ArenaLayout layout;
    ArenaStatus s = ArenaLayoutLoader::FromText(scene + ".json", j.dump(), {}, layout);
    // The validator sees only a layout the loader accepted, so the message comes from whichever of
    // the two refuses first.
    if (s)
        s = ArenaValidator::Check(layout, ArenaModels::Shared(),
                                  ArenaRequirements::ForScene(scene, Shipped()));
    // The layout is handed out even after a refusal, so a caller must look at the status before
    // using it.
    if (out) *out = layout;
    return s;
}

TEST(TutorialCourse, TheShippedCourseReadsWithItsStagesBotsAndFinish) {
    ArenaLayout layout;
    const ArenaStatus s = Read(ShippedLayout(), "FormTutorial", &layout);
    ASSERT_TRUE(s) << s.message;
    ASSERT_TRUE(layout.course);
    const TutorialCourse& c = *layout.course;
    ASSERT_EQ(c.stages.size(), 3u);
    EXPECT_EQ(c.bots.size(), 5u);
    // Stops before the last stage, which has a finish instead of a gate; with three stages k is 0
    // and 1. A trigger centred at y 10 with size 4 ends at 12, so its gate must start beyond 12.
    for (size_t k = 0; k + 1 < c.stages.size(); ++k) {
        EXPECT_TRUE(c.stages[k].gate && c.stages[k].trigger) << k;
        // The trigger lies before its gate along the way north, so the player opens it by running.
        EXPECT_LT(c.stages[k].trigger->center.y + c.stages[k].trigger->size.y * 0.5f,
                  c.stages[k].gate->from.y)
            << k;
    }
    EXPECT_TRUE(c.stages.back().finish);
    for (const CourseStage& stage : c.stages) {
        EXPECT_FALSE(stage.caption.empty());
        EXPECT_FALSE(stage.signs.empty());
    }
}

TEST(TutorialCourse, AFaultyCourseNamesItsEntryAndField) {
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        // Chooses both the file the edit starts from and the requirements the result is checked
        // against.
        const char* scene;
        const char* message;  // a part of the refusal
    };
    const Case cases[] = {
        {"no course in the tutorial's arena", [](json& j) { j.erase("course"); }, "FormTutorial",
         "the tutorial's arena needs its course"},
        {"a course in an arena of the modes", [](json&) {}, "FormGamePlay_0",
         "only the tutorial's arena has a course"},
        {"the last stage without the finish", [](json& j) { j["course"]["stages"][2].erase("finish"); },
         "FormTutorial", "stages[2] \"grow\": field \"finish\": the last stage needs the finish line"},
        {"a stage without its gate", [](json& j) { j["course"]["stages"][0].erase("gate"); }, "FormTutorial",
         "stages[0] \"run\": field \"gate\": every stage but the last needs a gate and a trigger"},
        {"a finish before the last stage",
         [](json& j) {
             // Pairs that begin with a string become a JSON object, while the bare number pairs
             // inside become arrays, which gives the shape of a finish area.
             j["course"]["stages"][1]["finish"] = {{"center", {0, 0}}, {"size", {4, 4}}};
         },
         "FormTutorial", "stages[1] \"throw\": field \"finish\": only the last stage has the finish line"},
        {"a bot on a point that is not there", [](json& j) { j["course"]["bots"][1]["point"] = "B9"; },
         "FormTutorial", "course.bots[1] \"Sleepy\": field \"point\": \"B9\" is not a point"},
        {"two bots on one point", [](json& j) { j["course"]["bots"][1]["point"] = "B1"; }, "FormTutorial",
         "field \"point\": \"B1\" has a bot already"},
        {"a sign off the ground",
         [](json& j) {
             j["course"]["stages"][0]["signs"][0]["position"] = {0, 90};
         },
         "FormTutorial", "stages[0] \"run\": signs[0].position: (0, 90) is off the ground"},
        {"an empty sign", [](json& j) { j["course"]["stages"][0]["signs"][0]["text"] = ""; }, "FormTutorial",
         "field \"text\": must not be empty"},
        {"a typo", [](json& j) { j["course"]["stages"][0]["trigegr"] = 1; }, "FormTutorial", "trigegr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that one edit never carries over into the next and the
        // refusal has a single cause.
        json j = ShippedLayout();
        if (std::string(c.scene) != "FormTutorial") {
            // That arena's own layout, with the tutorial's course added.
            json course = j["course"];
            // The course has to be copied out first, because this assignment replaces the whole
            // document it came from.
            j = ShippedLayout(c.scene);
            j["course"] = course;
        }
        c.edit(j);
        const ArenaStatus s = Read(j, c.scene);
        // Ends the whole test at the first faulty layout that is accepted; a wrong message below
        // lets the remaining cases run.
        ASSERT_FALSE(s);
        EXPECT_NE(s.message.find(c.message), std::string::npos) << s.message;
    }
}

}  // namespace
}  // namespace vantorel
