#include "core/format/JsonText.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vexo {
namespace {

using Json = nlohmann::json;

// Names a Linux file system accepts: valid UTF-8 ones, some of them close to
// the escapes, and byte strings that are not UTF-8.
const std::vector<std::string>& oddNames()
{
    static const std::vector<std::string> names = {
        "bad\xFF",
        "bad\xFE",
        "bad\xEF\xBF\xBD", // a real U+FFFD
        "bad\\udcff", // a backslash, then text that looks like the escape
        "bad\xED\xB3\xBF", // a surrogate written as UTF-8: not UTF-8
        "cut\xC3",
        "overlong\xC0\xAF",
        "beyond\xF4\x90\x80\x80",
        "caf\xE9",
        "café",
        "\xEE\x83\xBF stand-in block \xFF", // U+E0FF beside a stray byte
    };
    return names;
}

TEST(JsonTextTest, ValidDocumentsAreWrittenAsNlohmannWritesThem)
{
    const Json document = Json::parse(R"({
        "b": [1, -2, 2.5, 1e300, 0.1, true, false, null, [], {}, [[]]],
        "a": {"z": "quote \" backslash \\ slash / tab \t nul \u0000 del \u007f", "y": "Küche ✓ 😀 \ufffd"},
        "": ""
    })");
    EXPECT_EQ(format::jsonText(document, 2), document.dump(2));
    EXPECT_EQ(format::jsonText(document, 4), document.dump(4));
    EXPECT_EQ(format::jsonText(document, -1), document.dump());
    EXPECT_EQ(format::jsonText(Json::array(), 2), "[]");
    EXPECT_EQ(format::parsedJson(format::jsonText(document, 2)), document);
}

TEST(JsonTextTest, NamesThatAreNotUtf8StayDistinctAndReadBackExactly)
{
    const Json names = oddNames();
    const std::string text = format::jsonText(names, 2);

    EXPECT_NE(text.find(R"("bad\udcff")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("bad\udcfe")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("bad\\udcff")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("caf\udce9")"), std::string::npos) << text;
    EXPECT_NE(text.find("\"café\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"bad\xEF\xBF\xBD\""), std::string::npos) << text;
    // Every name is written differently and as valid UTF-8.
    std::set<std::string> written;
    for (const std::string& name : oddNames())
        written.insert(format::jsonText(Json(name), -1));
    EXPECT_EQ(written.size(), oddNames().size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = format::utf8SequenceLength(text, at);
        ASSERT_GT(length, 0U) << "byte " << at << " of " << text;
        at += length;
    }

    const Json read = format::parsedJson(text);
    ASSERT_TRUE(read.is_array());
    EXPECT_EQ(read.get<std::vector<std::string>>(), oddNames());
}

TEST(JsonTextTest, OnlyLoneLowSurrogatesInStringsAreBytes)
{
    const struct {
        const char* text;
        Json expected;
    } cases[] = {
        // A surrogate pair is one character, not two bytes.
        { R"(["\ud83d\udcff"])", Json::array({ "\xF0\x9F\x93\xBF" }) },
        { R"(["\udc80\udcff", "a\\udcff"])", Json::array({ "\x80\xFF", "a\\udcff" }) },
        { R"({"k\udcffey": "v"})", Json::object({ { "k\xFF" "ey", "v" } }) },
        // Below 0xdc80 it would be an ASCII byte, which UTF-8 never leaves stray.
        { R"(["\udc41"])", Json(Json::value_t::discarded) },
        { R"(["\udcff")", Json(Json::value_t::discarded) },
        { "[1, 2", Json(Json::value_t::discarded) },
    };
    for (const auto& one : cases) {
        const Json read = format::parsedJson(one.text);
        if (one.expected.is_discarded())
            EXPECT_TRUE(read.is_discarded()) << one.text;
        else
            EXPECT_EQ(read, one.expected) << one.text;
    }
}

} // namespace
} // namespace vexo
