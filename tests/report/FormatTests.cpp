/*
 * Fixes the exact texts of the formatting helpers: byte amounts, dates, localized strings, UUIDs
 * and lower-casing. Many of the tests walk through a table of inputs and expected outputs. The
 * localization tests depend on shared state: setLocalizationTable and setLocalizationLookup change
 * what later calls to localized() return, so each test that installs something clears it again
 * before it ends. Left in place, a table or lookup could change the English texts that other tests
 * expect.
 */
#include "core/format/ByteText.h"
#include "core/format/DateText.h"
#include "core/format/Localized.h"
#include "core/format/TextCase.h"
#include "core/format/Uuid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <mutex>
#include <set>

namespace vexo {
namespace {

using namespace std::chrono;

struct ByteTextCase {
    std::int64_t bytes;
    const char* byteText;
    const char* itemSizeText;
    const char* fileByteText;
};

// byteText and fileByteText move up a unit when rounding reaches 1,000, while itemSizeText keeps
// the unit it picked first: 999,999 reads 1 MB, 1 MB and 1,000 KB. The largest units differ too,
// with TB for byteText, GB for itemSizeText and EB for fileByteText.
TEST(ByteTextTest, BothFormsAcrossTheUnitBoundaries)
{
    const ByteTextCase cases[] = {
        { 0, "0", "Zero KB", "Zero KB" },
        { 1, "1 byte", "1 byte", "1 byte" },
        { 999, "999 bytes", "999 bytes", "999 bytes" },
        { 1000, "1 KB", "1 KB", "1 KB" },
        { 1536, "2 KB", "2 KB", "2 KB" },
        { 999'999, "1 MB", "1,000 KB", "1 MB" },
        { 1'000'000, "1 MB", "1 MB", "1 MB" },
        { 4'294'967'296, "4.29 GB", "4.29 GB", "4.29 GB" },
        { 1'000'000'000'000, "1 TB", "1,000 GB", "1 TB" },
        { 1'000'000'000'000'000, "1,000 TB", "1,000,000 GB", "1 PB" },
        { 999'995'000'000'000'000, "999,995 TB", "999,995,000 GB", "1 EB" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(format::byteText(c.bytes), c.byteText);
        EXPECT_EQ(format::itemSizeText(c.bytes), c.itemSizeText);
        EXPECT_EQ(format::fileByteText(c.bytes), c.fileByteText);
    }
}

TEST(ByteTextTest, AShownAmountNeverReadsAsABareZero)
{
    // Anything at or below zero shares one text, down to the smallest 64-bit value. From 1 upwards
    // the result has to equal byteText, which the loop checks as well.
    const std::pair<std::int64_t, const char*> cases[] = {
        { 0, "Zero KB" },
        { -5, "Zero KB" },
        { std::numeric_limits<std::int64_t>::min(), "Zero KB" },
        { 1, "1 byte" },
        { 83'700'000, "83.7 MB" },
        { 1'000'000'000'000'000, "1,000 TB" },
    };
    for (const auto& [bytes, shown] : cases) {
        EXPECT_EQ(format::amountText(bytes), shown) << bytes;
        // Every other amount reads as the standard byte text does.
        if (bytes >= 1) {
            EXPECT_EQ(format::amountText(bytes), format::byteText(bytes)) << bytes;
        }
    }
}

TEST(ByteTextTest, FractionDigitsAdaptToTheUnitAndAreNotZeroPadded)
{
    // KB shows no decimals, MB at most one, GB and TB at most two, and trailing zeros are dropped:
    // 1.049999 MB rounds to 1.0 and reads 1 MB.
    EXPECT_EQ(format::byteText(1'500'000), "1.5 MB");
    EXPECT_EQ(format::byteText(1'049'999), "1 MB");
    EXPECT_EQ(format::byteText(123'456'789), "123.5 MB");
    EXPECT_EQ(format::byteText(4'200'000'000), "4.2 GB");
    // An exact half rounds up. As a double, 1.005 lies just under the half and would print as 1
    // GB, so a switch to plain floating-point rounding shows up here.
    EXPECT_EQ(format::byteText(1'005'000'000), "1.01 GB");
    EXPECT_EQ(format::byteText(2'345'000'000'000), "2.35 TB");
    EXPECT_EQ(format::byteText(1499), "1 KB");
    EXPECT_EQ(format::byteText(1500), "2 KB");
    // Rounding up to 1,000 of a unit moves to the next unit.
    EXPECT_EQ(format::byteText(999'950'000), "1 GB");
    // 999.949999 MB rounds to 999.9, so the unit stays.
    EXPECT_EQ(format::byteText(999'949'999), "999.9 MB");

    EXPECT_EQ(format::itemSizeText(1'500'000), "1.5 MB");
    EXPECT_EQ(format::itemSizeText(999'999'999), "1,000 MB");
    EXPECT_EQ(format::itemSizeText(1'000'000'000), "1 GB");
}

TEST(ByteTextTest, ExtremesStayExact)
{
    const auto largest = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(format::byteText(largest), "9,223,372.04 TB");
    // Negative sizes split the three functions: byteText turns them into 0, the other two keep the
    // sign. The smallest value has no positive counterpart in 64 bits, so its magnitude cannot
    // come from a plain negation.
    EXPECT_EQ(format::byteText(-5), "0");
    EXPECT_EQ(format::byteText(std::numeric_limits<std::int64_t>::min()), "0");
    EXPECT_EQ(format::itemSizeText(-1536), "-2 KB");
    EXPECT_EQ(format::fileByteText(largest), "9.22 EB");
    EXPECT_EQ(format::fileByteText(std::numeric_limits<std::int64_t>::min()), "-9.22 EB");
}

TEST(DateTextTest, MediumDateAndShortTime)
{
    // std::tm counts years from 1900 and months from 0, so month 11 is December.
    std::tm morning {};
    morning.tm_year = 2026 - 1900;
    morning.tm_mon = 11;
    morning.tm_mday = 16;
    morning.tm_hour = 9;
    morning.tm_min = 41;
    EXPECT_EQ(format::dateText(morning), "Dec 16, 2026 at 9:41 AM");

    std::tm midnight = morning;
    midnight.tm_mon = 0;
    midnight.tm_mday = 3;
    // Hours 0 and 12 both read as 12 and differ only in AM and PM. The minute keeps its leading
    // zero while the hour has none.
    midnight.tm_hour = 0;
    midnight.tm_min = 5;
    EXPECT_EQ(format::dateText(midnight), "Jan 3, 2026 at 12:05 AM");

    std::tm noon = morning;
    noon.tm_hour = 12;
    noon.tm_min = 0;
    EXPECT_EQ(format::dateText(noon), "Dec 16, 2026 at 12:00 PM");
    noon.tm_hour = 23;
    EXPECT_EQ(format::dateText(noon), "Dec 16, 2026 at 11:00 PM");
}

TEST(DateTextTest, IsoTextIsUtcWholeSecondsWithZ)
{
    // The 900 ms are cut off, not rounded, so the second stays at 07.
    const auto moment = sys_days { 2026y / December / 16 } + 9h + 41min + 7s + 900ms;
    EXPECT_EQ(format::isoDateText(time_point_cast<system_clock::duration>(moment)), "2026-12-16T09:41:07Z");
    EXPECT_EQ(format::isoDateText(system_clock::time_point {}), "1970-01-01T00:00:00Z");
}

TEST(DateTextTest, IsoParsingReadsWhatIsWrittenAndRejectsTheRest)
{
    const auto moment = time_point_cast<system_clock::duration>(sys_days { 2024y / February / 29 } + 23h + 59min);
    // This round trip is exact only because the moment has no fraction of a second; the written
    // text would drop one.
    EXPECT_EQ(format::parseIsoDate(format::isoDateText(moment)), moment);
    // 01:59 on 1 March at two hours ahead of UTC is 23:59 UTC on the leap day. The offset has to
    // be subtracted, and that crosses both the day and the month.
    EXPECT_EQ(format::parseIsoDate("2024-03-01T01:59:00+02:00"), moment);
    EXPECT_EQ(format::parseIsoDate("2024-02-29T23:59:00.250Z"), moment + 250ms);
    // The first seven are an empty text, a day that does not exist, a space in place of T, a
    // missing zone, hour 24, trailing text and a one-digit month. A clock that counts nanoseconds
    // in 64 bits spans roughly 1677 to 2262, which the last three fall outside.
    for (const char* bad : { "", "2024-02-30T00:00:00Z", "2024-02-29 23:59:00Z", "2024-02-29T23:59:00",
             "2024-02-29T24:00:00Z", "2024-02-29T23:59:00Zjunk", "2024-2-29T23:59:00Z",
             // valid dates the clock cannot hold must not wrap around to another date
             "2300-01-01T00:00:00Z", "1600-01-01T00:00:00Z", "9999-12-31T23:59:59Z" }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(format::parseIsoDate(bad).has_value());
    }
}

TEST(LocalizedTest, PlaceholdersAreFilledInOrder)
{
    EXPECT_EQ(localized("Nothing to remove in this location."), "Nothing to remove in this location.");
    EXPECT_EQ(localized("%lld item(s) could not be removed; each is marked in the list with the reason.",
                  std::int64_t { 3 }),
        "3 item(s) could not be removed; each is marked in the list with the reason.");
    // A doubled percent sign prints one and uses up no argument. Strings, literals and integers of
    // different widths can be mixed in a call.
    EXPECT_EQ(localized("%@: %lld removed, %@ freed (%d%%)", std::string("Caches"), 2LL, "4 KB", 50),
        "Caches: 2 removed, 4 KB freed (50%)");
    // Missing arguments and unknown sequences are left as they stand.
    EXPECT_EQ(localized("%@ and %@ at 5%s", "one"), "one and %@ at 5%s");
    EXPECT_EQ(localized("%lld file(s)", -1), "-1 file(s)");
}

TEST(LocalizedTest, TableTranslatesByEnglishKeyAndFallsBackToIt)
{
    // The English text itself is the key, so rewording it in the code without the table makes that
    // text fall back to English.
    setLocalizationTable({ { "%lld file(s)", "%lld Datei(en)" }, { "files", "Dateien" } });
    EXPECT_EQ(localized("%lld file(s)", 4), "4 Datei(en)");
    EXPECT_EQ(localized("files"), "Dateien");
    EXPECT_EQ(localized("items"), "items");
    setLocalizationTable({});
    EXPECT_EQ(localized("files"), "files");
}

TEST(LocalizedTest, TranslationsCanReorderPlaceholdersByPosition)
{
    // Positions count the arguments from 1, so Caches, 2, 5 comes out as 5/2 with the name last.
    // In the second entry %1$d prints the text of a string argument, so the letter does not force
    // a number.
    setLocalizationTable({ { "%@: removed %lld/%lld", "%3$lld/%2$lld entfernt (%1$@)" },
        { "%@ of %@", "%2$@ — %1$@, %3$@ %1$d" } });
    EXPECT_EQ(localized("%@: removed %lld/%lld", "Caches", 2, 5), "5/2 entfernt (Caches)");
    // A position without an argument is left as it stands, like a missing one.
    EXPECT_EQ(localized("%@ of %@", "one", "two"), "two — one, %3$@ one");
    setLocalizationTable({});
}

TEST(LocalizedTest, TranslationsWordCountsInTheSingularOnlyForOne)
{
    // A choice in braces follows the nearest number printed before it, unless a position such as
    // %2$ names the argument to go by. The last two entries are malformed or misplaced.
    setLocalizationTable({ { "%lld file(s)", "%lld %{file|files}" },
        { "%lld sessions · %lld deletions", "%lld %{session|sessions} · %lld %{deletion|deletions}" },
        { "%lld of %lld items", "%lld of %lld %{item|items}" },
        { "%@: %lld item(s) could not be removed.", "%2$lld %2${item|items} in %1$@ could not be removed." },
        { "broken", "%lld %{file|files" }, { "early", "%{file|files}: %lld" } });
    struct Case {
        std::int64_t count;
        const char* files;
        const char* counts;
        const char* ofItems;
        const char* failed;
    };
    // Only exactly 1 takes the singular; 0, 2 and -1 take the plural. Deletions are given count +
    // 1, so count 0 yields 1 deletion. In 1 of 0 items the wording follows the 0, not the 1 before
    // it.
    for (const Case& c :
        { Case { 0, "0 files", "0 sessions · 1 deletion", "1 of 0 items", "0 items in A could not be removed." },
            Case { 1, "1 file", "1 session · 2 deletions", "1 of 1 item", "1 item in A could not be removed." },
            Case { 2, "2 files", "2 sessions · 3 deletions", "1 of 2 items", "2 items in A could not be removed." },
            Case { -1, "-1 files", "-1 sessions · 0 deletions", "1 of -1 items",
                "-1 items in A could not be removed." } }) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(localized("%lld file(s)", c.count), c.files);
        EXPECT_EQ(localized("%lld sessions · %lld deletions", c.count, c.count + 1), c.counts);
        EXPECT_EQ(localized("%lld of %lld items", 1, c.count), c.ofItems);
        EXPECT_EQ(localized("%@: %lld item(s) could not be removed.", "A", c.count), c.failed);
    }
    // A choice that does not close, or that comes before any number, stays as written.
    EXPECT_EQ(localized("broken", 1), "1 %{file|files");
    EXPECT_EQ(localized("early", 1), "%{file|files}: 1");
    setLocalizationTable({});
    // The English keys keep their own wording.
    EXPECT_EQ(localized("%lld file(s)", 1), "1 file(s)");
}

TEST(LocalizedTest, AnInstalledLookupAnswersEveryLaterLookup)
{
    std::vector<std::string> asked;
    std::mutex askedMutex;
    // The lambda refers to locals of this test, so it must be uninstalled before the test returns,
    // or a later lookup would reach destroyed objects. The key is copied into a string because a
    // view does not keep its text alive.
    setLocalizationLookup([&](std::string_view key) {
        std::lock_guard lock(askedMutex);
        asked.emplace_back(key);
        return key == "Zero KB" ? std::string("Nothing") : std::string(key);
    });
    EXPECT_EQ(localized("Zero KB"), "Nothing");
    EXPECT_EQ(localized("%lld file(s)", 3), "3 file(s)");
    // The lookup is asked once per call, in order, and sees the key with its placeholder still
    // unfilled.
    EXPECT_EQ(asked, (std::vector<std::string> { "Zero KB", "%lld file(s)" }));
    setLocalizationLookup({});
    EXPECT_EQ(localized("Zero KB"), "Zero KB");
}

TEST(UuidTest, RandomVersionFourInUpperCaseText)
{
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const Uuid uuid = Uuid::random();
        const std::string text = uuid.text();
        ASSERT_EQ(text.size(), 36u);
        // Index 14 holds the version digit. Index 19 holds the variant, whose top two bits are 10,
        // which leaves 8, 9, A or B.
        EXPECT_EQ(text[14], '4');
        EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos);
        EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF-"), std::string::npos);
        EXPECT_EQ(Uuid::fromText(text), uuid);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(UuidTest, ParsesEitherCaseAndRejectsMalformedText)
{
    const auto parsed = Uuid::fromText("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    ASSERT_TRUE(parsed.has_value());
    // Lower case is accepted on input, but the text written back is upper case.
    EXPECT_EQ(parsed->text(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    // The G and the shifted hyphen keep the length at 36, so checking the length alone would let
    // both through.
    for (const char* bad : { "", "E621E1F8C36C495A93FC0C247A3E6E5F", "E621E1F8-C36C-495A-93FC-0C247A3E6E5G",
             "E621E1F8-C36C-495A-93FC0-C247A3E6E5F", "{E621E1F8-C36C-495A-93FC-0C247A3E6E5}" }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Uuid::fromText(bad).has_value());
    }
}

TEST(TextCaseTest, LowercasesCommonScriptsAndKeepsEverythingElse)
{
    EXPECT_EQ(format::lowercased("Library/CACHES"), "library/caches");
    EXPECT_EQ(format::lowercased("ÄÖÜ ÉCOLE Œuvre ŁÓDŹ"), "äöü école œuvre łódź");
    EXPECT_EQ(format::lowercased("ΑΘΗΝΑ МОСКВА Ёлка"), "αθηνα москва ёлка");
    // × lies among the Latin-1 capitals, where the usual step of 32 would turn it into ÷. ß is
    // lower case already, and the other characters have no case.
    EXPECT_EQ(format::lowercased("×ß 日本 😀"), "×ß 日本 😀");
    // C3 opens a two-byte sequence that 28 cannot continue, and FF does not occur in UTF-8. Such
    // bytes pass through unchanged, while the A and Z around them are still lowered.
    const std::string invalid = "A\xC3\x28Z\xFF";
    EXPECT_EQ(format::lowercased(invalid), "a\xC3\x28z\xFF");
}

} // namespace
} // namespace vexo
