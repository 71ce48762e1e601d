#include "engine/core/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vantorel {
namespace {

std::string Nested(int depth, char open = '[', char close = ']') {
    return std::string(static_cast<size_t>(depth), open) + std::string(static_cast<size_t>(depth), close);
}

// The bound is on arrays and objects together; the limit itself is accepted, one more is refused
// with a message that quotes nothing of the text, and so is a text far deeper than any stack.
TEST(JsonText, NestingIsBoundedAndTheRefusalSaysWhy) {
    struct Case {
        std::string text;
        JsonText::Error::Kind kind;
    };
    std::string mixed;
    for (int i = 0; i < JsonText::kMaxDepth / 2; ++i) mixed += "{\"a\":[";
    std::string mixedEnd;
    for (int i = 0; i < JsonText::kMaxDepth / 2; ++i) mixedEnd += "]}";
    const Case cases[] = {
        {Nested(JsonText::kMaxDepth), JsonText::Error::Kind::None},
        {mixed + "1" + mixedEnd, JsonText::Error::Kind::None},
        {Nested(JsonText::kMaxDepth + 1), JsonText::Error::Kind::TooDeep},
        {"{\"a\":" + Nested(JsonText::kMaxDepth) + "}", JsonText::Error::Kind::TooDeep},
        {Nested(200000), JsonText::Error::Kind::TooDeep},
        {std::string(200000, '['), JsonText::Error::Kind::TooDeep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40) + " (" + std::to_string(c.text.size()) + " bytes)");
        JsonText::Error error;
        const nlohmann::json value = JsonText::Parse(c.text, &error);
        EXPECT_EQ(error.kind, c.kind);
        EXPECT_EQ(value.is_discarded(), c.kind != JsonText::Error::Kind::None);
        if (c.kind == JsonText::Error::Kind::TooDeep) {
            EXPECT_EQ(error.what, "nested deeper than 64 levels");
        }
    }
}

TEST(JsonText, SyntaxFaultsNameTheirLineAndCommentsAreOptIn) {
    JsonText::Error error;
    EXPECT_TRUE(JsonText::Parse("{\n\"key\": \"SECRET\",\n}", &error).is_discarded());
    EXPECT_EQ(error.kind, JsonText::Error::Kind::Syntax);
    EXPECT_EQ(error.what, "not valid JSON (line 3)");

    const std::string commented = "{ // a note\n \"a\": [1, /* two */ 2] }";
    EXPECT_TRUE(JsonText::Parse(commented, &error).is_discarded());
    const nlohmann::json ok = JsonText::Parse(commented, &error, {.ignoreComments = true});
    EXPECT_FALSE(error);
    EXPECT_EQ(ok["a"], nlohmann::json({1, 2}));

    // Key order is kept by the ordered kind.
    const auto ordered = JsonText::Parse<nlohmann::ordered_json>(R"({"b": 1, "a": 2})", &error);
    EXPECT_EQ(ordered.begin().key(), "b");
}

}  // namespace
}  // namespace vantorel
