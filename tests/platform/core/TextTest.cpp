#include "support/Support.h"

#include <vyrcore/Error.h>
#include <vyrcore/Escaping.h>
#include <vyrcore/Files.h>
#include <vyrcore/JSON.h>
#include <vyrcore/Localizer.h>
#include <vyrcore/Resources.h>
#include <vyrcore/Time.h>
#include <vyrnet/URL.h>

#include <random>

namespace {

using namespace std::string_literals;
using namespace vyrcore;
using namespace vyrcore::serialization;
using namespace vyrcore::utility;

TEST(Strings, ConvertBetweenUTF8AndUTF16)
{
    const std::pair<UTF8String, UTF16String> cases[] = {
        {"", u""},
        {"a\0b"s, u"a\0b"s},
        {"é日🎬", u"é日🎬"},
        {"\xFF.", {0xDCFF, u'.'}},
        {"\xE6\x97.", {0xDCE6, 0xDC97, u'.'}},      // Cut short.
        {"\xC0\xAF", {0xDCC0, 0xDCAF}},             // A separator in disguise.
        {"\xED\xB2\x80", {0xDCED, 0xDCB2, 0xDC80}}, // An encoded surrogate.
        {"\U0001F480", {0xD83D, 0xDC80}},           // Its second half looks like a stray byte.
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(ToUTF16(bytes), text);
        EXPECT_EQ(ToUTF8(text), bytes);
    }
    EXPECT_EQ(ToUTF8(UTF16String{0xD800, u'a', 0xDC2F}), "\uFFFDa\uFFFD");
}

TEST(Strings, AnyBytesSurviveUTF16AndJSON)
{
    const std::array<std::string, 16> pieces{"\0"s,  "\n",   "\"",   "\\",   "4",    "1",    "\uFDD0", "\uFFFF",
                                             "\x80", "\xBF", "\xC3", "\xE0", "\xED", "\xF0", "\xF4",   "\x90"};
    std::mt19937 random(1);
    for (int round = 0; round < 3000; ++round) {
        UTF8String bytes;
        for (auto count = random() % 8; count > 0; --count)
            bytes += pieces[random() % pieces.size()];

        ASSERT_EQ(ToUTF8(ToUTF16(bytes)), bytes);
        const JSONValue parsed = JSONParse(GetJSONUTF8String(JSONObject{{bytes, bytes}}, false));
        ASSERT_EQ(boost::any_cast<UTF8String>(boost::any_cast<JSONObject>(parsed).at(bytes)), bytes);
    }
    EXPECT_EQ(UnescapeBytes("\uFDD0x\uFDD04"), "\uFDD0x\uFDD04");
}

TEST(Strings, CaseIsMappedBeyondAsciiOnlyWhereAskedFor)
{
    EXPECT_EQ(UpperCase(u"mov-éж🎬"), u"MOV-ÉЖ🎬");
    EXPECT_EQ(FoldCase(u"Mov-ÉΣς"), u"mov-éσσ");

    EXPECT_TRUE(LessIgnoringCase(u"éa", u"ÉB"));
    EXPECT_TRUE(LessIgnoringCase(u"A", u"ab"));
    EXPECT_FALSE(LessIgnoringCase(u"B", u"a"));
    EXPECT_FALSE(LessIgnoringCase(u"A", u"a"));

    EXPECT_TRUE(EqualsIgnoringAsciiCase(u"Clip", u"cLIP"));
    EXPECT_FALSE(EqualsIgnoringAsciiCase(u"É", u"é"));
    EXPECT_TRUE(ContainsIgnoringAsciiCase(u"My Clip.mov", u"P.M"));
    EXPECT_TRUE(ContainsIgnoringAsciiCase(u"", u""));
    EXPECT_FALSE(ContainsIgnoringAsciiCase(u"École", u"éc"));
}

TEST(JSON, WritesAndReadsEveryKindOfValue)
{
    JSONValue array;
    AppendToArray(array, "C:\\\"é\"\n"s);
    AppendToArray(array, JSONObject{{"a", true}, {"b", JSONArray()}});
    AppendToArray(array, std::numeric_limits<double>::infinity());
    const UTF8String text = R"(["C:\\\"é\"\n",{"a":true,"b":[]},null])";

    EXPECT_EQ(GetJSONUTF8String(array, false), text);
    EXPECT_THAT(GetJSONUTF8String(array, true), testing::HasSubstr("{\n        \"a\": true,\n"));
    EXPECT_EQ(GetJSONUTF8String(JSONParse(GetJSONUTF8String(array, true)), false), text);
    EXPECT_EQ(boost::any_cast<double>(JSONParse("12")), 12);
    EXPECT_EQ(boost::any_cast<double>(JSONParse(GetJSONUTF8String(-0.25, false))), -0.25);
}

TEST(JSON, RefusesWhatIsNotJSON)
{
    for (const auto& text : {""s, "[\"a\""s, "[] []"s, "[\"\xFF\"]"s, std::string(1'000'000, '[')})
        EXPECT_THROW(JSONParse(text), Error) << text.substr(0, 20);
}

TEST(Localizer, AnswersTheDefaultTextAndFillsPlaceholdersOnce)
{
    EXPECT_EQ(ZString("$$$/A/B=x = y"), u"x = y");
    EXPECT_EQ(ZString("x = y"), u"x = y");
    EXPECT_EQ(ZString("$$$/A/B=@1 of @0, @2 @", {u"@1", u"@0"}), u"@0 of @1, @2 @");
}

TEST(Errors, ABrokenContractIsLoggedAndThrown)
{
    testing::internal::CaptureStderr();
    EXPECT_THAT([] { VYR_REQUIRE(1 > 2); },
                testing::ThrowsMessage<Error>(testing::StrEq("An input contract violation has occurred!")));
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::ContainsRegex("TextTest.cpp.*1 > 2"));
}

TEST(DisplayStrings, FileSizes)
{
    const std::pair<std::uint64_t, UTF16String> cases[] = {
        {0, u"0.00 KB"},         {1075, u"1.05 KB"},    {1'048'500, u"1023.93 KB"},
        {1'048'575, u"1.00 MB"}, {3 << 19, u"1.50 MB"}, {UINT64_MAX, u"16.00 EB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(FileUtils::GetDisplayStringOfFileSize(bytes), text);
}

TEST(DisplayStrings, DatesAreInLocalTime)
{
    ::setenv("TZ", "EAST-2", true);
    ::tzset();
    EXPECT_EQ(GetDisplayStringOfDate(86'400'999'999'999), u"1970-01-02 02:00:00");
    EXPECT_EQ(GetDisplayStringOfDate(-1), u"1970-01-01 01:59:59");
}

TEST(URLs, NeedTheirSchemeAndAHost)
{
    for (const auto* url : {u"http://a", u"HTTP://me@a.org:80/my clip.mov?x"})
        EXPECT_TRUE(vyrnet::IsValidURL(url, vyrnet::kURI_SCHEME_HTTP)) << ToUTF8(url);
    for (const auto* url : {u"", u"http", u"https://a", u"http:/a", u"http:///a", u"http://me@:80", u"http://a b"})
        EXPECT_FALSE(vyrnet::IsValidURL(url, vyrnet::kURI_SCHEME_HTTP)) << ToUTF8(url);
}

TEST(Resources, AreFoundByNameAndTypeInAnyCase)
{
    const Resource module[] = {{"Up.png", "raster"}, {"Up.svg", "vector"}};
    EXPECT_EQ(GetBinaryFromModule(module, "up", "SVG"), "vector");
    EXPECT_EQ(GetBinaryFromModule(module, "U", "png"), "");
}

TEST(TickTime, ArithmeticSaturatesWithoutBecomingInvalid)
{
    using namespace vyrmediatypes;
    const TickTime second = TickTime::FromSeconds(1);
    const TickTime most(INT64_MAX);
    const TickTime least(-INT64_MAX);

    EXPECT_EQ(second * 2.5 - second + TickTime::FromSeconds(-2), TickTime::FromSeconds(-0.5));
    EXPECT_EQ(most + second, most);
    EXPECT_EQ(least - second, least);
    EXPECT_EQ(second - kTime_Invalid, most);
    EXPECT_EQ(most * -3, least);
    EXPECT_EQ(TickTime::FromSeconds(1e300), most);
    EXPECT_EQ(TickTime::FromSeconds(std::numeric_limits<double>::quiet_NaN()), kTime_Zero);
}

} // namespace
