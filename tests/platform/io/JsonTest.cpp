/*
 * Pins down the behaviour of platform::Json: parsing, member order, number kinds, lenient and
 * strict reads, mutation and text output. The tests need no files or fixture; they build a
 * document in code or parse a literal, then compare values or dumped text. Json::parse and the get
 * functions return a result holding either a value or an error text, while the as functions return
 * a fallback instead of failing.
 */
#include "io/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using platform::Json;
using platform::JsonKind;

TEST(Json, ParseKeepsMemberOrderThroughIterationAndDump) {
    // The keys are deliberately out of alphabetical order, so storage that sorted its members
    // would fail both the iteration and the dump check.
    auto parsed = Json::parse(R"({"zeta": 1, "alpha": [true, null, "x"], "mid": {"b": 2, "a": 1.5}})");
    ASSERT_TRUE(parsed) << parsed.error();
    std::vector<std::string> keys;
    for (const auto& [key, value] : parsed->members())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(parsed->dump(), R"({"zeta":1,"alpha":[true,null,"x"],"mid":{"b":2,"a":1.5}})");
    EXPECT_EQ((*parsed)["mid"].members().front().key, "b");
}

TEST(Json, SetReplacesInPlaceAndAppendsNewKeys) {
    Json doc = Json::object();
    doc.set("b", 1);
    doc.set("a", "two");
    doc.set("b", 3); // keeps its first place
    // The missing member "c" starts as null, and the first push turns it into an array. push
    // returns the array, which lets the calls chain to [1,"x"].
    doc.member("c").push(1).push("x");
    EXPECT_EQ(doc.dump(), R"({"b":3,"a":"two","c":[1,"x"]})");
    EXPECT_TRUE(doc.erase("b"));
    EXPECT_FALSE(doc.erase("b"));
    EXPECT_EQ(doc.dump(), R"({"a":"two","c":[1,"x"]})");
}

TEST(Json, RepeatedKeyKeepsFirstPlaceAndLastValue) {
    // "a" is first 1 and later 3, so it stays ahead of "b" but dumps as 3. The same holds in
    // nested objects: "x" goes from 1 to [3] and remains before "y".
    auto parsed =
        Json::parse(R"({"a": 1, "b": {"x": 1, "y": 2, "x": [3]}, "a": 3, "c": [{"z": 1, "z": 4}]})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->dump(), R"({"a":3,"b":{"x":[3],"y":2},"c":[{"z":4}]})");
}

TEST(Json, EqualityDependsOnMemberOrder) {
    // Numbers compare by value across kinds, so integer 1 equals float 1.0, while a different
    // member order alone makes two objects unequal.
    EXPECT_EQ(*Json::parse(R"({"a":1,"b":[1,2]})"), *Json::parse(R"({"a":1.0,"b":[1,2]})"));
    EXPECT_NE(*Json::parse(R"({"a":1,"b":2})"), *Json::parse(R"({"b":2,"a":1})"));
}

TEST(Json, MalformedInputGivesTheParserMessage) {
    struct Case {
        const char* text;
        // Matched as a substring, so the rest of the message may vary. The "JSON " prefix is
        // checked separately for every case.
        const char* expected; // part of the error
    } cases[] = {
        {"", "unexpected end of input"},  {"{", "line 1, column 2"},        {R"({"a": })", "syntax error"},
        {R"({"a": 1,})", "syntax error"}, {"[1, 2", "syntax error"},        {"tru", "invalid literal"},
        {"{} extra", "end of input"},     {"\"\xff\"", "ill-formed UTF-8"}, {"{'a': 1}", "syntax error"},
        {"01", "syntax error"},
    };
    for (const auto& c : cases) {
        auto parsed = Json::parse(c.text);
        ASSERT_FALSE(parsed) << c.text;
        EXPECT_NE(parsed.error().find(c.expected), std::string::npos) << c.text << " -> " << parsed.error();
        EXPECT_TRUE(parsed.error().starts_with("JSON ")) << parsed.error();
    }
}

TEST(Json, DeepNestingIsRefusedNotOverflowed) {
    // Tests both sides of the limit: with the 512 named in the message, 513 nested arrays are
    // refused with an error and 512 still parse.
    std::string deep(Json::maxParseDepth + 1, '[');
    deep += std::string(Json::maxParseDepth + 1, ']');
    auto parsed = Json::parse(deep);
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.error().find("deeper than 512"), std::string::npos) << parsed.error();

    std::string allowed(Json::maxParseDepth, '[');
    allowed += std::string(Json::maxParseDepth, ']');
    EXPECT_TRUE(Json::parse(allowed));
}

TEST(Json, NumbersKeepTheirKindAndExactText) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, and 18446744073709551615 is 2^64 -
    // 1, which fits only an unsigned 64-bit integer. Both must keep every digit. -0 without a
    // fraction is an integer and loses its sign, while 1.0 keeps its fraction so that its text
    // still reads as a float.
    auto parsed = Json::parse(R"([1, -0, 9007199254740993, 18446744073709551615, 1.0, 0.1, 1e20, 2.5e-8])");
    ASSERT_TRUE(parsed);
    const auto& a = *parsed;
    std::vector<std::pair<JsonKind, std::string>> expected{{JsonKind::Integer, "1"},
                                                           {JsonKind::Integer, "0"},
                                                           {JsonKind::Integer, "9007199254740993"},
                                                           {JsonKind::Integer, "18446744073709551615"},
                                                           {JsonKind::Float, "1.0"},
                                                           {JsonKind::Float, "0.1"},
                                                           {JsonKind::Float, "1e+20"},
                                                           {JsonKind::Float, "2.5e-08"}};
    ASSERT_EQ(a.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(a[i].kind(), expected[i].first) << i;
        EXPECT_EQ(a[i].numberText(), expected[i].second) << i;
    }
    EXPECT_EQ(a[2].asInt(), 9007199254740993);
    EXPECT_EQ(a.dump(), "[1,0,9007199254740993,18446744073709551615,1.0,0.1,1e+20,2.5e-08]");
    // An unsigned value too large for int64 is reported as a failure by getInt and as the fallback
    // by asInt, rather than wrapping to a negative number. asDouble still gives its nearest
    // double.
    EXPECT_FALSE(a[3].getInt()); // beyond 64 signed bits
    EXPECT_EQ(a[3].asInt(-1), -1);
    EXPECT_DOUBLE_EQ(a[3].asDouble(), 18446744073709551615.0);
}

TEST(Json, LenientConversions) {
    // One row holds a node and what the four lenient reads must return for it when no fallback is
    // passed.
    struct Case {
        Json node;
        std::string asString;
        std::int64_t asInt;
        double asDouble;
        bool asBool;
    } cases[] = {
        {Json("12"), "12", 12, 12.0, false},
        {Json("2.75"), "2.75", 2, 2.75, false},
        {Json("TRUE"), "TRUE", 0, 0.0, true},
        {Json("false"), "false", 0, 0.0, false},
        {Json("12abc"), "12abc", 0, 0.0, false},
        {Json(""), "", 0, 0.0, false},
        {Json(7), "7", 7, 7.0, true},
        {Json(-3.9), "-3.9", -3, -3.9, true},
        {Json(0.0), "0.0", 0, 0.0, false},
        {Json(true), "true", 1, 1.0, true},
        {Json(), "", 0, 0.0, false},
        {Json::array({1}), "", 0, 0.0, false},
        {Json::object(), "", 0, 0.0, false},
        {Json(1e300), "1e+300", 0, 1e300, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node.dump());
        EXPECT_EQ(c.node.asString(), c.asString);
        EXPECT_EQ(c.node.asInt(), c.asInt);
        EXPECT_DOUBLE_EQ(c.node.asDouble(), c.asDouble);
        EXPECT_EQ(c.node.asBool(), c.asBool);
    }
    // The argument is returned when the node cannot be converted: null has no text, "x" is no
    // number and "maybe" is no boolean.
    EXPECT_EQ(Json().asString("none"), "none");
    EXPECT_EQ(Json("x").asInt(42), 42);
    EXPECT_TRUE(Json("maybe").asBool(true));
    EXPECT_FLOAT_EQ(Json("0.25").asFloat(), 0.25f);
}

TEST(Json, StrictReadsNameTheKinds) {
    EXPECT_EQ(*Json("a").getString(), "a");
    EXPECT_EQ(*Json(5).getInt(), 5);
    // Strict reads accept an integer where a double is wanted, but not the float 1.5 where an
    // integer is wanted, and they do not parse text.
    EXPECT_DOUBLE_EQ(*Json(5).getDouble(), 5.0);
    EXPECT_TRUE(*Json(true).getBool());
    EXPECT_EQ(Json(5).getString().error(), "Expected a JSON string, found integer");
    EXPECT_EQ(Json("5").getInt().error(), "Expected a JSON integer, found string");
    EXPECT_EQ(Json(1.5).getInt().error(), "Expected a JSON integer, found float");
    EXPECT_EQ(Json().getBool().error(), "Expected a JSON boolean, found null");
    EXPECT_THROW(Json(5).getString().value(), std::logic_error);
}

TEST(Json, MissingMembersAndItemsReadAsNull) {
    Json doc = *Json::parse(R"({"a": [1]})");
    // Lookups that miss give null at every level, so a chain such as doc["a"]["x"] needs no checks
    // between steps. find returns a null pointer instead, which tells an absent member from one
    // that holds null.
    EXPECT_TRUE(doc["missing"].isNull());
    EXPECT_TRUE(doc["a"][5].isNull());
    EXPECT_TRUE(doc["a"]["x"].isNull());
    EXPECT_EQ(doc.find("missing"), nullptr);
    EXPECT_TRUE(doc.contains("a"));
    EXPECT_EQ(doc["a"][0].asInt(), 1);
    // doc is not const here, so this also shows that reading a missing key does not insert it.
    EXPECT_EQ(doc.size(), 1u);
}

TEST(Json, MutatingTheWrongKindIsMisuse) {
    Json text("x");
    EXPECT_THROW(text.set("a", 1), std::logic_error);
    EXPECT_THROW(text.push(1), std::logic_error);
    // item checks its index and throws, unlike operator[], which reads past the end as null.
    EXPECT_THROW(Json::array().item(0), std::out_of_range);
    // Null is the one kind shown to change on mutation: push makes it an array and set makes it an
    // object. The text node above throws instead.
    Json null;
    null.push(2);
    EXPECT_TRUE(null.isArray());
    Json other;
    other.set("k", "v");
    EXPECT_TRUE(other.isObject());
}

TEST(Json, DumpReplacesInvalidUtf8AndEscapes) {
    Json doc = Json::object();
    // The literal is split because a hex escape takes every hex digit that follows, so "\xffb"
    // would be read as one escape. The lone byte 0xFF is replaced on output by U+FFFD, written as
    // EF BF BD, while valid non-ASCII text passes through unescaped.
    doc.set("bad", std::string("a\xff"
                               "b"));
    doc.set("quote", "say \"hi\"\n");
    doc.set("ro", "ăîșțâ");
    EXPECT_EQ(doc.dump(), "{\"bad\":\"a\xEF\xBF\xBD"
                          "b\",\"quote\":\"say \\\"hi\\\"\\n\",\"ro\":\"ăîșțâ\"}");
}

TEST(Json, PrettyDumpIndentsAndRoundTrips) {
    Json doc = *Json::parse(R"({"a":[1,{"b":null}],"c":"d"})");
    EXPECT_EQ(doc.dumpPretty(2),
              "{\n  \"a\": [\n    1,\n    {\n      \"b\": null\n    }\n  ],\n  \"c\": \"d\"\n}");
    // Indentation must not change the meaning, so parsing the pretty text has to give an equal
    // document.
    EXPECT_EQ(*Json::parse(doc.dumpPretty()), doc);
}

TEST(Json, NonFiniteFloatsWriteAsNull) {
    // JSON has no notation for NaN or infinity, so dump writes null, yet the nodes themselves keep
    // the value and still name it through numberText and asString.
    Json doc = Json::array({Json(std::nan("")), Json(HUGE_VAL)});
    EXPECT_EQ(doc.dump(), "[null,null]");
    EXPECT_EQ(doc[0].numberText(), "NaN");
    EXPECT_EQ(doc[1].asString(), "Infinity");
}
