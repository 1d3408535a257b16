/*
 * Checks the JSON layer from text to value and back: what ParseJson accepts, what it reports on
 * bad text, what DumpJson writes, and how the typed getters behave when a member is absent or of
 * another kind.
 */
#include <gtest/gtest.h>

#include "engine/Json.h"

namespace engine {
namespace {

std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(Json, MembersKeepTheirOrder) {
    const std::string text = R"({"zeta":1,"alpha":{"y":true,"b":null},"mid":[3,"x"]})";
    JsonParse parse = ParseJson(text);
    ASSERT_TRUE(parse.Ok()) << parse.error;
    EXPECT_EQ(DumpJson(parse.value), text);
    EXPECT_EQ(parse.value.begin().key(), "zeta");
}

TEST(Json, BadTextFailsWithAReason) {
    // Among these are a cut-off literal, a second value after a complete one and an escape JSON
    // does not have. Each must leave a null value as well as an error.
    for (std::string_view text : {"", "   ", "{", "{\"a\":}", "[1,]", "nul", "{} {}", "\"\\x\""}) {
        JsonParse parse = ParseJson(text);
        EXPECT_FALSE(parse.Ok()) << text;
        EXPECT_TRUE(parse.value.is_null()) << text;
    }
}

TEST(Json, NestingIsLimited) {
    EXPECT_TRUE(ParseJson(Nested(kMaxJsonDepth)).Ok());
    JsonParse tooDeep = ParseJson(Nested(kMaxJsonDepth + 1));
    EXPECT_FALSE(tooDeep.Ok());
    EXPECT_NE(tooDeep.error.find("deeper"), std::string::npos);
    // Deep enough to overflow the stack of a recursive reader or writer.
    EXPECT_FALSE(ParseJson(std::string(1'000'000, '[')).Ok());
    // The object counts as a level too, so arrays at exactly the limit inside it are one too deep.
    EXPECT_FALSE(ParseJson(R"({"a":)" + Nested(kMaxJsonDepth) + "}").Ok());
}

TEST(Json, DumpReplacesBadUtf8) {
    // The byte C3 opens a two-byte UTF-8 sequence, but an exclamation mark follows. The writer
    // puts U+FFFD, the bytes EF BF BD, in its place and keeps the rest.
    Json value = {{"name", std::string("caf\xC3") + "!"}};
    std::string text = DumpJson(value);
    EXPECT_EQ(text, "{\"name\":\"caf\xEF\xBF\xBD!\"}");
    EXPECT_TRUE(ParseJson(text).Ok());
}

TEST(Json, TypedGettersFallBackOnMissingOrOtherKinds) {
    Json object = ParseJson(R"({"s":"text","i":-4,"u":18446744073709551615,"f":2.5,"w":3.0,"b":true,"n":null})").value;
    EXPECT_EQ(GetString(object, "s"), "text");
    EXPECT_EQ(GetString(object, "i", "none"), "none");
    EXPECT_EQ(GetInt(object, "i"), -4);
    // A float with a whole value, 3.0, is taken as an integer; 2.5 is not rounded and yields the
    // fallback.
    EXPECT_EQ(GetInt(object, "w"), 3);
    EXPECT_EQ(GetInt(object, "f", 9), 9);
    EXPECT_EQ(GetInt(object, "u", 9), 9);  // out of range
    EXPECT_EQ(GetInt(object, "s", 9), 9);
    EXPECT_EQ(GetNumber(object, "i"), -4.0);
    EXPECT_EQ(GetNumber(object, "b", 1.5), 1.5);
    EXPECT_TRUE(GetBool(object, "b"));
    EXPECT_TRUE(GetBool(object, "n", true));
    EXPECT_EQ(GetString(object, "missing", "d"), "d");
    EXPECT_EQ(FindMember(Json::array({1}), "0"), nullptr);  // not an object
}

}  // namespace
}  // namespace engine
