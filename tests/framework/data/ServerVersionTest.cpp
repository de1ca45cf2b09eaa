/*
 * Pins down how version text, a server's version reply, the envelope around it and URI escaping
 * are handled. Version texts go through VersionNumber::Parse and are compared as text or by order.
 * The converter is tried directly on JSON objects, then passed as a callback to the envelope's
 * parser, so a reply there goes through both. The tests keep two outcomes apart: version text that
 * cannot be parsed leaves an empty optional, while JSON of the wrong shape throws
 * std::runtime_error.
 */
#include "data/api/APIResponse.h"
#include "data/api/UriEscape.h"
#include "data/api/VersionNumber.h"
#include "data/api/responses/ServerVersionConverter.h"
#include "io/Json.h"

#include <gtest/gtest.h>

using namespace KivUtils::Data::API;
using namespace KivUtils::Data::API::Responses;
using platform::Json;

TEST(VersionNumber, ParsesTwoToFourNonNegativeComponents) {
    struct Case {
        const char* text;
        std::optional<std::string> back; // the parsed number's text, none when refused
    };
    // Components are read as numbers, so "02.010" comes back as "2.10". 99999999999 does not fit
    // in 32 bits and is refused rather than wrapped.
    for (auto [text, back] : {Case{"2.1", "2.1"}, Case{"2.1.0", "2.1.0"}, Case{"1.2.3.4", "1.2.3.4"},
                              Case{"0.0", "0.0"}, Case{"02.010", "2.10"}, Case{"2", std::nullopt},
                              Case{"1.2.3.4.5", std::nullopt}, Case{"", std::nullopt}, Case{"1..2", std::nullopt},
                              Case{"1.2.", std::nullopt}, Case{"-1.2", std::nullopt}, Case{"1.x", std::nullopt},
                              Case{" 1.2", std::nullopt}, Case{"UNKNOWN", std::nullopt},
                              Case{"1.99999999999", std::nullopt}}) {
        SCOPED_TRACE(text);
        auto v = VersionNumber::Parse(text);
        // Comparing optionals checks acceptance and text in one step, since an empty optional
        // equals only another empty one.
        EXPECT_EQ(v ? std::optional(v->ToString()) : std::nullopt, back);
    }
}

TEST(VersionNumber, ComparesComponentByComponentMissingBelowPresent) {
    // The result is dereferenced unchecked, so pass only text that parses.
    auto v = [](const char* t) { return *VersionNumber::Parse(t); };
    EXPECT_LT(v("2.0.9"), v("2.1.0"));
    EXPECT_EQ(v("2.1.0"), v("2.1.0"));
    // Numeric order: 10 is above 9, although "1.10" sorts before "1.9" as text.
    EXPECT_LT(v("1.9"), v("1.10"));
    // A missing component ranks below a present zero, so these two are not equal.
    EXPECT_LT(v("2.1"), v("2.1.0"));
    EXPECT_LT(v("2.1.0"), v("2.1.0.0"));
    EXPECT_GT(v("3.0"), v("2.99.99.99"));
}

TEST(ServerVersionConverter, ReadsTheMembersByTheirExactNames) {
    auto read = [](const char* json) { return ServerVersionConverter::Read(*Json::parse(json)); };
    auto full = read(R"({"Version": "2.1.0", "URL": "https://downloads/app.apk", "Size": 5})");
    ASSERT_TRUE(full.Version);
    EXPECT_EQ(full.Version->ToString(), "2.1.0");
    EXPECT_EQ(full.URL, "https://downloads/app.apk");
    EXPECT_EQ(full.Size, 5);
    EXPECT_TRUE(full.IsValid());

    // The last case differs in the spelling of "version", which then counts as missing.
    for (const char* noVersion : {R"({"Version": "UNKNOWN", "URL": "u", "Size": 5})", R"({"Version": "", "URL": "u", "Size": 5})",
                                  R"({"Version": "two", "URL": "u", "Size": 5})", R"({"version": "2.1", "URL": "u", "Size": 5})"}) {
        SCOPED_TRACE(noVersion);
        auto v = read(noVersion);
        EXPECT_FALSE(v.Version);
        EXPECT_FALSE(v.IsValid());
    }
    auto noSize = read(R"({"Version": "2.1.0", "URL": "u"})");
    EXPECT_EQ(noSize.Size, 0);
    EXPECT_FALSE(noSize.IsValid());
    EXPECT_FALSE(read(R"({"Version": "2.1.0", "Size": 5})").URL);

    // These are well-formed JSON, so the exception comes from the converter and not from the JSON
    // parser.
    for (const char* malformed : {"[]", R"({"Version": []})", R"({"URL": 3})", R"({"Size": "five"})"}) {
        SCOPED_TRACE(malformed);
        EXPECT_THROW(read(malformed), std::runtime_error);
    }
}

TEST(APIResponse, ReadsTheEnvelope) {
    auto parse = [](std::string_view body) {
        return APIResponse<ServerVersion>::Parse(body, [](const Json& d) { return ServerVersionConverter::Read(d); });
    };
    auto ok = parse(R"({"Status": 0, "Message": "fine", "Data": {"Version": "1.0", "URL": "u", "Size": 1}})");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->Status, APIStatus::OK);
    EXPECT_EQ(ok->Message, "fine");
    ASSERT_TRUE(ok->Data);
    EXPECT_TRUE(ok->Data->IsValid());

    // The status may be given by name as well as by number, and a null "Data" leaves the payload
    // empty.
    auto byName = parse(R"({"Status": "ERROR", "Message": "no such package", "Data": null})");
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->Status, APIStatus::ERROR);
    EXPECT_FALSE(byName->Data);
    EXPECT_EQ(parse("null"), nullptr); // no envelope at all

    // Covers text that is not JSON, a root that is no object, unknown statuses, members of the
    // wrong type and a truncated object.
    for (const char* malformed : {"", "<html>Bad gateway</html>", "[1]", R"({"Status": 7})", R"({"Status": "Fine"})",
                                  R"({"Message": 3})", R"({"Data": "2.1"})", "{\"Status\": 0"}) {
        SCOPED_TRACE(malformed);
        EXPECT_THROW(parse(malformed), std::runtime_error);
    }
}

TEST(UriEscape, LeavesOnlyTheUnreservedCharacters) {
    EXPECT_EQ(EscapeDataString("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(EscapeDataString("a+b/c=="), "a%2Bb%2Fc%3D%3D");
    // Escaping works byte by byte: the two UTF-8 bytes of one character become %C8%99. A space
    // becomes %20, not a plus sign.
    EXPECT_EQ(EscapeDataString("x y?&%\xc8\x99"), "x%20y%3F%26%25%C8%99");
}
