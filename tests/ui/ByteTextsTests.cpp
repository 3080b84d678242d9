#include "app/ui/kit/ByteTexts.h"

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

TEST(ByteTextsTest, TheThreeFormsAcrossTheUnits)
{
    const ByteTextsCase cases[] = {
        { 0, "0", "—", "Zero KB" },
        { 1, "1 byte", "1 byte", "1 byte" },
        { 999, "999 bytes", "999 bytes", "999 bytes" },
        { 1000, "1 KB", "1 KB", "1 KB" },
        { 999'999, "1 MB", "1 MB", "1,000 KB" },
        { 1'000'000, "1 MB", "1 MB", "1 MB" },
        { 1'000'000'000, "1 GB", "1 GB", "1 GB" },
        { -4096, "0", "—", "-4 KB" },
        { std::nullopt, "—", "—", nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes ? std::to_string(*c.bytes) : "missing");
        EXPECT_EQ(standardByteText(c.bytes).toStdString(), c.standard);
        EXPECT_EQ(fileByteText(c.bytes).toStdString(), c.file);
        if (c.bytes) {
            EXPECT_EQ(standardByteText(*c.bytes).toStdString(), c.standard);
            EXPECT_EQ(itemSizeText(*c.bytes).toStdString(), c.item);
        }
    }
}

TEST(ByteTextsTest, OnlyTheFileFormGoesPastTerabytes)
{
    const std::int64_t petabyte = 1'000'000'000'000'000;
    EXPECT_EQ(standardByteText(petabyte), QStringLiteral("1,000 TB"));
    EXPECT_EQ(fileByteText(petabyte), QStringLiteral("1 PB"));
    EXPECT_EQ(itemSizeText(petabyte), QStringLiteral("1,000,000 GB"));
}

} // namespace
} // namespace vexo::ui
