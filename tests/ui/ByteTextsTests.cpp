#include "app/ui/kit/text/ByteTexts.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <gtest/gtest.h>

#include <optional>

namespace vexo::ui {
namespace {

struct ByteTextsCase {
    std::optional<std::int64_t> bytes;
    const char* standard;
    const char* file;
    const char* item;
};

std::string plain(const QString& text) { return text.toStdString(); }

TEST(ByteTextsTest, TheThreeFormsAcrossTheUnits)
{
    const ByteTextsCase cases[] = {
        { 0, "Zero KB", "—", "Zero KB" },
        { 1, "1 byte", "1 byte", "1 byte" },
        { 999, "999 bytes", "999 bytes", "999 bytes" },
        { 1000, "1 KB", "1 KB", "1 KB" },
        { 999'999, "1 MB", "1 MB", "1,000 KB" },
        { 1'000'000, "1 MB", "1 MB", "1 MB" },
        { 1'000'000'000, "1 GB", "1 GB", "1 GB" },
        { -4096, "Zero KB", "—", "-4 KB" },
        { std::nullopt, "—", "—", nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes ? std::to_string(*c.bytes) : "missing");
        EXPECT_EQ(plain(standardByteText(c.bytes)), c.standard);
        EXPECT_EQ(plain(fileByteText(c.bytes)), c.file);
        if (c.bytes) {
            EXPECT_EQ(plain(standardByteText(*c.bytes)), c.standard);
            EXPECT_EQ(plain(itemSizeText(*c.bytes)), c.item);
        }
    }
}

TEST(ByteTextsTest, OnlyTheFileFormGoesPastTerabytes)
{
    const std::int64_t petabyte = 1'000'000'000'000'000;
    EXPECT_EQ(plain(standardByteText(petabyte)), "1,000 TB");
    EXPECT_EQ(plain(fileByteText(petabyte)), "1 PB");
    EXPECT_EQ(plain(itemSizeText(petabyte)), "1,000,000 GB");
}

TEST(ByteTextsTest, ANumberKeepsTheWordAfterItOnItsLine)
{
    const std::pair<const char*, const char*> cases[] = {
        { "Found 159.9 MB of junk", "Found 159.9\u00A0MB of junk" },
        { "12 items in 3 locations", "12\u00A0items in 3\u00A0locations" },
        { "Zero KB", "Zero\u00A0KB" },
        { "Version 1.2 (3)", "Version 1.2 (3)" },
        { "Checking Steam 2 cache", "Checking Steam 2\u00A0cache" },
    };
    for (const auto& [given, shown] : cases)
        EXPECT_EQ(withUnitsKept(QString::fromUtf8(given)), QString::fromUtf8(shown)) << given;

    // A label shows them so and gives the text back as set.
    TextLabel label(QStringLiteral("Freed 159.9 MB."));
    label.setWrapsText(true);
    EXPECT_EQ(label.QLabel::text(), QStringLiteral("Freed 159.9\u00A0MB."));
    label.setText(QStringLiteral("12 items"));
    EXPECT_EQ(label.QLabel::text(), QStringLiteral("12\u00A0items"));
    EXPECT_EQ(label.text(), QStringLiteral("12 items"));
}

} // namespace
} // namespace vexo::ui
